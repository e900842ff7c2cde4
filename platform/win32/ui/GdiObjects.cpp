// GDI objects: the handle table, stock objects, pens, brushes, bitmaps and DIB sections, system
// colours, and the pixel targets that drawing writes into.
#include "platform/win32/ui/GdiObjects.h"

#include "platform/win32/ui/GdiSurface.h"

#include <algorithm>
#include <cstring>
#include <malloc.h>
#include <mutex>
#include <unordered_set>

namespace win32::gdi {

namespace {

// Window images, bitmaps, worlds and frames are megabytes each and come and go with every dialog,
// picture and capture. The allocator would hand such blocks back to the system at each release
// and fault every page in again at the next use, which costs far more than filling or copying
// them. Blocks up to 32 MB therefore come from the heap, and up to 128 MB of freed heap is kept
// for the next image. Set when the program loads, before the first image.
[[maybe_unused]] const bool sImageMemoryKept = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    return true;
}();

// Never destroyed: DCs and objects may still be deleted by other objects' destructors at exit.
std::unordered_set<const void*>& LiveObjects()
{
    static auto* live = new std::unordered_set<const void*>;
    return *live;
}

// Bitmaps above this many bytes are refused (a bad size never takes the process down).
constexpr size_t kMaxBitmapBytes = size_t(1) << 30;
// Pens wider than this draw at this width (wider ones cover any screen many times over).
constexpr int kMaxPenWidth = 1024;

// The table is locked so that a worker thread may make and use its own bitmaps and DCs; the
// objects themselves belong to one thread at a time.
std::mutex& TableLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

void Free(Object* o)
{
    {
        std::lock_guard<std::mutex> hold(TableLock());
        LiveObjects().erase(o);
    }
    delete o;
}

template <class T> T* MakeStock(T* object)
{
    object->stock = true;
    Register(object);
    return object;
}

} // namespace

void Register(Object* object)
{
    std::lock_guard<std::mutex> hold(TableLock());
    LiveObjects().insert(object);
}

void Destroy(Object* object) { Free(object); }

Object* Find(const void* handle)
{
    if (handle == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(TableLock());
        if (LiveObjects().count(handle) == 0)
            return nullptr;
    }
    auto* o = static_cast<Object*>(const_cast<void*>(handle));
    return o->deletePending ? nullptr : o;
}

void Hold(Object* object)
{
    if (object && !object->stock)
        ++object->selections;
}

void Drop(Object* object)
{
    if (!object || object->stock)
        return;
    --object->selections;
    if (object->selections <= 0 && object->deletePending)
        Free(object);
}

void HoldState(const DCState& state)
{
    Hold(state.pen);
    Hold(state.brush);
    Hold(state.font);
    Hold(state.bitmap);
}

void DropState(const DCState& state)
{
    Drop(state.pen);
    Drop(state.brush);
    Drop(state.font);
    Drop(state.bitmap);
}

PenObject* StockPen(int index)
{
    static PenObject* white = [] {
        auto* p = new PenObject;
        p->colour = RGB(255, 255, 255);
        return MakeStock(p);
    }();
    static PenObject* black = MakeStock(new PenObject);
    static PenObject* none = [] {
        auto* p = new PenObject;
        p->style = PS_NULL;
        return MakeStock(p);
    }();
    static PenObject* dcPen = MakeStock(new PenObject);
    switch (index) {
    case WHITE_PEN: return white;
    case BLACK_PEN: return black;
    case NULL_PEN: return none;
    case DC_PEN: return dcPen;
    default: return nullptr;
    }
}

BrushObject* StockBrush(int index)
{
    auto solid = [](COLORREF c) {
        auto* b = new BrushObject;
        b->colour = c;
        return MakeStock(b);
    };
    static BrushObject* brushes[] = {
        solid(RGB(255, 255, 255)), solid(RGB(192, 192, 192)), solid(RGB(128, 128, 128)),
        solid(RGB(64, 64, 64)),    solid(RGB(0, 0, 0)),
        [] {
            auto* b = new BrushObject;
            b->style = BS_NULL;
            return MakeStock(b);
        }(),
    };
    static BrushObject* dcBrush = solid(RGB(255, 255, 255));
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return brushes[index];
    return index == DC_BRUSH ? dcBrush : nullptr;
}

FontObject* StockFont(int index)
{
    auto make = [](const char* face, LONG height, LONG weight, BYTE pitch) {
        auto* f = new FontObject;
        f->logFont.lfHeight = height;
        f->logFont.lfWeight = weight;
        f->logFont.lfPitchAndFamily = pitch;
        std::strncpy(f->logFont.lfFaceName, face, LF_FACESIZE - 1);
        return MakeStock(f);
    };
    static FontObject* system = make("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS);
    static FontObject* fixed = make("Courier New", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN);
    static FontObject* ansiVar = make("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    static FontObject* gui = make("MS Shell Dlg", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS);
    switch (index) {
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return system;
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return fixed;
    case ANSI_VAR_FONT: return ansiVar;
    case DEFAULT_GUI_FONT: return gui;
    default: return nullptr;
    }
}

BitmapObject* StockBitmap()
{
    static BitmapObject* bitmap = [] {
        auto* b = new BitmapObject;
        b->storage.assign(2, 0);
        b->bits = b->storage.data();
        return MakeStock(b);
    }();
    return bitmap;
}

void InitState(DCState& state)
{
    state = DCState{};
    state.pen = StockPen(BLACK_PEN);
    state.brush = StockBrush(WHITE_BRUSH);
    state.font = StockFont(SYSTEM_FONT);
    state.bitmap = nullptr;
}

COLORREF ResolveColour(COLORREF colour)
{
    // The default palette's first sixteen entries, for PALETTEINDEX colours.
    static const COLORREF kPalette[16] = {
        RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
        RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
        RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    if ((colour >> 24) == 0x01)
        return kPalette[(colour & 0xFFFF) % 16];
    return colour & 0x00FFFFFF;
}

// ---- Targets ----

namespace {

// A 5- or 6-bit field widened to 8 bits by repeating its top bits.
uint32_t Widen(uint32_t field, int bits) { return (field << (8 - bits)) | (field >> (2 * bits - 8)); }

} // namespace

uint32_t Expand16(uint16_t pixel, bool is565)
{
    if (is565)
        return Widen((pixel >> 11) & 31, 5) << 16 | Widen((pixel >> 5) & 63, 6) << 8 |
               Widen(pixel & 31, 5);
    return Widen((pixel >> 10) & 31, 5) << 16 | Widen((pixel >> 5) & 31, 5) << 8 |
           Widen(pixel & 31, 5);
}

uint16_t Pack16(uint32_t rgb, bool is565, uint16_t old)
{
    const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    if (is565)
        return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    // The top bit of a 555 pixel is not colour: it stays as it was.
    return uint16_t((old & 0x8000) | (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
}

bool Target::Is565() const { return bitmap != nullptr && bitmap->bitfields[1] == 0x07E0; }

uint32_t Target::Get(int x, int y) const
{
    const uint8_t* row = Row(y);
    switch (bitsPerPixel) {
    case 32: {
        uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v & 0x00FFFFFF;
    }
    case 24: {
        const uint8_t* p = row + 3 * x;
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
    case 16: {
        uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return Expand16(v, Is565());
    }
    case 8: return row[x];
    default: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
    }
}

void Target::Put(int x, int y, uint32_t value) const
{
    uint8_t* row = Row(y);
    switch (bitsPerPixel) {
    case 32: {
        uint32_t old;
        std::memcpy(&old, row + 4 * x, 4);
        const uint32_t v = (value & 0x00FFFFFF) | (old & 0xFF000000) | fixedBits;
        std::memcpy(row + 4 * x, &v, 4);
        break;
    }
    case 24: {
        uint8_t* p = row + 3 * x;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        break;
    }
    case 16: {
        uint16_t old;
        std::memcpy(&old, row + 2 * x, 2);
        const uint16_t v = Pack16(value, Is565(), old);
        std::memcpy(row + 2 * x, &v, 2);
        break;
    }
    case 8: row[x] = uint8_t(value); break;
    default: {
        const uint8_t bit = uint8_t(0x80 >> (x & 7));
        if (value & 1)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= uint8_t(~bit);
    }
    }
}

uint32_t Target::Get32(int x, int y) const
{
    if (bitsPerPixel != 32)
        return Get(x, y);
    uint32_t v;
    std::memcpy(&v, Row(y) + 4 * x, 4);
    return v;
}

void Target::Put32(int x, int y, uint32_t value) const
{
    if (bitsPerPixel != 32) {
        Put(x, y, value);
        return;
    }
    value |= fixedBits;
    std::memcpy(Row(y) + 4 * x, &value, 4);
}

uint32_t Target::FromColour(COLORREF colour) const
{
    colour = ResolveColour(colour);
    const uint32_t r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (bitsPerPixel == 1 && !(bitmap && bitmap->dibSection))
        return (r + g + b) >= 384 ? 1u : 0u;
    if (Indexed()) {
        // The nearest colour-table entry.
        if (!bitmap || bitmap->colours.empty())
            return 0;
        uint32_t best = 0;
        int bestDistance = INT32_MAX;
        for (size_t i = 0; i < bitmap->colours.size(); ++i) {
            const RGBQUAD& q = bitmap->colours[i];
            const int dr = int(r) - q.rgbRed, dg = int(g) - q.rgbGreen, db = int(b) - q.rgbBlue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = uint32_t(i);
                if (d == 0)
                    break;
            }
        }
        return best;
    }
    return (r << 16) | (g << 8) | b;
}

COLORREF Target::ToColour(uint32_t value) const
{
    if (bitsPerPixel == 1 && !(bitmap && bitmap->dibSection))
        return (value & 1) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    if (Indexed()) {
        if (!bitmap || value >= bitmap->colours.size())
            return RGB(0, 0, 0);
        const RGBQUAD& q = bitmap->colours[value];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return RGB(BYTE(value >> 16), BYTE(value >> 8), BYTE(value));
}

uint32_t DeviceColour(const Target& target, COLORREF colour) { return target.FromColour(colour); }

Target TargetOf(BitmapObject& bitmap)
{
    Target t;
    t.width = bitmap.width;
    t.height = bitmap.height;
    t.bitsPerPixel = bitmap.bitsPerPixel;
    t.bitmap = &bitmap;
    if (bitmap.topDown) {
        t.row0 = bitmap.bits;
        t.stride = bitmap.bytesPerLine;
    } else {
        t.row0 = bitmap.bits + ptrdiff_t(bitmap.height - 1) * bitmap.bytesPerLine;
        t.stride = -ptrdiff_t(bitmap.bytesPerLine);
    }
    return t;
}

Target TargetOf(DCObject& dc)
{
    if (dc.surface) {
        Target t;
        t.width = dc.surface->Width();
        t.height = dc.surface->Height();
        t.bitsPerPixel = 32;
        t.row0 = dc.surface->Bits();
        t.stride = dc.surface->BytesPerLine();
        t.fixedBits = 0xFF000000;
        return t;
    }
    if (dc.state.bitmap)
        return TargetOf(*dc.state.bitmap);
    return Target{};
}

uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest, uint32_t mask)
{
    const unsigned t = unsigned(rop2 - 1) & 15u;
    uint32_t r = 0;
    if (t & 8)
        r |= pen & dest;
    if (t & 4)
        r |= pen & ~dest;
    if (t & 2)
        r |= ~pen & dest;
    if (t & 1)
        r |= ~pen & ~dest;
    return r & mask;
}

uint32_t Paint::At(int x, int y) const
{
    if (solid)
        return value;
    const int w = brush->patternWidth, h = brush->patternHeight;
    int px = (x - originX) % w, py = (y - originY) % h;
    if (px < 0)
        px += w;
    if (py < 0)
        py += h;
    const uint32_t v = brush->pattern[size_t(py) * w + px];
    if (brush->patternMono)
        return v ? monoOne : monoZero;
    return indexed ? indexed->FromColour(RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v))) : v;
}

} // namespace win32::gdi

using namespace win32::gdi;

// ---- Object calls ----

HGDIOBJ GetStockObject(int index)
{
    if (Object* p = StockPen(index))
        return p;
    if (Object* b = StockBrush(index))
        return b;
    if (Object* f = StockFont(index))
        return f;
    if (index == DEFAULT_PALETTE) {
        static PaletteObject* palette = [] {
            auto* p = new PaletteObject;
            p->stock = true;
            Register(p);
            return p;
        }();
        return palette;
    }
    return nullptr;
}

DWORD GetObjectType(HGDIOBJ object)
{
    Object* o = Find(object);
    if (!o)
        return 0;
    switch (o->kind) {
    case Kind::Pen: return OBJ_PEN;
    case Kind::Brush: return OBJ_BRUSH;
    case Kind::Font: return OBJ_FONT;
    case Kind::Bitmap: return OBJ_BITMAP;
    case Kind::Region: return OBJ_REGION;
    case Kind::Palette: return OBJ_PAL;
    case Kind::DC: return static_cast<DCObject*>(o)->memory ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
}

BOOL DeleteObject(HGDIOBJ object)
{
    Object* o = Find(object);
    if (!o || o->kind == Kind::DC)
        return FALSE;
    if (o->stock)
        return TRUE;
    if (o->kind == Kind::Bitmap && static_cast<BitmapObject*>(o)->selectedInto)
        return FALSE; // a bitmap selected into a memory DC stays until it is selected out
    if (o->selections > 0) {
        o->deletePending = true; // freed when the last DC lets go of it
        return TRUE;
    }
    Free(o);
    return TRUE;
}

int GetObjectA(HGDIOBJ object, int bufferSize, LPVOID buffer)
{
    Object* o = Find(object);
    if (!o || bufferSize < 0)
        return 0;
    auto give = [&](const void* data, int size) {
        if (!buffer)
            return size;
        if (bufferSize < size)
            return 0;
        std::memcpy(buffer, data, size_t(size));
        return size;
    };
    switch (o->kind) {
    case Kind::Pen: {
        auto* p = static_cast<PenObject*>(o);
        LOGPEN lp{UINT(p->style), {p->width, 0}, p->colour};
        return give(&lp, sizeof lp);
    }
    case Kind::Brush: {
        auto* b = static_cast<BrushObject*>(o);
        LOGBRUSH lb{b->style, b->colour, 0};
        return give(&lb, sizeof lb);
    }
    case Kind::Font: {
        auto* f = static_cast<FontObject*>(o);
        if (buffer && bufferSize < int(sizeof(LOGFONTA))) {
            std::memcpy(buffer, &f->logFont, size_t(bufferSize));
            return bufferSize;
        }
        return give(&f->logFont, sizeof(LOGFONTA));
    }
    case Kind::Bitmap: {
        auto* b = static_cast<BitmapObject*>(o);
        DIBSECTION ds{};
        ds.dsBm.bmType = 0;
        ds.dsBm.bmWidth = b->width;
        ds.dsBm.bmHeight = b->height;
        ds.dsBm.bmWidthBytes = b->bytesPerLine;
        ds.dsBm.bmPlanes = 1;
        ds.dsBm.bmBitsPixel = WORD(b->bitsPerPixel);
        ds.dsBm.bmBits = b->dibSection ? b->bits : nullptr;
        if (b->dibSection && (!buffer || bufferSize >= int(sizeof(DIBSECTION)))) {
            ds.dsBmih = b->header;
            ds.dsBmih.biSizeImage = DWORD(b->bytesPerLine) * DWORD(b->height);
            std::memcpy(ds.dsBitfields, b->bitfields, sizeof ds.dsBitfields);
            return give(&ds, sizeof ds);
        }
        return give(&ds.dsBm, sizeof(BITMAP));
    }
    case Kind::Palette: {
        WORD entries = 20;
        return give(&entries, sizeof entries);
    }
    default: return 0;
    }
}

HPEN CreatePen(int style, int width, COLORREF colour)
{
    style &= PS_STYLE_MASK;
    if (style > PS_INSIDEFRAME)
        style = PS_SOLID;
    auto* p = new PenObject;
    p->style = style;
    p->width = std::clamp(width, 0, kMaxPenWidth);
    p->colour = colour;
    Register(p);
    return reinterpret_cast<HPEN>(p);
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (!pen)
        return nullptr;
    return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    auto* b = new BrushObject;
    b->colour = colour;
    Register(b);
    return reinterpret_cast<HBRUSH>(b);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    BitmapObject* bm = FindBitmap(bitmap);
    if (!bm)
        return nullptr;
    auto* b = new BrushObject;
    b->style = BS_PATTERN;
    b->patternWidth = bm->width;
    b->patternHeight = bm->height;
    b->patternMono = bm->bitsPerPixel == 1 && !bm->dibSection;
    b->pattern.resize(size_t(bm->width) * bm->height);
    const Target t = TargetOf(*bm);
    for (int y = 0; y < bm->height; ++y)
        for (int x = 0; x < bm->width; ++x)
            b->pattern[size_t(y) * bm->width + x] = t.Get(x, y);
    if (!b->patternMono && t.Indexed()) {
        // An indexed DIB pattern keeps its own colours.
        for (uint32_t& v : b->pattern) {
            const COLORREF c = t.ToColour(v);
            v = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    b->patternUniform = std::all_of(b->pattern.begin(), b->pattern.end(),
                                    [&](uint32_t v) { return v == b->pattern.front(); });
    Register(b);
    return reinterpret_cast<HBRUSH>(b);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush)
{
    if (!brush)
        return nullptr;
    switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return reinterpret_cast<HBRUSH>(StockBrush(NULL_BRUSH));
    case BS_PATTERN: return CreatePatternBrush(reinterpret_cast<HBITMAP>(brush->lbHatch));
    default: return CreateSolidBrush(brush->lbColor);
    }
}

namespace {

BitmapObject* NewBitmap(int width, int height, int bpp, int alignBytes)
{
    if (width <= 0 || height <= 0 || (bpp != 1 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32))
        return nullptr;
    const size_t bitsPerRow = size_t(width) * size_t(bpp);
    const size_t align = size_t(alignBytes) * 8;
    const size_t bytesPerLine = (bitsPerRow + align - 1) / align * size_t(alignBytes);
    if (bytesPerLine > kMaxBitmapBytes / size_t(height))
        return nullptr;
    auto* b = new BitmapObject;
    b->width = width;
    b->height = height;
    b->bitsPerPixel = bpp;
    b->bytesPerLine = int(bytesPerLine);
    b->storage.assign(bytesPerLine * size_t(height), 0);
    b->bits = b->storage.data();
    return b;
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1)
        return nullptr;
    if (width == 0 || height == 0)
        return reinterpret_cast<HBITMAP>(StockBitmap());
    BitmapObject* b = NewBitmap(width, height, int(bitsPerPixel), 2);
    if (!b)
        return nullptr;
    if (bits)
        std::memcpy(b->bits, bits, b->storage.size());
    Register(b);
    return reinterpret_cast<HBITMAP>(b);
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    DCObject* d = FindDC(dc);
    if (!d || width < 0 || height < 0)
        return nullptr;
    if (width == 0 || height == 0)
        return reinterpret_cast<HBITMAP>(StockBitmap());
    // As on Win32, a memory DC that still holds its 1-bit default bitmap makes 1-bit bitmaps.
    const int bpp = (d->memory && d->state.bitmap && d->state.bitmap->bitsPerPixel == 1) ? 1 : 32;
    BitmapObject* b = NewBitmap(width, height, bpp, 4);
    if (!b)
        return nullptr;
    Register(b);
    return reinterpret_cast<HBITMAP>(b);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** outBits, HANDLE section,
                         DWORD)
{
    if (outBits)
        *outBits = nullptr;
    if (!info || section != nullptr || usage != DIB_RGB_COLORS)
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biHeight == 0 ||
        h.biHeight == INT32_MIN)
        return nullptr;
    const int bpp = h.biBitCount;
    const DWORD* masks = reinterpret_cast<const DWORD*>(info->bmiColors);
    if (h.biCompression == BI_BITFIELDS) {
        const bool masks32 = bpp == 32 && masks[0] == 0x00FF0000 && masks[1] == 0x0000FF00 &&
                             masks[2] == 0x000000FF;
        const bool masks555 = bpp == 16 && masks[0] == 0x7C00 && masks[1] == 0x03E0 &&
                              masks[2] == 0x001F;
        const bool masks565 = bpp == 16 && masks[0] == 0xF800 && masks[1] == 0x07E0 &&
                              masks[2] == 0x001F;
        if (!masks32 && !masks555 && !masks565)
            return nullptr;
    } else if (h.biCompression != BI_RGB) {
        return nullptr;
    }
    BitmapObject* b = NewBitmap(h.biWidth, h.biHeight < 0 ? -h.biHeight : h.biHeight, bpp, 4);
    if (!b)
        return nullptr;
    b->dibSection = true;
    b->topDown = h.biHeight < 0;
    b->header = h;
    b->header.biSize = sizeof(BITMAPINFOHEADER);
    if (h.biCompression == BI_BITFIELDS) {
        b->bitfields[0] = masks[0];
        b->bitfields[1] = masks[1];
        b->bitfields[2] = masks[2];
    } else if (bpp == 16) {
        // A plain 16-bit DIB is 555.
        b->bitfields[0] = 0x7C00;
        b->bitfields[1] = 0x03E0;
        b->bitfields[2] = 0x001F;
    }
    if (bpp <= 8) {
        const DWORD count = h.biClrUsed ? std::min<DWORD>(h.biClrUsed, 1u << bpp) : (1u << bpp);
        const RGBQUAD* table = info->bmiColors;
        b->colours.assign(table, table + count);
    }
    Register(b);
    if (outBits)
        *outBits = b->bits;
    return reinterpret_cast<HBITMAP>(b);
}

namespace {

// Reads pixel (x, row) of a packed DIB as 0x00RRGGBB (or the 1-bit index when `index`).
uint32_t DibPixel(const uint8_t* row, int x, int bpp, const RGBQUAD* colours, int colourCount)
{
    switch (bpp) {
    case 32: return uint32_t(row[4 * x]) | (uint32_t(row[4 * x + 1]) << 8) |
                    (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 3]) << 24);
    case 24: return uint32_t(row[3 * x]) | (uint32_t(row[3 * x + 1]) << 8) |
                    (uint32_t(row[3 * x + 2]) << 16);
    case 8:
    case 4:
    case 1: {
        int index;
        if (bpp == 8)
            index = row[x];
        else if (bpp == 4)
            index = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
        else
            index = (row[x >> 3] >> (7 - (x & 7))) & 1;
        if (index >= colourCount)
            return 0;
        const RGBQUAD& q = colours[index];
        return (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
    }
    default: return 0;
    }
}

} // namespace

int SetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, const void* bits,
              const BITMAPINFO* info, UINT usage)
{
    BitmapObject* b = FindBitmap(bitmap);
    if (!b || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bpp = h.biBitCount;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == INT32_MIN || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) ||
        (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return 0;
    const bool topDown = h.biHeight < 0;
    const LONG dibHeight = topDown ? -h.biHeight : h.biHeight;
    const size_t srcStride = (size_t(h.biWidth) * size_t(bpp) + 31) / 32 * 4;
    const int colourCount = bpp <= 8 ? (h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 1u << bpp))
                                                    : (1 << bpp))
                                     : 0;
    const RGBQUAD* colours = info->bmiColors;
    const Target t = TargetOf(*b);
    const int width = std::min<int>(h.biWidth, b->width);
    int copied = 0;
    for (UINT k = 0; k < scanLines; ++k) {
        const LONG scan = LONG(startScan) + LONG(k);
        if (scan >= dibHeight)
            break;
        // Scan lines count from the bottom for bottom-up DIBs, from the top for top-down ones.
        const LONG y = topDown ? scan : b->height - 1 - scan;
        const auto* row = static_cast<const uint8_t*>(bits) + size_t(k) * srcStride;
        if (y >= 0 && y < b->height) {
            for (int x = 0; x < width; ++x) {
                const uint32_t v = DibPixel(row, x, bpp, colours, colourCount);
                if (b->bitsPerPixel == 32 && bpp == 32)
                    t.Put32(x, y, v);
                else
                    t.Put(x, y, t.Indexed() ? t.FromColour(RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v)))
                                                    : v);
            }
        }
        ++copied;
    }
    return copied;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT startScan, UINT scanLines, void* bits, BITMAPINFO* info,
              UINT usage)
{
    BitmapObject* b = FindBitmap(bitmap);
    if (!b || !info || usage != DIB_RGB_COLORS)
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    if (!bits) {
        // Describe the bitmap.
        h.biWidth = b->width;
        h.biHeight = b->topDown && b->dibSection ? -b->height : b->height;
        h.biPlanes = 1;
        h.biBitCount = WORD(b->bitsPerPixel);
        h.biCompression = BI_RGB;
        h.biSizeImage = DWORD((size_t(b->width) * b->bitsPerPixel + 31) / 32 * 4 * b->height);
        return b->height;
    }
    const int bpp = h.biBitCount;
    if ((bpp != 24 && bpp != 32) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN)
        return 0;
    const bool topDown = h.biHeight < 0;
    const size_t stride = (size_t(h.biWidth) * size_t(bpp) + 31) / 32 * 4;
    const Target t = TargetOf(*b);
    int copied = 0;
    for (UINT k = 0; k < scanLines; ++k) {
        const LONG scan = LONG(startScan) + LONG(k);
        if (scan >= b->height)
            break;
        const LONG y = topDown ? scan : b->height - 1 - scan;
        auto* row = static_cast<uint8_t*>(bits) + size_t(k) * stride;
        for (int x = 0; x < h.biWidth; ++x) {
            uint32_t v = 0;
            if (x < b->width) {
                v = t.Get32(x, y);
                if (t.Indexed()) {
                    const COLORREF c = t.ToColour(v);
                    v = (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
                }
            }
            uint8_t* p = row + size_t(x) * (bpp / 8);
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v >> 16);
            if (bpp == 32)
                p[3] = uint8_t(v >> 24);
        }
        ++copied;
    }
    return copied;
}

// ---- System colours ----

DWORD GetSysColor(int index)
{
    static const COLORREF kColours[] = {
        RGB(212, 208, 200), // scroll bar
        RGB(58, 110, 165),  // desktop
        RGB(10, 36, 106),   // active caption
        RGB(128, 128, 128), // inactive caption
        RGB(212, 208, 200), // menu
        RGB(255, 255, 255), // window
        RGB(0, 0, 0),       // window frame
        RGB(0, 0, 0),       // menu text
        RGB(0, 0, 0),       // window text
        RGB(255, 255, 255), // caption text
        RGB(212, 208, 200), // active border
        RGB(212, 208, 200), // inactive border
        RGB(128, 128, 128), // application workspace
        RGB(10, 36, 106),   // highlight
        RGB(255, 255, 255), // highlight text
        RGB(212, 208, 200), // button face
        RGB(128, 128, 128), // button shadow
        RGB(128, 128, 128), // grey text
        RGB(0, 0, 0),       // button text
        RGB(212, 208, 200), // inactive caption text
        RGB(255, 255, 255), // button highlight
        RGB(64, 64, 64),    // 3-D dark shadow
        RGB(212, 208, 200), // 3-D light
        RGB(0, 0, 0),       // tooltip text
        RGB(255, 255, 225), // tooltip background
    };
    if (index < 0 || index >= int(std::size(kColours)))
        return 0;
    return kColours[index];
}

HBRUSH GetSysColorBrush(int index)
{
    static BrushObject* brushes[COLOR_INFOBK + 1] = {};
    if (index < 0 || index > COLOR_INFOBK)
        return nullptr;
    if (!brushes[index]) {
        auto* b = new BrushObject;
        b->colour = GetSysColor(index);
        b->sysColourIndex = index;
        b->stock = true;
        Register(b);
        brushes[index] = b;
    }
    return reinterpret_cast<HBRUSH>(brushes[index]);
}
