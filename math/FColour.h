#pragma once
// A colour of four floats, red, green, blue and alpha, normally 0 to 1: the value that the
// drawing port hands to a renderer. The rendering base's TGLColour is this value with its
// operations.

struct FColour {
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
};
