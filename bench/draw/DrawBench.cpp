// The drawing port's GDI path into a 1024 x 768 32-bit memory DC. Targets: 2,000,000 one-pixel
// lines of about 40 pixels a second in one colour (one pen), 500,000 PaintRect of 20 x 20,
// 30,000 ten-character DrawString labels with TFontFace::Apply alternating two faces before each
// (no font made after the first two), 20,000 continuous DrawCircle of radius 50.
#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/resources/FontCache.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinGdi.h"

#include <benchmark/benchmark.h>

namespace {

struct Target {
    Target()
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 1024;
        info.bmiHeader.biHeight = -768;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
        ::SetPort(&port);
        TCorvaneGDI::Instance().SetPort(nullptr, dc);
    }
    ~Target()
    {
        TCorvaneGDI::Instance().SetPort(nullptr, nullptr);
        ::SetPort(nullptr);
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    GrafPort port;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

void BM_Lines(benchmark::State& state)
{
    Target target;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const FColour colour{1, 0, 0, 1};
    int i = 0;
    for (auto _ : state) {
        const float v = float(i % 700);
        port.DrawLine(FPoint{v, 10}, FPoint{v + 10, 48}, colour, 1.0f, 0);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lines);

void BM_PaintRect(benchmark::State& state)
{
    Target target;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 65535});
    int i = 0;
    for (auto _ : state) {
        const float v = float(i % 700);
        port.PaintRect(FRect(v, 100, v + 20, 120));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintRect);

void BM_DrawStringAlternatingFaces(benchmark::State& state)
{
    Target target;
    InitDefaultFontFaces();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TFontFace faces[2];
    faces[0].SetSize(12);
    faces[1].SetName(LStr255("Times New Roman"));
    faces[1].SetSize(14);
    const LStr255 label("Betelgeuse");
    DisposeFontCache();
    int i = 0;
    for (auto _ : state) {
        faces[i & 1].Apply(1.0);
        port.MoveTo(10, 20 + (i % 700));
        port.DrawString(label);
        ++i;
    }
    state.counters["fonts"] = GetFontCacheCount();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawStringAlternatingFaces);

void BM_DrawCircle(benchmark::State& state)
{
    Target target;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const FColour colour{0, 1, 0, 1};
    for (auto _ : state)
        port.DrawCircle(FPoint{384, 512}, 50.0, colour, 1.0f, true, false);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawCircle);

} // namespace
