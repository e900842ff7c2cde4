#pragma once
// The pane an OpenGL drawer draws into, as the drawer sees it: its native window and its
// superview's, its frame, and the framework's preparation for drawing. The framework's panes
// (the sky view, the graph view, the picture views) answer it.

#include "math/Points.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

class TOpenGLDrawer;

class TOpenGLPane {
public:
    virtual ~TOpenGLPane() = default;

    // The pane's own native window, or the nearest one up its chain; null when none.
    virtual HWND GetHWND() const = 0;
    // The native window of the superview (its own or the nearest one up); null without one.
    virtual HWND GetSuperviewHWND() const = 0;
    // The frame in port coordinates; false when it does not fit 16 bits.
    virtual bool GetFrameInPort(TRect16& outFrame) const = 0;
    // The frame's width and height.
    virtual void GetFrameSize(int16_t& outWidth, int16_t& outHeight) const = 0;
    // The frame in the pane's local coordinates.
    virtual void GetFrameInLocal(TRect32& outFrame) const = 0;
    // From now on the pane's own native window; the pane destroys it with itself.
    virtual void SetHWND(HWND window) = 0;
    virtual void DestroyNativeWindow() = 0;
    // No view counts as set up for drawing any more.
    virtual void ForgetFocus() {}
    // Selects the pane into the drawing port; attaches the drawer as the port's OpenGL renderer
    // when it is ready and drawing (the default does only that).
    virtual void PrepareDrawing(TOpenGLDrawer& drawer);
};
