#pragma once
// A text description: a face name, a size in device pixels at scale 1, style bits (1 bold,
// 2 italic, 4 underline; higher bits reach only the media layer's port) and a name state that
// says how the name was chosen (0 the reset face, 1 the default face, 2 given explicitly).
// Apply hands it to the drawing port before text is measured or drawn.

#include "foundation/strings/LString.h"

#include <cstdint>

class TFontFace {
public:
    TFontFace();
    virtual ~TFontFace() = default;
    TFontFace(const TFontFace& other) = default;
    TFontFace& operator=(const TFontFace& other) = default;

    // Default face, size 9, style 0, name state 1.
    void InitDefaults();
    // Null changes nothing; otherwise name, size, style, then the source's name state.
    void Assign(const TFontFace* source);
    void GetName(LString& outName) const { outName = mName; }
    const LStr255& GetNameRef() const { return mName; }
    int16_t GetNameState() const { return int16_t(mNameState); }
    int32_t GetSize() const { return mSize; }
    int32_t GetStyle() const { return mStyle; }
    // A name that is not empty makes the state 2; an empty one keeps the state.
    void SetName(const LString& name);
    void SetSize(int32_t size) { mSize = size; }
    void SetStyle(int32_t style) { mStyle = style; }
    void SetNameState(int16_t state) { mNameState = state; }
    void UseDefaultFace();
    void ResetName();
    // The port's text size becomes size x scale truncated toward zero (saturated to 16 bits),
    // its face name this name and its style the low byte of the style.
    void Apply(double scale) const;
    // Size as Apply, the symbol face; the port's style is left alone.
    void ApplySymbolFace(double scale) const;

private:
    LStr255 mName;
    int32_t mSize = 9;
    int32_t mNameState = 1;
    int32_t mStyle = 0;
};
