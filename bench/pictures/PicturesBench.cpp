// Pictures of a full-screen sky: capture, JPEG export, drawing, and the night-vision ramp on a
// presented image. Targets (one core): capture + JPEG at 768 at least 30 a second; drawing a raw
// picture at least 60 a second; the ramp on a 1920 x 1080 image within 5 ms.
#include "foundation/images/ImageExport.h"
#include "foundation/images/PictureFiles.h"
#include "framework/shell/NightVision.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/ui/GammaRamp.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

namespace {

constexpr int16_t kWidth = 1920;
constexpr int16_t kHeight = 1080;

// A world of faint noise with a few thousand stars, from a fixed seed.
GWorldPtr SkyWorld()
{
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, kHeight, kWidth};
    NewGWorld(&world, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0);
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> noise(0, 24);
    const PixMap& map = world->portPixMap;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(map.baseAddr + size_t(y) * PixMapRowBytes(map));
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t n = uint32_t(noise(random));
            row[x] = 0xFF000000u | n << 16 | n << 8 | (n + 10);
        }
    }
    std::uniform_int_distribution<int> xs(1, kWidth - 2), ys(1, kHeight - 2), level(120, 255);
    for (int star = 0; star < 4000; ++star) {
        const int x = xs(random), y = ys(random);
        const uint32_t v = uint32_t(level(random));
        for (int dy = -1; dy <= 1; ++dy) {
            auto* row = reinterpret_cast<uint32_t*>(map.baseAddr + size_t(y + dy) * PixMapRowBytes(map));
            for (int dx = -1; dx <= 1; ++dx)
                row[x + dx] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    }
    return world;
}

void CaptureAndExportJPEG(benchmark::State& state)
{
    GWorldPtr world = SkyWorld();
    Handle output = NewHandle(0);
    for (auto _ : state) {
        PicHandle picture = PictureFromOffscreen(world);
        benchmark::DoNotOptimize(ExportPictureToHandle(&output, &picture, 768, kQTFileTypeJPEG));
    }
    DisposeHandle(output);
    DisposeGWorld(world);
}
BENCHMARK(CaptureAndExportJPEG)->Unit(benchmark::kMillisecond);

void DrawRawPicture(benchmark::State& state)
{
    GWorldPtr world = SkyWorld();
    PicHandle picture = PictureFromOffscreen(world);
    GWorldPtr target = nullptr;
    const Rect bounds{0, 0, kHeight, kWidth};
    NewGWorld(&target, k32ARGBPixelFormat, &bounds, nullptr, nullptr, 0);
    SetGWorld(target, nullptr);
    for (auto _ : state)
        DrawPicture(picture, &bounds);
    SetPort(nullptr);
    KillPicture(picture);
    DisposeGWorld(target);
    DisposeGWorld(world);
}
BENCHMARK(DrawRawPicture)->Unit(benchmark::kMillisecond);

void NightVisionPresentedImage(benchmark::State& state)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BenchSky";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "BenchSky", "sky", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight,
                                  nullptr, nullptr, nullptr, nullptr);
    uint16_t ramp[3][256];
    for (int i = 0; i < 256; ++i) {
        ramp[0][i] = uint16_t(i * 257 * 65 / 100);
        ramp[1][i] = ramp[2][i] = uint16_t(i * 257 * 3 / 10);
    }
    HDC screen = GetDC(nullptr);
    SetDeviceGammaRamp(screen, ramp);
    for (auto _ : state)
        benchmark::DoNotOptimize(win32::GetComposedPixel(window, 10, 10));
    for (int i = 0; i < 256; ++i)
        ramp[0][i] = ramp[1][i] = ramp[2][i] = uint16_t(i * 257);
    SetDeviceGammaRamp(screen, ramp);
    ReleaseDC(nullptr, screen);
    DestroyWindow(window);
}
BENCHMARK(NightVisionPresentedImage)->Unit(benchmark::kMillisecond);

// The ramp alone, as the host applies it to a presented 1920 x 1080 image (the case above reads
// one composed pixel, which composes only that pixel).
void NightVisionRampOnAFullHDImage(benchmark::State& state)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::mt19937 random(20261215);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            row[x] = 0xFF000000u | (random() & 0x00FFFFFFu);
    }
    uint16_t ramp[3][256];
    for (int i = 0; i < 256; ++i) {
        ramp[0][i] = uint16_t(i * 257 * 65 / 100);
        ramp[1][i] = ramp[2][i] = uint16_t(i * 257 * 3 / 10);
    }
    HDC screen = GetDC(nullptr);
    SetDeviceGammaRamp(screen, ramp);
    for (auto _ : state) {
        win32::ApplyPresentationRamp(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    for (int i = 0; i < 256; ++i)
        ramp[0][i] = ramp[1][i] = ramp[2][i] = uint16_t(i * 257);
    SetDeviceGammaRamp(screen, ramp);
    ReleaseDC(nullptr, screen);
}
BENCHMARK(NightVisionRampOnAFullHDImage)->Unit(benchmark::kMillisecond);

} // namespace
