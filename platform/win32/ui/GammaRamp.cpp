// One gamma ramp for the whole program, the identity (i x 257) at start. It changes only what the
// host presents: backing images, pixel reads, blits and GL read-backs keep their colours, so only
// the program's own windows are tinted and nothing stays tinted after the program ends.
#include "platform/win32/WinGdi.h"
#include "platform/win32/ui/GammaRamp.h"

#include <QImage>

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

struct Ramp {
    std::mutex lock;
    WORD entries[3][256];
    uint8_t table[3][256]; // entry >> 8
    std::atomic<bool> identity{true};
    Ramp()
    {
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) {
                entries[c][i] = WORD(i * 257);
                table[c][i] = uint8_t(i);
            }
    }
};

Ramp& TheRamp()
{
    static Ramp ramp;
    return ramp;
}

} // namespace

BOOL GetDeviceGammaRamp(HDC dc, LPVOID outRamp)
{
    if (dc == nullptr || outRamp == nullptr)
        return FALSE;
    Ramp& r = TheRamp();
    std::lock_guard guard(r.lock);
    std::memcpy(outRamp, r.entries, sizeof r.entries);
    return TRUE;
}

BOOL SetDeviceGammaRamp(HDC dc, LPVOID ramp)
{
    if (dc == nullptr || ramp == nullptr)
        return FALSE;
    Ramp& r = TheRamp();
    std::lock_guard guard(r.lock);
    std::memcpy(r.entries, ramp, sizeof r.entries);
    bool identity = true;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i) {
            r.table[c][i] = uint8_t(r.entries[c][i] >> 8);
            identity = identity && r.table[c][i] == i;
        }
    r.identity = identity;
    return TRUE;
}

namespace win32 {

bool IsPresentationRampIdentity()
{
    return TheRamp().identity;
}

void ApplyPresentationRamp(QImage& image)
{
    Ramp& r = TheRamp();
    if (r.identity || image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_RGB32);
    // Each channel's table holds the mapped value already in its place in the pixel.
    uint32_t red[256], green[256], blue[256];
    {
        std::lock_guard guard(r.lock);
        for (int i = 0; i < 256; ++i) {
            red[i] = uint32_t(r.table[0][i]) << 16;
            green[i] = uint32_t(r.table[1][i]) << 8;
            blue[i] = r.table[2][i];
        }
    }
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* p = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const uint32_t v = p[x];
            p[x] = (v & 0xFF000000u) | red[(v >> 16) & 0xFF] | green[(v >> 8) & 0xFF] | blue[v & 0xFF];
        }
    }
}

} // namespace win32
