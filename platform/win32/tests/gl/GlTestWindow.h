#pragma once
// A window with a private DC, a GL pixel format and a rendering context current on it, for the GL
// tests. Client area kWidth x kHeight; GL pixel (x, y) counts from the bottom-left corner, window
// pixel (x, y) from the top-left.
#include "platform/win32/WinGL.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace gltest {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

inline LRESULT QuietProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

inline HWND MakeWindow(int width = kWidth, int height = kHeight)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = QuietProc;
        wc.lpszClassName = "GlTestWindow";
        RegisterClassExA(&wc);
        registered = true;
    }
    // A child-less top level without a frame, so the client area is the size asked for.
    return CreateWindowExA(0, "GlTestWindow", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                           nullptr, nullptr);
}

struct GlWindow
{
    HWND hwnd = nullptr;
    HDC dc = nullptr;
    HGLRC rc = nullptr;

    explicit GlWindow(int format = 1, bool makeCurrent = true, int width = kWidth,
                      int height = kHeight)
    {
        hwnd = MakeWindow(width, height);
        dc = GetDC(hwnd);
        PIXELFORMATDESCRIPTOR pfd{};
        DescribePixelFormat(dc, format, sizeof pfd, &pfd);
        SetPixelFormat(dc, format, &pfd);
        rc = wglCreateContext(dc);
        if (makeCurrent)
            wglMakeCurrent(dc, rc);
    }
    ~GlWindow()
    {
        if (wglGetCurrentContext() == rc)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
        DestroyWindow(hwnd);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // A window pixel after SwapBuffers.
    COLORREF Shown(int x, int y) const { return GetPixel(dc, x, y); }
};

// An ortho projection of window pixels, origin at the bottom left.
inline void PixelProjection(int width = kWidth, int height = kHeight)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

template <class F> F Load(const char* name)
{
    return reinterpret_cast<F>(wglGetProcAddress(name));
}

} // namespace gltest
