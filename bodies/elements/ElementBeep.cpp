// The element sets' beep: the system alert sound unless another routine is installed.

#include "bodies/elements/ElementBeep.h"

#include "platform/win32/WinUser.h"

namespace {

void SystemBeep()
{
    MessageBeep(0xFFFFFFFF);
}

ElementBeepFunc sBeep = SystemBeep;

} // namespace

void ElementBeep()
{
    sBeep();
}

ElementBeepFunc SetElementBeepFunc(ElementBeepFunc func)
{
    const ElementBeepFunc previous = sBeep;
    sBeep = func != nullptr ? func : SystemBeep;
    return previous;
}
