#pragma once
// What the guide layers reach above themselves: the program's preferences (the telescope's slew
// limits). The application installs it at start-up; until then there are none (no limits drawn).
// InstallGuideHandlers puts the guide families' handlers into the data-folder scan and tells the
// situation which options centre the neighbourhood search.

#include <functional>

class TPreferences;
struct ScanHooks;

struct GuideServices {
    std::function<const TPreferences*()> preferences;
};

GuideServices& GetGuideServices();

// The handlers of the local (3000), equatorial (5000), galactic (5500), supergalactic (5600)
// and ecliptic (7000) guides for the scan, and the
// situation's isCentredGuideOptions answer (guide options with their spatial switch shown).
void InstallGuideHandlers(ScanHooks& hooks);
