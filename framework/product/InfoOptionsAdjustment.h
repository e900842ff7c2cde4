#pragma once
// What an edition may change of the on-screen information's options right after they took
// their defaults: the layer on or off, the font, the text colour and the display switches. The
// options implement it, so the edition profile never sees the options class.

#include <cstdint>

class LString;
struct RGBColor;

class InfoOptionsAdjustment
{
public:
    virtual ~InfoOptionsAdjustment() = default;
    virtual void SetInfoShown(bool on) = 0;
    virtual void SetInfoFont(const LString& faceName, int32_t size) = 0;
    virtual void SetInfoTextColour(const RGBColor& colour) = 0;
    // Every read-out, the compass and the only-while-scrolling switch off; the column's corner
    // and the title stay.
    virtual void ClearDisplaySwitches() = 0;
    virtual void SetShowDistances(bool on) = 0;
    // The column's corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
    virtual int16_t GetInfoCorner() const { return 1; }
};
