#pragma once
// The pane that owns a window's native button bar answers the bar's notifications (the toolbar
// codes -720..-700 and the tool tip's text request -520) that reach the window's procedure.

#include "platform/win32/WinTypes.h"

#include <cstdint>

class TButtonBarNotifyTarget {
public:
    virtual ~TButtonBarNotifyTarget() = default;
    virtual int32_t OnToolbarNotify(HWND window, WPARAM wParam, void* header) = 0;
};
