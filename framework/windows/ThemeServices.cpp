// The theme services and their defaults.
#include "framework/windows/ThemeServices.h"
#include "framework/FilledSlots.h"

namespace {

bool NoOpenGL() { return false; }
int16_t FirstTheme() { return 0; }
bool NoThemeFolder(const LString&, FSSpec&) { return false; }
const ThemeServices kDefaultThemeServices{&NoOpenGL, &FirstTheme, &NoThemeFolder};
const ThemeServices* sThemeServices = &kDefaultThemeServices;

} // namespace

void SetThemeServices(const ThemeServices* services)
{
    sThemeServices = services != nullptr ? services : &kDefaultThemeServices;
}

bool IsThemeServicesFilled() { return sThemeServices != &kDefaultThemeServices; }

const ThemeServices& GetThemeServices() { return *sThemeServices; }

