// The costs a frame of the sky view pays in the GL layer: opening the frame on its window,
// presenting a full back buffer, and making a bitmap font the first time it is drawn.
#include "platform/win32/WinGL.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstring>

namespace {

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_ERASEBKGND ? 1 : DefWindowProcA(hwnd, message, wParam, lParam);
}

struct Frame {
    HWND hwnd;
    HDC dc;
    HGLRC rc;
    Frame(int width, int height)
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "GlBenchWindow";
        RegisterClassExA(&wc);
        hwnd = CreateWindowExA(0, "GlBenchWindow", "", WS_POPUP, 0, 0, width, height, nullptr,
                               nullptr, nullptr, nullptr);
        dc = GetDC(hwnd);
        PIXELFORMATDESCRIPTOR pfd{};
        SetPixelFormat(dc, 1, &pfd);
        rc = wglCreateContext(dc);
        wglMakeCurrent(dc, rc);
    }
    ~Frame()
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
        DestroyWindow(hwnd);
    }
};

void BM_SwapBuffers(benchmark::State& state)
{
    Frame f(int(state.range(0)), int(state.range(1)));
    glClearColor(0, 0, 0.2f, 1);
    for (auto _ : state) {
        wglMakeCurrent(f.dc, f.rc);
        glClear(GL_COLOR_BUFFER_BIT);
        SwapBuffers(f.dc);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_SwapBuffers)->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void BM_UseFontBitmaps(benchmark::State& state)
{
    Frame f(64, 64);
    LOGFONTA lf{};
    lf.lfHeight = -int(state.range(0));
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(f.dc, font);
    const GLuint base = glGenLists(256);
    for (auto _ : state)
        benchmark::DoNotOptimize(wglUseFontBitmapsA(f.dc, 0, 256, base));
    DeleteObject(font);
}
BENCHMARK(BM_UseFontBitmaps)->Arg(12)->Arg(24)->Unit(benchmark::kMillisecond);

} // namespace
