#pragma once
// The host's drag and drop events on a top-level surface (HostWindow.cpp hands them here).
// Internal to platform/win32/ui.

class QEvent;
class QWindow;

namespace win32 {

// True when the event was a drag event (handled: accepted or ignored).
bool HandleHostDrag(QWindow* window, QEvent* event);

} // namespace win32
