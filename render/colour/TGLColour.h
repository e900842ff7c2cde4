#pragma once
// The colour of all OpenGL drawing: four floats, red, green, blue and alpha, normally 0 to 1.
// Only the operations that say so clamp, and they clamp red, green and blue only; alpha is never
// clamped. Its settings text is "r, g, b, a", each "%.15e".

#include "math/FColour.h"

#include <cstddef>
#include <cstdint>

struct RGBColor;
class LString;
class TValueList;

class TGLColour : public FColour {
public:
    // Opaque white.
    TGLColour() = default;
    TGLColour(float inRed, float inGreen, float inBlue, float inAlpha)
        : FColour{inRed, inGreen, inBlue, inAlpha}
    {
    }
    explicit TGLColour(const FColour& colour) : FColour(colour) {}
    // Each component times 1/65535; alpha 1.
    explicit TGLColour(const RGBColor& colour) { SetRGBColor(colour); }

    void SetRGBColor(const RGBColor& colour);
    void Set(float inRed, float inGreen, float inBlue, float inAlpha);
    // Each of red, green, blue times 65535, rounded to the nearest unit and clamped to
    // 0..65535 (NaN gives 0), so a colour survives RGB -> float -> RGB unchanged. A null target
    // does nothing.
    void GetRGBColor(RGBColor* outColour) const;
    // Red, green, blue from the drawing port's foreground colour, alpha from its opacity.
    void SetFromForeColour();
    void SetAsForeColour() const;
    // Makes the colour OpenGL's current colour (a rendering context must be current).
    void Apply() const;

    void ScaleRGB(float factor);
    void AddRGB(float value);
    void Invert();
    // Each component becomes t other + (1 - t) this; then red, green, blue are clamped.
    void Blend(const TGLColour& other, float t);
    // Red, green and blue into 0..1; NaN becomes 0.
    void ClampRGB();

    // The settings text; returns its length (the buffer takes at least 96 bytes).
    size_t FormatText(char* outText, size_t capacity) const;
    // Reads "r, g, b, a" in turn: false when the text runs out before alpha (the components read
    // so far stay replaced). A field that is not a number gives NaN; values beyond the float
    // range become +-FLT_MAX. Fields after the fourth are ignored; an empty text changes nothing.
    bool ReadText(const char* text, size_t length);

    // The settings text under a key, or under the key of a string-list entry; Write returns the
    // value list's answer (true when an entry was replaced), Read false when the key is missing,
    // empty, or holds fewer than four fields.
    bool WriteToValueList(TValueList& list, const LString& key) const;
    bool WriteToValueList(TValueList& list, int16_t listId, int16_t index) const;
    bool ReadFromValueList(const TValueList& list, const LString& key);
    bool ReadFromValueList(const TValueList& list, int16_t listId, int16_t index);

    bool operator==(const TGLColour& other) const
    {
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
};

// Opaque white for callers that need a reference to one.
extern const TGLColour gGLOpaqueWhite;
