#pragma once
// A distant town's sky glow, low over the horizon in one direction: a name, a direction
// (radians), a size (0 to 1) and a fading switch. The background handler's list owns every
// source; the sources live in value lists only, under numbered keys of string list 10094.

#include "foundation/strings/LString.h"
#include "layers/agents/TFadingBoolean.h"

#include <cstdint>

class TValueList;

// 10094/11, the number n in decimal, then the text of listID/item.
LString& MakeDistantSourceKey(int16_t listID, int16_t item, LString& outKey, int32_t number);

class TDistantLightPollutionSource
{
public:
    // The name 10272/1, direction 0.5, size 0.5; the switch set at once.
    explicit TDistantLightPollutionSource(bool on);
    TDistantLightPollutionSource(const LString& name, bool on, double direction, double size);
    virtual ~TDistantLightPollutionSource() = default;

    // Keys absent from the list leave their field; a direction or size that is no number reads
    // as 0 (the list's reader gives 0), and a name longer than 255 characters is cut.
    virtual void ReadValueList(TValueList& values, int32_t number);
    virtual void WriteValueList(TValueList& values, int32_t number) const;

    // The direction in 0 .. 2 pi and the size in 0 .. 1, as the drawing uses them.
    double GetUsableDirection() const;
    double GetUsableSize() const;

    // Unique for the run: a row or dialog holding a source's address and serial can tell it from
    // a later source that happens to be made at the same address.
    uint64_t GetSerial() const { return mSerial; }

    LStr255 mName;
    TFadingBoolean mOn;
    double mSize = 0.5;
    double mDirection = 0.5;

private:
    static uint64_t NextSerial();
    const uint64_t mSerial = NextSerial();
};
