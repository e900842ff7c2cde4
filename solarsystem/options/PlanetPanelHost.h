#pragma once
// The application's side of the planet options panel: its display switch, which the panel shows
// and changes and the body drawing reads. The application installs it at start-up; without it
// the switch reads on and a change goes nowhere.

struct SPlanetPanelHost {
    bool (*getDisplaySwitch)() = nullptr;
    void (*setDisplaySwitch)(bool on) = nullptr;
};

SPlanetPanelHost& GetPlanetPanelHost();
// On when no host is installed.
bool GetApplicationDisplaySwitch();
void SetApplicationDisplaySwitch(bool on);
