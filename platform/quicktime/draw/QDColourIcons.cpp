// Colour icons: 'cicn' resources decoded from PNG, composited over a world's pixels.
#include "platform/quicktime/draw/QDColourIcons.h"

#include "platform/quicktime/draw/QDDrawing.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"

#include <algorithm>
#include <cstring>

namespace {

// The handle is the address of the record's first member, the master pointer to its icon.
struct IconRecord {
    CIcon* master = nullptr;
    CIcon icon;
};

// Source-over of one channel value onto another, alpha 0..255.
uint32_t Over(uint32_t source, uint32_t destination, uint32_t alpha)
{
    return (source * alpha + destination * (255 - alpha) + 127) / 255;
}

} // namespace

CIconHandle GetCIcon(int16_t id)
{
    Handle resource = GetResource(FourCC("cicn"), id);
    if (resource == nullptr || *resource == nullptr)
        return nullptr;
    int width = 0, height = 0;
    uint32_t* pixels = nullptr;
    if (!DecodePNGImage(*resource, size_t(GetHandleSize(resource)), kMaxColourIconSide, width,
                        height, pixels))
        return nullptr;
    auto* record = new IconRecord;
    record->master = &record->icon;
    record->icon.bounds = Rect{0, 0, int16_t(height), int16_t(width)};
    record->icon.pixels = pixels;
    return &record->master;
}

void DisposeCIcon(CIconHandle icon)
{
    if (icon == nullptr)
        return;
    auto* record = reinterpret_cast<IconRecord*>(icon);
    FreeDecodedImage(record->icon.pixels);
    delete record;
}

void PlotCIcon(const Rect* rect, CIconHandle icon)
{
    if (rect == nullptr || icon == nullptr || *icon == nullptr || (*icon)->pixels == nullptr)
        return;
    const CIcon& source = **icon;
    const int32_t iconWidth = source.bounds.right - source.bounds.left;
    const int32_t iconHeight = source.bounds.bottom - source.bounds.top;
    const int32_t width = int32_t(rect->right) - rect->left;
    const int32_t height = int32_t(rect->bottom) - rect->top;
    if (iconWidth <= 0 || iconHeight <= 0 || width <= 0 || height <= 0)
        return;
    CGrafPtr port = nullptr;
    GetGWorld(&port, nullptr);
    if (port == nullptr || !IsGWorld(port))
        return;
    PixMapHandle map = GetGWorldPixMap(port);
    auto* base = reinterpret_cast<uint8_t*>(GetPixBaseAddr(map));
    if (map == nullptr || *map == nullptr || base == nullptr)
        return;
    const PixMap& pm = **map;
    const int32_t bytes = pm.pixelSize / 8;
    if (bytes != 1 && bytes != 2 && bytes != 4)
        return;
    const int64_t stride = PixMapRowBytes(pm);
    // Cut to the port rectangle and to the pixel map.
    const int32_t top = std::max({int32_t(rect->top), int32_t(port->portRect.top), int32_t(pm.bounds.top)});
    const int32_t left = std::max({int32_t(rect->left), int32_t(port->portRect.left), int32_t(pm.bounds.left)});
    const int32_t bottom =
        std::min({int32_t(rect->bottom), int32_t(port->portRect.bottom), int32_t(pm.bounds.bottom)});
    const int32_t right =
        std::min({int32_t(rect->right), int32_t(port->portRect.right), int32_t(pm.bounds.right)});
    const bool is565 = pm.pixelFormat == FourCC("L565");
    for (int32_t v = top; v < bottom; ++v) {
        const int32_t iy = int32_t(int64_t(v - rect->top) * iconHeight / height);
        uint8_t* row = base + (int64_t(v) - pm.bounds.top) * stride;
        for (int32_t h = left; h < right; ++h) {
            const int32_t ix = int32_t(int64_t(h - rect->left) * iconWidth / width);
            const uint32_t s = source.pixels[size_t(iy) * size_t(iconWidth) + size_t(ix)];
            const uint32_t alpha = s >> 24;
            if (alpha == 0)
                continue;
            const uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF;
            uint8_t* p = row + (int64_t(h) - pm.bounds.left) * bytes;
            if (bytes == 4) {
                uint32_t d;
                std::memcpy(&d, p, 4);
                d = (d & 0xFF000000u) | Over(sr, (d >> 16) & 0xFF, alpha) << 16 |
                    Over(sg, (d >> 8) & 0xFF, alpha) << 8 | Over(sb, d & 0xFF, alpha);
                std::memcpy(p, &d, 4);
            } else if (bytes == 2) {
                uint16_t d;
                std::memcpy(&d, p, 2);
                const uint32_t rShift = is565 ? 11 : 10, gBits = is565 ? 6 : 5;
                const uint32_t gMax = (1u << gBits) - 1;
                const uint32_t dr = ((d >> rShift) & 31) * 255 / 31;
                const uint32_t dg = ((d >> 5) & gMax) * 255 / gMax;
                const uint32_t db = (d & 31) * 255 / 31;
                d = uint16_t(Over(sr, dr, alpha) * 31 / 255 << rShift |
                             Over(sg, dg, alpha) * gMax / 255 << 5 | Over(sb, db, alpha) * 31 / 255);
                std::memcpy(p, &d, 2);
            } else {
                RGBColor old{0, 0, 0};
                const CTabHandle table = pm.pmTable;
                if (table != nullptr && *p <= (*table)->ctSize)
                    old = (*table)->ctTable[*p].rgb;
                const RGBColor mixed{uint16_t(Over(sr, old.red >> 8, alpha) * 257),
                                     uint16_t(Over(sg, old.green >> 8, alpha) * 257),
                                     uint16_t(Over(sb, old.blue >> 8, alpha) * 257)};
                *p = uint8_t(ColorTableIndex(table, mixed));
            }
        }
    }
}
