#pragma once
// The label font of label options as a plain value: name, size in points, style bits and name
// state (0 unset, 1 the program's default face, 2 an explicit name). It stands in for the
// drawing port's TFontFace until that lands; the port applies it through ApplyFontFace.

#include "foundation/strings/LString.h"

#include <cstdint>

struct FontFaceValue
{
    static constexpr int32_t kDefaultSize = 9;
    static constexpr int16_t kNameUnset = 0;
    static constexpr int16_t kNameDefaultFace = 1;
    static constexpr int16_t kNameExplicit = 2;

    LStr255 name;
    int32_t size = kDefaultSize;
    int32_t style = 0;
    int16_t nameState = kNameUnset;

    // A non-empty name is explicit; an empty one leaves the state alone.
    void SetName(const LString& newName)
    {
        name = newName;
        if (name.Length() > 0)
            nameState = kNameExplicit;
    }
    void UseDefaultFace()
    {
        name = LStr255();
        nameState = kNameDefaultFace;
    }
    void ResetName()
    {
        name = LStr255();
        nameState = kNameUnset;
    }
    void SetDefaults()
    {
        ResetName();
        size = kDefaultSize;
        style = 0;
        UseDefaultFace();
    }
};
