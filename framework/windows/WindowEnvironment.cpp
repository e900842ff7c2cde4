// The windows' environment: the installed answers, or the defaults.

#include "framework/windows/WindowEnvironment.h"

namespace {

WindowEnvironment sDefaultEnvironment;
WindowEnvironment* sEnvironment = nullptr;
MenuBarProvider sMenuBarProvider = nullptr;
MenuBarDetacher sMenuBarDetacher = nullptr;

} // namespace

void SetWindowEnvironment(WindowEnvironment* environment)
{
    sEnvironment = environment;
}

WindowEnvironment& GetWindowEnvironment()
{
    return sEnvironment != nullptr ? *sEnvironment : sDefaultEnvironment;
}

void SetSharedMenuBarProvider(MenuBarProvider provider)
{
    sMenuBarProvider = provider;
}

HMENU GetSharedMenuBar()
{
    return sMenuBarProvider != nullptr ? sMenuBarProvider() : nullptr;
}

void SetSharedMenuBarDetacher(MenuBarDetacher detacher)
{
    sMenuBarDetacher = detacher;
}

void DetachSharedMenuBar(HWND window)
{
    if (sMenuBarDetacher != nullptr)
        sMenuBarDetacher(window);
}
