#pragma once
// A named place on a body (a surface feature or a marked location), kept by value in the body's
// place lists. The record owns its three texts (heap copies of length-prefixed strings, or null).

#include <cstdint>

struct TCityItem {
    unsigned char* name = nullptr;
    unsigned char* secondName = nullptr;
    unsigned char* text = nullptr;
    // The place's unit vector in the body-fixed frame.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // On the Earth the time-zone offset from universal time in seconds; elsewhere 0.
    float value = 0.0f;

    // Frees the three texts and clears the pointers.
    void FreeTexts();
};
