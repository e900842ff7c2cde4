// The drawing port set to a pane: its window and the device context the pane acquires.

#include "framework/draw/TCorvaneGDI.h"

#include "framework/panes/LPane.h"

void TCorvaneGDI::SetPortToPane(LPane* pane)
{
    if (pane == nullptr)
        return;
    HWND window = pane->GetHWND();
    // The port keeps its device context while it draws into the same window.
    if (window != nullptr && window == mWindow && mDC != nullptr)
        return;
    SetPort(window, pane->AcquireDC());
}
