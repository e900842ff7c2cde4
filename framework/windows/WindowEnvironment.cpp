// The windows' environment: the installed answers, or the defaults.

#include "framework/windows/WindowEnvironment.h"
#include "framework/FilledSlots.h"

#include "framework/windows/LPrintout.h"

namespace {

WindowEnvironment sDefaultEnvironment;
WindowEnvironment* sEnvironment = nullptr;
MenuBarProvider sMenuBarProvider = nullptr;
MenuBarDetacher sMenuBarDetacher = nullptr;

} // namespace

bool WindowEnvironment::IsPrinting() const { return LPrintout::IsPrintingInProgress(); }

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
bool IsSharedMenuBarProviderFilled() { return sMenuBarProvider != nullptr; }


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
