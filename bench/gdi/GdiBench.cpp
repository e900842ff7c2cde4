// Drawing speed of the layer's GDI on a 1024x768 32-bit DIB section: the chart's thin lines,
// wide lines, filled circles, sky labels and whole-frame copies.

#include "platform/win32/WinGdi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

// Text needs the Qt host; benchmarks run without a display.
const int kHeadless = setenv("QT_QPA_PLATFORM", "offscreen", 0);

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct Frame {
    Frame()
    {
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Frame()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HBITMAP bitmap;
    HDC dc;
    HGDIOBJ old;
};

// 1000 lines of 1 or 3 pixels width scattered over the frame.
void Lines(benchmark::State& state)
{
    Frame frame;
    HPEN pen = CreatePen(PS_SOLID, int(state.range(0)), RGB(200, 40, 40));
    SelectObject(frame.dc, pen);
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const int x = (i * 37) % kWidth, y = (i * 91) % kHeight;
            MoveToEx(frame.dc, x, y, nullptr);
            LineTo(frame.dc, x + 40 - (i % 80), y + 25 - (i % 50));
        }
    }
    SelectObject(frame.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(Lines)->Arg(1)->Arg(3);

// 200 filled circles of radius 6 (star disks).
void Disks(benchmark::State& state)
{
    Frame frame;
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 200));
    SelectObject(frame.dc, brush);
    SelectObject(frame.dc, GetStockObject(NULL_PEN));
    for (auto _ : state)
        for (int i = 0; i < 200; ++i) {
            const int x = (i * 53) % kWidth, y = (i * 29) % kHeight;
            Ellipse(frame.dc, x - 6, y - 6, x + 6, y + 6);
        }
    SelectObject(frame.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(Disks);

// 100 labels in 12-pixel Arial.
void Labels(benchmark::State& state)
{
    (void)kHeadless;
    Frame frame;
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::strcpy(lf.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(frame.dc, font);
    SetBkMode(frame.dc, TRANSPARENT);
    for (auto _ : state)
        for (int i = 0; i < 100; ++i)
            TextOutA(frame.dc, (i * 71) % kWidth, (i * 43) % kHeight, "Betelgeuse", 10);
    SelectObject(frame.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(Labels);

// Erasing the whole frame with a solid brush.
void FrameFill(benchmark::State& state)
{
    Frame frame;
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    const RECT all{0, 0, kWidth, kHeight};
    for (auto _ : state)
        FillRect(frame.dc, &all, brush);
    DeleteObject(brush);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(FrameFill);

// A whole-frame copy between two DIB sections.
void FrameCopy(benchmark::State& state)
{
    Frame from, to;
    for (auto _ : state)
        BitBlt(to.dc, 0, 0, kWidth, kHeight, from.dc, 0, 0, SRCCOPY);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}
BENCHMARK(FrameCopy);

} // namespace
