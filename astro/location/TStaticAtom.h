#pragma once
// An information row with a fixed value text.

#include "astro/location/TInfoAtom.h"

class TStaticAtom : public TInfoAtom
{
public:
    TStaticAtom(int32_t code, int32_t group, const LString& label, const LString& text)
        : TInfoAtom(code, group, label), mText(text)
    {
    }
    void GetValueText(LString& outText) override { outText = mText; }

private:
    LStr255 mText;
};
