// Rows of a location's information.

#include "astro/location/TLocationAtom.h"

#include "astro/location/TLocation.h"

TLocationAtom::TLocationAtom(int32_t code, int32_t group, const LString& label,
                             TLocation* location)
    : TInfoAtom(code, group, label)
{
    SetLocation(location);
}

void TLocationAtom::GetValueText(LString& outText)
{
    if (mLocation == nullptr) {
        outText.AssignCString("");
        return;
    }
    mLocation->GetInfoText(int16_t(GetCode()), outText);
}

bool TLocationAtom::IsLive() const { return true; }
