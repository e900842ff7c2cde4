#include "solarsystem/options/PlanetPanelHost.h"

SPlanetPanelHost& GetPlanetPanelHost()
{
    static SPlanetPanelHost sHost;
    return sHost;
}

bool GetApplicationDisplaySwitch()
{
    const SPlanetPanelHost& host = GetPlanetPanelHost();
    return host.getDisplaySwitch == nullptr || host.getDisplaySwitch();
}

void SetApplicationDisplaySwitch(bool on)
{
    if (const auto set = GetPlanetPanelHost().setDisplaySwitch)
        set(on);
}
