// The application's dome settings, as the edition profile reads them.

#include "app/TDomeSettings.h"

TDomeSettings::TDomeSettings()
{
    InstallProductAppState(this);
}

TDomeSettings::~TDomeSettings()
{
    if (GetProductAppState() == this)
        InstallProductAppState(nullptr);
}

void TDomeSettings::SetDomePorts(int32_t firstPort, int32_t secondPort)
{
    mFirstDomePort = firstPort;
    mSecondDomePort = secondPort;
}
