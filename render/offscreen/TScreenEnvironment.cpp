// The off-screen drawing environment: making and releasing its world, locking, the row table,
// pixel access, darkening, blitting, the clipboard and bitmap headers.
#include "render/offscreen/TScreenEnvironment.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "platform/powerplant/LException.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/StarShading.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <cstring>
#include <new>
#include <unordered_map>

namespace {

AppPaletteEntriesHook sPaletteHook = nullptr;
// The program's clipboard by default; tests install their own or none.
bool WriteClipboardBitmap(HBITMAP bitmap) { return win32::SetClipboardBitmap(bitmap) != FALSE; }
ClipboardBitmapWriter sClipboardWriter = &WriteClipboardBitmap;

// Saturating addition of one channel.
uint32_t AddChannel(uint32_t value, uint32_t old, uint32_t mask)
{
    const uint32_t sum = (value & mask) + (old & mask);
    return sum > mask ? mask : sum;
}

// Floored subtraction of one channel.
uint32_t SubtractChannel(uint32_t old, uint32_t value, uint32_t mask)
{
    const uint32_t a = old & mask, b = value & mask;
    return a > b ? a - b : 0;
}

constexpr uint32_t k555Masks[3] = {0x7C00, 0x03E0, 0x001F};
constexpr uint32_t k565Masks[3] = {0xF800, 0x07E0, 0x001F};
constexpr uint32_t k32Masks[3] = {0xFF0000, 0x00FF00, 0x0000FF};

bool IsStockObject(HGDIOBJ object)
{
    for (int which : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                      WHITE_PEN, BLACK_PEN, NULL_PEN, DC_BRUSH, DC_PEN})
        if (object == GetStockObject(which))
            return true;
    return false;
}

} // namespace

void SetAppPaletteEntriesHook(AppPaletteEntriesHook hook) { sPaletteHook = hook; }
void SetClipboardBitmapWriter(ClipboardBitmapWriter writer) { sClipboardWriter = writer; }

BITMAPINFO* NewBitmapInfoForFormat(const Rect& bounds, uint32_t format, uint32_t& outSize)
{
    uint32_t depth = 0;
    const bool direct = GetDirectPixelDepth(format, depth);
    if (!direct && format == kIndexed8PixelFormat)
        depth = 8;
    const uint32_t entries = direct ? 3 : 256;
    outSize = 44 + 4 * entries;
    auto* block = new (std::nothrow) uint8_t[outSize]();
    if (block == nullptr)
        ThrowError(err_NilPointer);
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    BITMAPINFOHEADER& header = info->bmiHeader;
    header.biSize = 40;
    header.biWidth = int32_t(bounds.right) - bounds.left;
    header.biHeight = int32_t(bounds.top) - bounds.bottom;
    header.biPlanes = 1;
    header.biBitCount = WORD(depth);
    header.biCompression = depth > 8 ? BI_BITFIELDS : BI_RGB;
    uint8_t* colours = block + 40;
    if (direct) {
        uint32_t masks[3] = {0, 0, 0};
        GetPixelFormatMasks(format, masks[0], masks[1], masks[2]);
        std::memcpy(colours, masks, sizeof masks);
    } else if (sPaletteHook != nullptr) {
        uint8_t palette[256][4] = {};
        const uint32_t used = sPaletteHook(palette, 256);
        header.biClrUsed = used < 256 ? used : 256;
        std::memcpy(colours, palette, size_t(header.biClrUsed) * 4);
    }
    return info;
}

OSErr NewOffscreenWorld(GWorldPtr* outWorld, uint32_t format, const Rect& bounds,
                        CTabHandle colourTable, GDHandle device, GWorldFlags flags,
                        TScreenEnvironment* environment)
{
    uint32_t normalised = 0;
    NormalizePixelFormat(format, normalised);
    OSErr result = NewGWorld(outWorld, normalised, &bounds, colourTable, device, flags);
    if (environment == nullptr)
        return result;
    environment->mDC = nullptr;
    environment->mBitmap = nullptr;
    if (result == noErr && outWorld != nullptr && *outWorld != nullptr) {
        environment->mDC = GetGWorldDC(*outWorld);
        if (environment->mDC != nullptr)
            environment->mBitmap =
                static_cast<HBITMAP>(GetCurrentObject(environment->mDC, OBJ_BITMAP));
    }
    if (environment->mDC == nullptr || environment->mBitmap == nullptr) {
        environment->mDC = nullptr;
        environment->mBitmap = nullptr;
        if (result == noErr)
            result = memFullErr;
    }
    return result;
}

namespace {

std::unordered_map<GWorldPtr, uint8_t*>& AdoptedBuffers()
{
    static auto* buffers = new std::unordered_map<GWorldPtr, uint8_t*>;
    return *buffers;
}

} // namespace

void AdoptOffscreenBuffer(GWorldPtr world, uint8_t* buffer)
{
    if (world != nullptr)
        AdoptedBuffers()[world] = buffer;
}

void DisposeOffscreen(GWorldPtr world)
{
    if (world == nullptr)
        return;
    DisposeGWorld(world);
    auto& buffers = AdoptedBuffers();
    const auto found = buffers.find(world);
    if (found != buffers.end()) {
        delete[] found->second;
        buffers.erase(found);
    }
}

TScreenEnvironment::TScreenEnvironment() = default;

TScreenEnvironment::~TScreenEnvironment()
{
    FreeRowTable();
    DisposeWorld();
}

void TScreenEnvironment::AllocateWorld(const Rect& bounds, const PixMap* templateMap)
{
    uint32_t format = 0;
    CTabHandle table = nullptr;
    if (templateMap != nullptr) {
        format = templateMap->pixelFormat != 0 ? templateMap->pixelFormat
                                               : uint32_t(templateMap->pixelSize);
        table = templateMap->pmTable;
    }
    const OSErr result = NewOffscreenWorld(&mWorld, format, bounds, table, nullptr, 0, this);
    if (result != noErr) {
        // A world without its device context is of no use here.
        DisposeOffscreen(mWorld);
        mWorld = nullptr;
        ThrowError(result);
    }
    if (mWorld == nullptr)
        ThrowError(err_NilPointer);
}

void TScreenEnvironment::MakeWorld(const Rect& bounds, Point origin, const PixMap* templateMap)
{
    StDrawingPortSaver saver;
    DisposeWorld();
    AllocateWorld(bounds, templateMap);
    mPixMap = GetGWorldPixMap(mWorld);
    // The full stride: the flags sit in the top bits.
    mRowBytes = int32_t(PixMapRowBytes(**mPixMap));
    UpdateDepthShift();
    // The top-left pixel gets the local coordinates (left - origin.h, top - origin.v); the port
    // rectangle and the pixel map's bounds move together.
    const int16_t dh = int16_t(-origin.h), dv = int16_t(-origin.v);
    auto move = [dh, dv](Rect& r) {
        r.left = int16_t(r.left + dh);
        r.right = int16_t(r.right + dh);
        r.top = int16_t(r.top + dv);
        r.bottom = int16_t(r.bottom + dv);
    };
    move(mWorld->portRect);
    move((*mPixMap)->bounds);
}

bool TScreenEnvironment::Configure(uint8_t kind, const Rect& bounds, Point origin,
                                   const PixMap* templateMap)
{
    mShadeTableValid = false;
    bool ok = true;
    if (kind == kOffscreen) {
        try {
            MakeWorld(bounds, origin, templateMap);
            mKind = kOffscreen;
            UpdateDepthShift();
        } catch (const LException&) {
            ok = false;
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    if (kind == kNoOffscreen || !ok) {
        DisposeWorld();
        mKind = kNoOffscreen;
    }
    return ok;
}

void TScreenEnvironment::DisposeWorld()
{
    if (mWorld == nullptr)
        return;
    if (mDC != nullptr) {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        // The drawing port takes its own pen and brush back when it leaves the context.
        if (port.GetDC() == mDC)
            port.SetPort(nullptr, nullptr);
        // What the port left selected in the context goes with it; stock objects stay.
        HGDIOBJ pen = SelectObject(mDC, GetStockObject(NULL_PEN));
        if (pen != nullptr && !IsStockObject(pen))
            port.DeleteReplacedPen(pen);
        HGDIOBJ brush = SelectObject(mDC, GetStockObject(NULL_BRUSH));
        if (brush != nullptr && !IsStockObject(brush))
            port.DeleteReplacedBrush(brush);
    }
    mDC = nullptr;
    mBitmap = nullptr;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    GrafPtr current = nullptr;
    port.GetQuickTimePort(&current);
    if (current == mWorld)
        port.SetQuickTimePort(nullptr);
    if (mPixMap != nullptr)
        UnlockPixels(mPixMap);
    DisposeOffscreen(mWorld);
    mWorld = nullptr;
    mPixMap = nullptr;
    mPixelBase = nullptr;
    mDrawing = false;
    FreeRowTable();
}

void TScreenEnvironment::UpdateDepthShift()
{
    if (mPixMap == nullptr || *mPixMap == nullptr)
        return;
    switch ((*mPixMap)->pixelSize) {
    case 8: mDepthShift = 0; break;
    case 16: mDepthShift = 1; break;
    case 32: mDepthShift = 2; break;
    default: break;
    }
}

void TScreenEnvironment::LockForDrawing()
{
    if (mKind != kOffscreen || mPixMap == nullptr)
        return;
    LockPixels(mPixMap);
    mPixelBase = reinterpret_cast<uint8_t*>(GetPixBaseAddr(mPixMap));
    // The framework focuses the world as it focuses a window (SetOrigin moves the port rectangle
    // to the pane's local coordinates). The pixel map's bounds follow the port rectangle, so that
    // the pixel access, the raster and the media layer's drawing put a local point on one pixel.
    if (mWorld != nullptr) {
        Rect& bounds = (*mPixMap)->bounds;
        const Rect& port = mWorld->portRect;
        const int32_t dv = int32_t(port.top) - bounds.top;
        const int32_t dh = int32_t(port.left) - bounds.left;
        if (dv != 0 || dh != 0) {
            bounds.top = int16_t(bounds.top + dv);
            bounds.bottom = int16_t(bounds.bottom + dv);
            bounds.left = int16_t(bounds.left + dh);
            bounds.right = int16_t(bounds.right + dh);
        }
    }
    mLeft = (*mPixMap)->bounds.left;
    mTop = (*mPixMap)->bounds.top;
    UpdateDepthShift();
    mRowBytes = int32_t(PixMapRowBytes(**mPixMap));
    const int64_t bytes =
        (int64_t((*mPixMap)->bounds.bottom) - (*mPixMap)->bounds.top) * mRowBytes;
    mImageBytes = bytes > 0 ? uint32_t(bytes) : 0;
}

void TScreenEnvironment::BeginDraw()
{
    if (mKind != kOffscreen)
        return;
    LockForDrawing();
    mDrawing = true;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetQuickTimeGWorld(mWorld, nullptr);
    LView::ForgetFocus(nullptr);
    port.SetPort(nullptr, mDC);
}

void TScreenEnvironment::EndDraw()
{
    mDrawing = false;
    FreeRowTable();
    if (mKind == kOffscreen && mPixMap != nullptr) {
        UnlockPixels(mPixMap);
        mPixelBase = nullptr;
    }
}

Ptr TScreenEnvironment::GetPixelBase()
{
    if (mPixelBase != nullptr)
        return reinterpret_cast<Ptr>(mPixelBase);
    if (mPixMap == nullptr)
        return nullptr;
    LockForDrawing();
    if (mPixelBase == nullptr) {
        LockPixels(mPixMap);
        mPixelBase = reinterpret_cast<uint8_t*>(GetPixBaseAddr(mPixMap));
    }
    return reinterpret_cast<Ptr>(mPixelBase);
}

void TScreenEnvironment::BuildRowTable()
{
    if (mKind != kOffscreen)
        return;
    LockForDrawing();
    if (mRowBytes <= 0 || mPixelBase == nullptr)
        return;
    const uint32_t rows = mImageBytes / uint32_t(mRowBytes);
    if (mRowTable != nullptr &&
        !(mRowTable[0] == mPixelBase && mRowTable[1] == mPixelBase + mRowBytes && mRowCount == rows))
        FreeRowTable();
    if (mRowTable != nullptr)
        return;
    try {
        mRowTableBlock.assign(size_t(rows) + 3, nullptr);
    } catch (const std::bad_alloc&) {
        ThrowError(err_AssertFailed);
    }
    mRowCount = rows;
    mRowTable = mRowTableBlock.data() + 1;
    mRowTable[-1] = mPixelBase;
    mRowTable[0] = mPixelBase;
    for (uint32_t y = 1; y <= rows; ++y)
        mRowTable[y] = mRowTable[y - 1] + mRowBytes;
    mRowTable[rows + 1] = mRowTable[rows];
}

void TScreenEnvironment::FreeRowTable()
{
    mRowTable = nullptr;
    mRowCount = 0;
    mRowTableBlock.clear();
    mRowTableBlock.shrink_to_fit();
}

uint32_t TScreenEnvironment::GetPixelFormat() const
{
    if (mPixMap == nullptr || *mPixMap == nullptr)
        return kBGRAPixelFormat;
    const uint32_t format = (*mPixMap)->pixelFormat;
    // Every 32-bit world of the media layer keeps bytes B, G, R, A.
    return format == k32ARGBPixelFormat ? kBGRAPixelFormat : format;
}

uint32_t TScreenEnvironment::GetDepth() const
{
    if (mPixMap == nullptr || *mPixMap == nullptr)
        return 32;
    return 8u << mDepthShift;
}

uint32_t TScreenEnvironment::ColourToPixel(const RGBColor& colour) const
{
    if (mPixMap == nullptr || *mPixMap == nullptr)
        return ColourToPixel32(colour);
    switch (GetPixelFormat()) {
    case kIndexed8PixelFormat: return uint32_t(ColorTableIndex((*mPixMap)->pmTable, colour));
    case kL555PixelFormat: return ColourToPixel555(colour);
    case kL565PixelFormat: return ColourToPixel565(colour);
    case kBGRAPixelFormat: return ColourToPixel32(colour);
    default: return 0;
    }
}

int64_t TScreenEnvironment::PixelOffset(int32_t x, int32_t y) const
{
    // 64-bit offsets: wide worlds (a print-size sky) address their last columns right.
    const int64_t offset =
        (int64_t(y) - mTop) * mRowBytes + ((int64_t(x) - mLeft) << mDepthShift);
    const int64_t last = int64_t(mImageBytes) - (int64_t(1) << mDepthShift);
    return offset >= 0 && offset <= last ? offset : -1;
}

void TScreenEnvironment::SetPixel(int16_t x, int16_t y, uint32_t value)
{
    if (mKind != kOffscreen || mPixelBase == nullptr)
        return;
    const int64_t offset = PixelOffset(x, y);
    if (offset < 0)
        return;
    uint8_t* p = mPixelBase + offset;
    switch (mDepthShift) {
    case 0: *p = uint8_t(value); break;
    case 1: {
        const auto v = uint16_t(value);
        std::memcpy(p, &v, 2);
        break;
    }
    default: std::memcpy(p, &value, 4); break;
    }
}

void TScreenEnvironment::AddPixel(int16_t x, int16_t y, uint32_t value)
{
    if (mKind != kOffscreen || mPixelBase == nullptr)
        return;
    // A pixel outside the image is skipped, as SetPixel does (a star crossing the edge must not
    // light the first pixel).
    const int64_t offset = PixelOffset(x, y);
    if (offset < 0)
        return;
    uint8_t* p = mPixelBase + offset;
    switch (mDepthShift) {
    case 0: *p = uint8_t(value); break;
    case 1: {
        uint16_t old;
        std::memcpy(&old, p, 2);
        const uint32_t* masks = GetPixelFormat() == kL565PixelFormat ? k565Masks : k555Masks;
        const auto v = uint16_t(AddChannel(value, old, masks[0]) | AddChannel(value, old, masks[1]) |
                                AddChannel(value, old, masks[2]));
        std::memcpy(p, &v, 2);
        break;
    }
    default: {
        uint32_t old;
        std::memcpy(&old, p, 4);
        const uint32_t v = AddChannel(value, old, k32Masks[0]) | AddChannel(value, old, k32Masks[1]) |
                           AddChannel(value, old, k32Masks[2]);
        std::memcpy(p, &v, 4);
        break;
    }
    }
}

uint32_t TScreenEnvironment::GetPixel(int16_t x, int16_t y, uint8_t** outAddress)
{
    if (mKind != kOffscreen || mPixelBase == nullptr)
        return 0;
    int64_t offset = PixelOffset(x, y);
    if (offset < 0)
        offset = 0;
    uint8_t* p = mPixelBase + offset;
    if (outAddress != nullptr)
        *outAddress = p;
    switch (mDepthShift) {
    case 1: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    case 2: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
    default: return *p;
    }
}

void TScreenEnvironment::GetPixelColour(int16_t x, int16_t y, RGBColor& outColour)
{
    const uint32_t v = GetPixel(x, y, nullptr);
    switch (GetPixelFormat()) {
    case kIndexed8PixelFormat: {
        const CTabHandle table =
            mPixMap != nullptr && *mPixMap != nullptr ? (*mPixMap)->pmTable : nullptr;
        if (table != nullptr && int32_t(v) <= (*table)->ctSize)
            outColour = (*table)->ctTable[v].rgb;
        else
            Index2Color(int32_t(v), &outColour);
        break;
    }
    case kL555PixelFormat:
        outColour = RGBColor{uint16_t((v & 0x7C00) << 1), uint16_t((v & 0x03E0) << 6),
                             uint16_t((v & 0x001F) << 11)};
        break;
    case kL565PixelFormat:
        outColour = RGBColor{uint16_t(v & 0xF800), uint16_t((v & 0x07E0) << 5),
                             uint16_t((v & 0x001F) << 11)};
        break;
    case kBGRAPixelFormat:
        outColour = RGBColor{uint16_t((v & 0xFF0000) >> 8), uint16_t(v & 0xFF00),
                             uint16_t((v & 0xFF) << 8)};
        break;
    default: outColour = RGBColor{}; break;
    }
}

void TScreenEnvironment::ReadOpaquePixels(int32_t width, int32_t height, uint32_t* outPixels)
{
    if (width <= 0 || height <= 0 || outPixels == nullptr)
        return;
    // Local coordinates are 16-bit: beyond them GetPixelColour's coordinates wrap, and only the
    // pixel-by-pixel path gives the same answer.
    const bool whole32BitRows = mKind == kOffscreen && mPixelBase != nullptr && mDepthShift == 2 &&
                                GetPixelFormat() == kBGRAPixelFormat && width <= 32768 && height <= 32768;
    for (int32_t v = 0; v < height; ++v) {
        uint32_t* out = outPixels + size_t(v) * size_t(width);
        if (whole32BitRows) {
            // The row lies in the image from its first pixel to its last: one run of memory.
            const int64_t first = PixelOffset(0, v);
            const int64_t last = PixelOffset(width - 1, v);
            if (first >= 0 && last >= 0) {
                const uint8_t* from = mPixelBase + first;
                for (int32_t h = 0; h < width; ++h) {
                    uint32_t value;
                    std::memcpy(&value, from + size_t(h) * 4, 4);
                    out[h] = 0xFF000000u | (value & 0x00FFFFFFu);
                }
                continue;
            }
        }
        for (int32_t h = 0; h < width; ++h) {
            RGBColor colour;
            GetPixelColour(int16_t(h), int16_t(v), colour);
            out[h] = 0xFF000000u | (uint32_t(colour.red >> 8) << 16) | (uint32_t(colour.green >> 8) << 8) |
                     uint32_t(colour.blue >> 8);
        }
    }
}

void TScreenEnvironment::SubtractColour(RGBColor colour)
{
    if (mKind != kOffscreen || mPixelBase == nullptr)
        return;
    if (mDepthShift == 1) {
        auto lower = [](uint16_t c) { return c > 0x800 ? uint16_t(c - 0x800) : uint16_t(0); };
        const RGBColor lowered{lower(colour.red), lower(colour.green), lower(colour.blue)};
        const uint32_t p = ColourToPixel(lowered);
        const uint32_t* masks = GetPixelFormat() == kL565PixelFormat ? k565Masks : k555Masks;
        for (uint32_t i = 0; i < mImageBytes / 2; ++i) {
            uint16_t old;
            std::memcpy(&old, mPixelBase + 2 * size_t(i), 2);
            const auto v = uint16_t(SubtractChannel(old, p, masks[0]) |
                                    SubtractChannel(old, p, masks[1]) |
                                    SubtractChannel(old, p, masks[2]));
            std::memcpy(mPixelBase + 2 * size_t(i), &v, 2);
        }
    } else if (mDepthShift == 2) {
        const uint32_t p = ColourToPixel(colour);
        for (uint32_t i = 0; i < mImageBytes / 4; ++i) {
            uint32_t old;
            std::memcpy(&old, mPixelBase + 4 * size_t(i), 4);
            const uint32_t v = SubtractChannel(old, p, k32Masks[0]) |
                               SubtractChannel(old, p, k32Masks[1]) |
                               SubtractChannel(old, p, k32Masks[2]);
            std::memcpy(mPixelBase + 4 * size_t(i), &v, 4);
        }
    }
}

void TScreenEnvironment::FillBlack()
{
    if (mWorld == nullptr)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(mWorld);
    RGBColor black{0, 0, 0};
    RGBForeColor(&black);
    PenPat(&qd.black);
    const Rect bounds = mWorld->portRect;
    PaintRect(&bounds);
    SetPort(saved);
}

void TScreenEnvironment::BlitToPort(const Point* offset)
{
    if (mKind != kOffscreen || mWorld == nullptr || mDC == nullptr)
        return;
    StColourSaver colours;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    HDC target = port.GetDC();
    if (target == nullptr)
        return;
    Rect bounds = mWorld->portRect;
    if (offset != nullptr) {
        bounds.top = int16_t(bounds.top - offset->v);
        bounds.bottom = int16_t(bounds.bottom - offset->v);
        bounds.left = int16_t(bounds.left - offset->h);
        bounds.right = int16_t(bounds.right - offset->h);
    }
    GrafPtr current = port.CurrentQuickTimePort();
    const int32_t portLeft = current != nullptr ? current->portRect.left : 0;
    const int32_t portTop = current != nullptr ? current->portRect.top : 0;
    BitBlt(target, bounds.left - portLeft, bounds.top - portTop, int32_t(bounds.right) - bounds.left,
           int32_t(bounds.bottom) - bounds.top, mDC, 0, 0, SRCCOPY);
}

HBITMAP TScreenEnvironment::MakeDeviceBitmap() const
{
    if (mBitmap == nullptr || mDC == nullptr)
        return nullptr;
    DIBSECTION section{};
    if (GetObjectA(mBitmap, int(sizeof section), &section) == 0)
        return nullptr;
    const int width = section.dsBm.bmWidth;
    const int height = section.dsBm.bmHeight < 0 ? -section.dsBm.bmHeight : section.dsBm.bmHeight;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    if (bitmap != nullptr) {
        // Through GDI, which reads every depth (and 8-bit worlds through their colour table).
        HDC copy = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, width, height, mDC, 0, 0, SRCCOPY);
        SelectObject(copy, old);
        DeleteDC(copy);
    }
    ReleaseDC(nullptr, screen);
    return bitmap;
}

void TScreenEnvironment::CopyToClipboard()
{
    if (mWorld == nullptr)
        return;
    HBITMAP bitmap = MakeDeviceBitmap();
    if (bitmap == nullptr)
        return;
    if (sClipboardWriter == nullptr || !sClipboardWriter(bitmap)) {
        DeleteObject(bitmap);
        SysBeep(1);
    }
}

PicHandle TScreenEnvironment::MakePicture()
{
    if (mWorld == nullptr)
        return nullptr;
    const bool began = !mDrawing;
    if (began)
        BeginDraw();
    // Pictures of worlds do not exist yet: there is nothing to record.
    PicHandle picture = nullptr;
    if (began)
        EndDraw();
    return picture;
}

int16_t TScreenEnvironment::AddFrameToMovie(void* /*media*/, const Rect& /*rect*/, int32_t /*duration*/)
{
    // Without the application's movie compressor there is nothing to add: the result is 0.
    return 0;
}
