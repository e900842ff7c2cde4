// The application's answers to the themes, and their defaults.
#include "ui/themes/ThemeHost.h"
#include "ui/FilledSlots.h"

namespace {
bool No() { return false; }
bool Yes() { return true; }
int16_t DefaultTheme() { return 2; }
void Nothing() {}
const SThemeHost kDefaultHost{&No, &No, &Yes, &DefaultTheme, &Nothing};
const SThemeHost* sHost = &kDefaultHost;
} // namespace

void SetThemeHost(const SThemeHost* host) { sHost = host != nullptr ? host : &kDefaultHost; }

bool IsThemeHostFilled() { return sHost != &kDefaultHost; }

const SThemeHost& GetThemeHost() { return *sHost; }
