// Erasing, painting, lines, polygons, text and pixel copies of the media layer, drawn through the
// current port's device context (an off-screen world's memory DC).
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/quicktime/draw/QDPictureRecording.h"

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

struct MacPolygon {
    std::vector<POINT> points; // local coordinates of the port it was recorded on
};

namespace {

PolyHandle sOpenPolygon = nullptr;

GrafPtr CurrentPort()
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return port;
}

BYTE Byte16(uint16_t c) { return BYTE(std::min<int>(c + 128, 65535) >> 8); }
COLORREF ToColorRef(const RGBColor& c) { return RGB(Byte16(c.red), Byte16(c.green), Byte16(c.blue)); }

// The port's DC made ready: the port's clip in device coordinates. Null when the port has none.
HDC PrepareDC(GrafPtr port)
{
    if (port->dc == nullptr)
        return nullptr;
    if (port->clipRgn == nullptr) {
        SelectClipRgn(port->dc, nullptr);
    } else {
        HRGN copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, GetRegionHRGN(port->clipRgn), nullptr, RGN_COPY);
        OffsetRgn(copy, -port->portRect.left, -port->portRect.top);
        SelectClipRgn(port->dc, copy);
        DeleteObject(copy);
    }
    return port->dc;
}

int DeviceX(GrafPtr port, int h) { return h - port->portRect.left; }
int DeviceY(GrafPtr port, int v) { return v - port->portRect.top; }

bool IsAll(const Pattern& pattern, uint8_t value)
{
    for (uint8_t row : pattern.pat)
        if (row != value)
            return false;
    return true;
}

// A brush for the port's pen pattern: 1 bits in the foreground colour, 0 bits in the background
// colour (the DC's text and background colours are set to match).
HBRUSH MakePenBrush(GrafPtr port, HDC dc)
{
    if (IsAll(port->pnPat, 0xFF))
        return CreateSolidBrush(ToColorRef(port->rgbFgColor));
    if (IsAll(port->pnPat, 0x00))
        return CreateSolidBrush(ToColorRef(port->rgbBkColor));
    uint16_t rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = uint16_t(uint8_t(~port->pnPat.pat[i]));
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    SetTextColor(dc, ToColorRef(port->rgbFgColor));
    SetBkColor(dc, ToColorRef(port->rgbBkColor));
    return brush;
}

bool RecordPenMove(GrafPtr, int16_t h, int16_t v, bool)
{
    if (sOpenPolygon != nullptr)
        sOpenPolygon->points.push_back(POINT{h, v});
    return false;
}

// ---- Fonts of the port ----

struct FamilyList {
    std::vector<std::string> names;
};

int CALLBACK CollectFamily(const LOGFONTA* logFont, const TEXTMETRICA*, DWORD, LPARAM param)
{
    reinterpret_cast<FamilyList*>(param)->names.emplace_back(logFont->lfFaceName);
    return 1;
}

FamilyList ListFamilies()
{
    FamilyList list;
    HDC screen = ::GetDC(nullptr);
    LOGFONTA lf{};
    lf.lfCharSet = ANSI_CHARSET;
    EnumFontFamiliesExA(screen, &lf, CollectFamily, reinterpret_cast<LPARAM>(&list), 0);
    ReleaseDC(nullptr, screen);
    return list;
}

struct PortFont {
    LOGFONTA logFont{};
    HFONT font = nullptr;
};

// The last font made for port text, kept while the text settings stay the same.
HFONT FontForPort(GrafPtr port)
{
    static PortFont* cached = new PortFont;
    LOGFONTA lf{};
    const int16_t size = port->txSize != 0 ? port->txSize : 12;
    lf.lfHeight = -size;
    lf.lfWeight = (port->txFace & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (port->txFace & 2) ? 1 : 0;
    lf.lfUnderline = (port->txFace & 4) ? 1 : 0;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    Str255 name;
    GetFontName(port->txFont, name);
    std::memcpy(lf.lfFaceName, name + 1, std::min<size_t>(name[0], LF_FACESIZE - 1));
    if (cached->font != nullptr && std::memcmp(&cached->logFont, &lf, sizeof lf) == 0)
        return cached->font;
    if (cached->font != nullptr)
        DeleteObject(cached->font);
    cached->logFont = lf;
    cached->font = CreateFontIndirectA(&lf);
    return cached->font;
}

// Runs `use` with the port's font selected into a DC: the port's own, else the screen's.
template <class Use>
void WithPortFont(GrafPtr port, Use use)
{
    HDC dc = port->dc;
    const bool borrowed = dc == nullptr;
    if (borrowed)
        dc = ::GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontForPort(port));
    use(dc);
    SelectObject(dc, old);
    if (borrowed)
        ReleaseDC(nullptr, dc);
}

int16_t Clamp16(int32_t value) { return int16_t(std::clamp<int32_t>(value, -32768, 32767)); }

} // namespace

void EraseRect(const Rect* rect)
{
    GrafPtr port = CurrentPort();
    HDC dc = rect != nullptr ? PrepareDC(port) : nullptr;
    if (dc == nullptr)
        return;
    RECT r{DeviceX(port, rect->left), DeviceY(port, rect->top), DeviceX(port, rect->right),
           DeviceY(port, rect->bottom)};
    HBRUSH brush = CreateSolidBrush(ToColorRef(port->rgbBkColor));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void PaintRect(const Rect* rect)
{
    GrafPtr port = CurrentPort();
    HDC dc = rect != nullptr ? PrepareDC(port) : nullptr;
    if (dc == nullptr)
        return;
    RECT r{DeviceX(port, rect->left), DeviceY(port, rect->top), DeviceX(port, rect->right),
           DeviceY(port, rect->bottom)};
    HBRUSH brush = MakePenBrush(port, dc);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void FrameRect(const Rect* rect)
{
    GrafPtr port = CurrentPort();
    HDC dc = rect != nullptr ? PrepareDC(port) : nullptr;
    if (dc == nullptr || port->pnVis < 0)
        return;
    RECT r{DeviceX(port, rect->left), DeviceY(port, rect->top), DeviceX(port, rect->right),
           DeviceY(port, rect->bottom)};
    HBRUSH brush = MakePenBrush(port, dc);
    ::FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

void LineTo(int16_t h, int16_t v)
{
    GrafPtr port = CurrentPort();
    if (sOpenPolygon != nullptr) {
        sOpenPolygon->points.push_back(POINT{h, v});
        port->pnLoc = Point{v, h};
        return;
    }
    HDC dc = PrepareDC(port);
    if (dc != nullptr && port->pnVis >= 0) {
        HPEN pen = CreatePen(PS_SOLID, std::max<int>(1, port->pnSize.h), ToColorRef(port->rgbFgColor));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, DeviceX(port, port->pnLoc.h), DeviceY(port, port->pnLoc.v), nullptr);
        ::LineTo(dc, DeviceX(port, h), DeviceY(port, v));
        SetPixel(dc, DeviceX(port, h), DeviceY(port, v), ToColorRef(port->rgbFgColor));
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    port->pnLoc = Point{v, h};
}

PolyHandle OpenPoly()
{
    if (sOpenPolygon != nullptr)
        ClosePoly();
    SetPenMoveRecorder(RecordPenMove);
    sOpenPolygon = new MacPolygon;
    return sOpenPolygon;
}

void ClosePoly()
{
    sOpenPolygon = nullptr;
    SetPenMoveRecorder(nullptr);
}

void KillPoly(PolyHandle polygon)
{
    if (polygon == nullptr)
        return;
    if (polygon == sOpenPolygon)
        ClosePoly();
    delete polygon;
}

void PaintPoly(PolyHandle polygon)
{
    GrafPtr port = CurrentPort();
    if (polygon == nullptr || polygon->points.size() < 3)
        return;
    HDC dc = PrepareDC(port);
    if (dc == nullptr)
        return;
    std::vector<POINT> device(polygon->points);
    for (POINT& p : device) {
        p.x = DeviceX(port, p.x);
        p.y = DeviceY(port, p.y);
    }
    HBRUSH brush = MakePenBrush(port, dc);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const int oldMode = SetPolyFillMode(dc, WINDING);
    Polygon(dc, device.data(), int(std::min<size_t>(device.size(), 1u << 30)));
    SetPolyFillMode(dc, oldMode);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

void FramePoly(PolyHandle polygon)
{
    if (polygon == nullptr || polygon->points.empty())
        return;
    const POINT first = polygon->points.front();
    MoveTo(int16_t(first.x), int16_t(first.y));
    for (size_t i = 1; i < polygon->points.size(); ++i)
        LineTo(int16_t(polygon->points[i].x), int16_t(polygon->points[i].y));
}

int32_t GetPolyPointCount(PolyHandle polygon)
{
    return polygon != nullptr ? int32_t(polygon->points.size()) : 0;
}

bool FontFamilyExists(ConstStr255Param name)
{
    if (name == nullptr)
        return false;
    const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
    const FamilyList list = ListFamilies();
    for (const std::string& family : list.names)
        if (strcasecmp(family.c_str(), wanted.c_str()) == 0)
            return true;
    return false;
}

void GetFNum(ConstStr255Param name, int16_t* outNumber)
{
    if (outNumber == nullptr)
        return;
    *outNumber = 0;
    if (name == nullptr)
        return;
    const std::string wanted(reinterpret_cast<const char*>(name + 1), name[0]);
    const FamilyList list = ListFamilies();
    for (size_t i = 0; i < list.names.size() && i < 32768; ++i)
        if (strcasecmp(list.names[i].c_str(), wanted.c_str()) == 0) {
            *outNumber = int16_t(i);
            return;
        }
}

void GetFontName(int16_t number, Str255 outName)
{
    if (outName == nullptr)
        return;
    outName[0] = 0;
    static auto* names = new FamilyList(ListFamilies());
    if (number < 0 || size_t(number) >= names->names.size())
        return;
    const std::string& name = names->names[size_t(number)];
    const size_t n = std::min<size_t>(name.size(), 255);
    outName[0] = uint8_t(n);
    std::memcpy(outName + 1, name.data(), n);
}

void DrawString(ConstStr255Param text)
{
    GrafPtr port = CurrentPort();
    if (text == nullptr || text[0] == 0)
        return;
    int32_t width = 0;
    HDC dc = PrepareDC(port);
    WithPortFont(port, [&](HDC fontDC) {
        SIZE extent{};
        GetTextExtentPoint32A(fontDC, reinterpret_cast<LPCSTR>(text + 1), text[0], &extent);
        width = extent.cx;
        if (dc == nullptr)
            return;
        TEXTMETRICA metrics{};
        GetTextMetricsA(fontDC, &metrics);
        SetTextColor(fontDC, ToColorRef(port->rgbFgColor));
        SetBkMode(fontDC, TRANSPARENT);
        TextOutA(fontDC, DeviceX(port, port->pnLoc.h), DeviceY(port, port->pnLoc.v) - metrics.tmAscent,
                 reinterpret_cast<LPCSTR>(text + 1), text[0]);
    });
    port->pnLoc.h = Clamp16(int32_t(port->pnLoc.h) + width);
}

int16_t StringWidth(ConstStr255Param text)
{
    if (text == nullptr)
        return 0;
    return TextWidth(text + 1, 0, text[0]);
}

int16_t TextWidth(const void* text, int16_t first, int16_t count)
{
    if (text == nullptr || first < 0 || count <= 0)
        return 0;
    int32_t width = 0;
    WithPortFont(CurrentPort(), [&](HDC dc) {
        SIZE extent{};
        GetTextExtentPoint32A(dc, static_cast<const char*>(text) + first, count, &extent);
        width = extent.cx;
    });
    return Clamp16(width);
}

void GetFontInfo(FontInfo* outInfo)
{
    if (outInfo == nullptr)
        return;
    WithPortFont(CurrentPort(), [&](HDC dc) {
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        outInfo->ascent = Clamp16(metrics.tmAscent);
        outInfo->descent = Clamp16(metrics.tmDescent);
        outInfo->widMax = Clamp16(metrics.tmMaxCharWidth);
        outInfo->leading = Clamp16(metrics.tmExternalLeading);
    });
}

namespace {

// An unscaled, unmasked copy between two 32-bit maps a row at a time: the pixels the general
// loop below would copy, cut to both maps' bounds. False (nothing done) when the maps share
// memory, where that loop's pixel order matters, unless the copy is onto the same pixels.
bool CopySameSizeRows(const PixMap* source, const PixMap* destination, const Rect& sourceRect,
                      const Rect& destinationRect)
{
    const uint32_t srcRow = PixMapRowBytes(*source);
    const uint32_t dstRow = PixMapRowBytes(*destination);
    const Rect& sb = source->bounds;
    const Rect& db = destination->bounds;
    const auto* srcFirst = reinterpret_cast<const uint8_t*>(source->baseAddr);
    const auto* srcEnd = srcFirst + size_t(std::max(0, sb.bottom - sb.top)) * srcRow;
    const auto* dstFirst = reinterpret_cast<const uint8_t*>(destination->baseAddr);
    const auto* dstEnd = dstFirst + size_t(std::max(0, db.bottom - db.top)) * dstRow;
    const bool shared = srcFirst < dstEnd && dstFirst < srcEnd;
    if (shared) {
        const bool ontoItself = srcFirst == dstFirst && srcRow == dstRow && sb.top == db.top && sb.left == db.left &&
                                sourceRect.top == destinationRect.top && sourceRect.left == destinationRect.left;
        return ontoItself; // every pixel copied onto itself: nothing changes
    }
    // Destination columns x (0-based in the rectangle) that land inside both maps.
    const int32_t dx = int32_t(destinationRect.left), sx = int32_t(sourceRect.left);
    const int32_t w = int32_t(destinationRect.right) - dx;
    const int32_t x0 = std::max({0, int32_t(db.left) - dx, int32_t(sb.left) - sx});
    const int32_t x1 = std::min({w, int32_t(db.right) - dx, int32_t(sb.right) - sx});
    const int32_t h = int32_t(destinationRect.bottom) - int32_t(destinationRect.top);
    for (int32_t y = 0; y < h && x0 < x1; ++y) {
        const int32_t dv = int32_t(destinationRect.top) + y;
        const int32_t sv = int32_t(sourceRect.top) + y;
        if (dv < db.top || dv >= db.bottom || sv < sb.top || sv >= sb.bottom)
            continue;
        std::memcpy(destination->baseAddr + size_t(dv - db.top) * dstRow + size_t(dx + x0 - db.left) * 4,
                    source->baseAddr + size_t(sv - sb.top) * srcRow + size_t(sx + x0 - sb.left) * 4,
                    size_t(x1 - x0) * 4);
    }
    return true;
}

} // namespace

void CopyBits(const PixMap* source, const PixMap* destination, const Rect* sourceRect,
              const Rect* destinationRect, int16_t, RgnHandle mask)
{
    if (source == nullptr || destination == nullptr || sourceRect == nullptr ||
        destinationRect == nullptr || source->baseAddr == nullptr ||
        destination->baseAddr == nullptr || source->pixelSize != 32 ||
        destination->pixelSize != 32)
        return;
    const int sw = sourceRect->right - sourceRect->left;
    const int sh = sourceRect->bottom - sourceRect->top;
    const int dw = destinationRect->right - destinationRect->left;
    const int dh = destinationRect->bottom - destinationRect->top;
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
        return;
    const uint32_t srcRow = PixMapRowBytes(*source);
    const uint32_t dstRow = PixMapRowBytes(*destination);
    const Rect& sb = source->bounds;
    const Rect& db = destination->bounds;
    if (sw == dw && sh == dh && mask == nullptr && CopySameSizeRows(source, destination, *sourceRect, *destinationRect)) {
        if (const PixMap* recording = PictureRecordingTarget(destination))
            CopyBits(source, recording, sourceRect, destinationRect, 0, mask);
        return;
    }
    for (int y = 0; y < dh; ++y) {
        const int dv = destinationRect->top + y;
        if (dv < db.top || dv >= db.bottom)
            continue;
        const int sv = sourceRect->top + int(int64_t(y) * sh / dh);
        if (sv < sb.top || sv >= sb.bottom)
            continue;
        const auto* srcLine = reinterpret_cast<const uint32_t*>(
            source->baseAddr + size_t(sv - sb.top) * srcRow);
        auto* dstLine = reinterpret_cast<uint32_t*>(destination->baseAddr + size_t(dv - db.top) * dstRow);
        for (int x = 0; x < dw; ++x) {
            const int dhPos = destinationRect->left + x;
            if (dhPos < db.left || dhPos >= db.right)
                continue;
            const int shPos = sourceRect->left + int(int64_t(x) * sw / dw);
            if (shPos < sb.left || shPos >= sb.right)
                continue;
            if (mask != nullptr && !PtInRgn(Point{int16_t(dv), int16_t(dhPos)}, mask))
                continue;
            dstLine[dhPos - db.left] = srcLine[shPos - sb.left];
        }
    }
    // An open picture captures what lands on the port it records.
    if (const PixMap* recording = PictureRecordingTarget(destination))
        CopyBits(source, recording, sourceRect, destinationRect, 0, mask);
}
