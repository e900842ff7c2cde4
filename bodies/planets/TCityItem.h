#pragma once
// A named place on a body (a surface feature or a marked location), kept by value in the body's
// place lists. The record owns its three texts (heap copies of length-prefixed strings, or null).

#include <cstdint>

struct TCityItem {
    unsigned char* name = nullptr;
    unsigned char* secondName = nullptr;
    unsigned char* text = nullptr;
    double longitude = 0.0; // radians
    double latitude = 0.0;  // radians
    double value = 0.0;

    // Frees the three texts and clears the pointers.
    void FreeTexts();
};
