#pragma once
// The layer's GDI objects behind the handles: pens, brushes, fonts, bitmaps, regions and device
// contexts, the table of live handles, and the pixel target a DC draws into. Internal to
// platform/win32/ui.

#include "platform/win32/WinGdi.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace win32 {
class GdiSurface;
}

namespace win32::gdi {

// ---- Regions: y-x banded rectangle sets ----

struct Span {
    int x1; // first pixel
    int x2; // one past the last
    bool operator==(const Span&) const = default;
};

struct Band {
    int y1;
    int y2;
    std::vector<Span> spans; // sorted, disjoint, never touching, never empty
};

class Region {
public:
    Region() = default;
    static Region FromRect(int left, int top, int right, int bottom);
    static Region Combine(const Region& a, const Region& b, int mode);
    // A region from consecutive rows starting at `top`; each row's spans in any order, may overlap.
    static Region FromRows(int top, std::vector<std::vector<Span>>& rows);

    bool Empty() const { return mBands.empty(); }
    RECT Box() const;
    int Complexity() const; // NULLREGION, SIMPLEREGION or COMPLEXREGION
    bool Contains(int x, int y) const;
    bool Intersects(const RECT& rect) const;
    bool IsRect() const { return mBands.size() == 1 && mBands[0].spans.size() == 1; }
    void Offset(int dx, int dy);
    const std::vector<Band>& Bands() const { return mBands; }
    // The spans of row y, or nullptr when the row is empty.
    const std::vector<Span>* SpansAt(int y) const;
    bool operator==(const Region& other) const;

private:
    void AppendBand(int y1, int y2, std::vector<Span>&& spans);
    std::vector<Band> mBands;
};

// ---- Objects ----

enum class Kind { Pen, Brush, Font, Bitmap, Region, DC, Palette };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;
    int selections = 0;         // DC states (current and saved) holding this object
    bool deletePending = false; // DeleteObject came while selected: freed when deselected
};

struct PenObject : Object {
    PenObject() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF colour = 0;
};

struct BrushObject : Object {
    BrushObject() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF colour = 0;
    int sysColourIndex = -1; // a GetSysColorBrush brush follows its colour
    // A pattern brush keeps its own copy of the bitmap: values 0/1 for a monochrome pattern
    // (0 drawn in the text colour, 1 in the background colour), else 0x00RRGGBB.
    int patternWidth = 0;
    int patternHeight = 0;
    bool patternMono = false;
    bool patternUniform = false; // every pattern value the same: the brush paints as a solid one
    std::vector<uint32_t> pattern;
};

struct FontObject : Object {
    FontObject() : Object(Kind::Font) {}
    LOGFONTA logFont{};
    // Filled on first use by the text code.
    bool realised = false;
    QFont qfont;
    QRawFont raw;
    QString face;       // what GetTextFaceA answers
    bool symbolEncoding = false;
    TEXTMETRICA metrics{};
};

struct BitmapObject : Object {
    BitmapObject() : Object(Kind::Bitmap) {}
    int width = 1;
    int height = 1;
    int bitsPerPixel = 1;     // 1, 8, 16, 24 or 32
    int bytesPerLine = 2;     // positive; rows are word-aligned, DWORD-aligned for DIB sections
    bool topDown = true;      // bottom-up only for DIB sections with a positive height
    bool dibSection = false;
    uint8_t* bits = nullptr;  // storage.data() or the DIB section's own memory
    std::vector<uint8_t> storage;
    BITMAPINFOHEADER header{}; // DIB sections: the header they were made from
    DWORD bitfields[3] = {0, 0, 0};
    // Colour table of 1- and 8-bit DIB sections (1-bit bitmaps that are not DIB sections are
    // black and white).
    std::vector<RGBQUAD> colours{{0, 0, 0, 0}, {255, 255, 255, 0}};
    void* selectedInto = nullptr; // the memory DC it is selected into
};

struct RegionObject : Object {
    RegionObject() : Object(Kind::Region) {}
    Region region;
};

struct PaletteObject : Object {
    PaletteObject() : Object(Kind::Palette) {}
};

// The part of a DC that SaveDC keeps.
struct DCState {
    PenObject* pen = nullptr;
    BrushObject* brush = nullptr;
    FontObject* font = nullptr;
    BitmapObject* bitmap = nullptr; // memory DCs only
    COLORREF textColour = 0x00000000;
    COLORREF bkColour = 0x00FFFFFF;
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int mapMode = MM_TEXT;
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT position{0, 0};
    POINT brushOrigin{0, 0};
    std::optional<Region> clip; // DC coordinates; none = no clip region
};

struct DCObject : Object {
    DCObject() : Object(Kind::DC) {}
    ~DCObject() override;
    bool memory = false;
    GdiSurface* surface = nullptr; // surface DCs
    HWND owner = nullptr;
    POINT origin{0, 0};                // surface pixels of DC (0, 0)
    std::optional<Region> visible;     // surface coordinates
    std::optional<Region> paint;       // surface coordinates
    DCState state;
    std::vector<DCState> saved;
    // Clip in target coordinates, rebuilt when clipDirty or the target's size changed.
    bool clipDirty = true;
    Region effectiveClip;
    int clipForWidth = -1;
    int clipForHeight = -1;
};

// ---- The handle table ----

void Register(Object* object);
// Removes an object from the table and frees it.
void Destroy(Object* object);
// The live object behind a handle, or nullptr (unknown handle, wrong kind, deleted).
Object* Find(const void* handle);
template <class T> T* FindAs(const void* handle, Kind kind)
{
    Object* o = Find(handle);
    return (o != nullptr && o->kind == kind) ? static_cast<T*>(o) : nullptr;
}
inline DCObject* FindDC(HDC dc) { return FindAs<DCObject>(dc, Kind::DC); }
inline BitmapObject* FindBitmap(const void* h) { return FindAs<BitmapObject>(h, Kind::Bitmap); }
inline RegionObject* FindRegion(HRGN h) { return FindAs<RegionObject>(h, Kind::Region); }
inline BrushObject* FindBrush(HBRUSH h) { return FindAs<BrushObject>(h, Kind::Brush); }
inline FontObject* FindFont(HFONT h) { return FindAs<FontObject>(h, Kind::Font); }

// Takes and drops a DC state's hold on an object; dropping the last hold of an object whose
// deletion is pending frees it.
void Hold(Object* object);
void Drop(Object* object);
void HoldState(const DCState& state);
void DropState(const DCState& state);

PenObject* StockPen(int index);
BrushObject* StockBrush(int index);
FontObject* StockFont(int index);
BitmapObject* StockBitmap(); // the 1x1 monochrome bitmap of a new memory DC
void InitState(DCState& state);

// Resolves palette-relative and palette-index colours to plain RGB.
COLORREF ResolveColour(COLORREF colour);

// ---- Pixel targets ----

struct Target {
    uint8_t* row0 = nullptr; // top row
    ptrdiff_t stride = 0;    // bytes from a row to the one below (negative for bottom-up)
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    uint32_t fixedBits = 0;  // bits forced on in every written 32-bit pixel (0xFF000000 on surfaces)
    const BitmapObject* bitmap = nullptr;

    explicit operator bool() const { return row0 != nullptr; }
    uint8_t* Row(int y) const { return row0 + y * stride; }
    bool Indexed() const { return bitsPerPixel <= 8; }
    // 16-bit targets: 565 (by the bitmap's green mask) or 555.
    bool Is565() const;
    uint32_t Mask() const { return bitsPerPixel == 1 ? 1u : bitsPerPixel == 8 ? 0xFFu : 0x00FFFFFFu; }
    // Device values: 0x00RRGGBB, or colour-table indices on 1- and 8-bit targets.
    uint32_t Get(int x, int y) const;
    void Put(int x, int y, uint32_t value) const;
    uint32_t Get32(int x, int y) const;            // with the top byte of 32-bit pixels
    void Put32(int x, int y, uint32_t value) const; // whole pixel, top byte included
    uint32_t FromColour(COLORREF colour) const;     // nearest device value
    COLORREF ToColour(uint32_t value) const;
};

// 16-bit pixels to and from 0x00RRGGBB (Pack16 keeps the unused top bit of a 555 pixel).
uint32_t Expand16(uint16_t pixel, bool is565);
uint16_t Pack16(uint32_t rgb, bool is565, uint16_t old);

Target TargetOf(DCObject& dc);
Target TargetOf(BitmapObject& bitmap);
// The region drawing is confined to, in target coordinates.
const Region& ClipOf(DCObject& dc, const Target& target);
void InvalidateClip(DCObject& dc);

// The ROP2 of a pen value on a destination value, within `mask`.
uint32_t ApplyRop2(int rop2, uint32_t pen, uint32_t dest, uint32_t mask);

// ---- Drawing helpers shared by the shape and text code ----

// A fill source: a solid device value or a brush pattern relative to the brush origin.
struct Paint {
    bool solid = true;
    uint32_t value = 0;
    const BrushObject* brush = nullptr;
    uint32_t monoZero = 0; // device value of pattern bits 0 (text colour)
    uint32_t monoOne = 0;  // device value of pattern bits 1 (background colour)
    int originX = 0;       // target coordinates of pattern (0, 0)
    int originY = 0;
    const Target* indexed = nullptr; // colour patterns on an indexed target: mapped per pixel
    uint32_t At(int x, int y) const;
};

// Brush paint for a DC (false for a null brush).
bool BrushPaint(DCObject& dc, const Target& target, const BrushObject* brush, Paint& out);
// Fills [x1, x2) of row y through the clip with the ROP2.
void FillSpan(const Target& target, const Region& clip, int y, int x1, int x2, const Paint& paint,
              int rop2);
// Fills a region (target coordinates) through the clip.
void FillRegion(const Target& target, const Region& clip, const Region& area, const Paint& paint,
                int rop2);

// The text colour and background colour of a DC as device values of its target.
uint32_t DeviceColour(const Target& target, COLORREF colour);

} // namespace win32::gdi
