#pragma once
// A row of the hover overlay's list of fields the user may choose: its field id (the low 16
// bits are the information-field id) and whether it is chosen. It has no value of its own.

#include "astro/location/TInfoAtom.h"

class TChooserAtom : public TInfoAtom
{
public:
    TChooserAtom(int32_t fieldID, int32_t section, const LString& label, bool chosen)
        : TInfoAtom(fieldID, section, label), mChosen(chosen)
    {
    }
    bool IsChosen() const { return mChosen; }
    void SetChosen(bool chosen) { mChosen = chosen; }

private:
    bool mChosen;
};
