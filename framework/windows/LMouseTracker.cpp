// The mouse tracker: leave before enter, within only on later ticks.

#include "framework/windows/LMouseTracker.h"

#include "framework/panes/LPane.h"
#include "framework/windows/LWindow.h"

LMouseTracker::LMouseTracker() : LPeriodical(false) {}

LMouseTracker::~LMouseTracker() = default;

void LMouseTracker::SpendTime(const FrameworkEvent& event)
{
    if (event.kind == kEventTrackerIgnored)
        return;
    LPane* pane = nullptr;
    TPoint16 port = event.where;
    if (LWindow* window = FindWindowAtPoint(event.where)) {
        window->GlobalToPortPoint(port);
        pane = window->FindDeepestPaneAt(port.h, port.v);
        if (pane == nullptr)
            pane = window;
    }
    LPane* previous = LPane::GetPaneUnderMouse();
    if (pane != previous) {
        if (previous != nullptr)
            previous->MouseLeave();
        if (pane != nullptr)
            pane->MouseEnter(port, event);
        LPane::SetPaneUnderMouse(pane);
    } else if (pane != nullptr) {
        pane->MouseWithin(port, event);
    }
}
