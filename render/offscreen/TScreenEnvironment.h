#pragma once
// The program's off-screen drawing environment: a media-layer world (pixels in memory with their
// colour table) and the device context and bitmap through which GDI draws into the same pixels.
// The sky without OpenGL, textures without OpenGL, the planet mapper and the off-screen panes
// compose their images in one.
//
// Coordinates are the world's local coordinates (its bounds moved by the origin given to
// Configure). Pixel operations work on locked pixels only: after BeginDraw, BuildRowTable or
// GetPixelBase, until EndDraw.

#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

struct BITMAPINFO;
struct TStarShadeTable;
class TGLColour;

// A Windows bitmap header for the format: 40 bytes of header and 3 masks (direct formats) or 256
// colour entries (indexed ones; their colours come from the palette hook). `outSize` receives the
// block's size (56 or 1068). The caller frees the block with delete[] on the byte pointer.
BITMAPINFO* NewBitmapInfoForFormat(const Rect& bounds, uint32_t format, uint32_t& outSize);

// The application palette's colours for 8-bit bitmap headers: fills up to 256 entries
// {blue, green, red, 0} and answers how many it filled. Without a hook (no palette) there are 0.
using AppPaletteEntriesHook = uint32_t (*)(uint8_t (*outEntries)[4], uint32_t capacity);
void SetAppPaletteEntriesHook(AppPaletteEntriesHook hook);

// Puts a bitmap on the clipboard as CF_BITMAP, which then owns it; false when the clipboard
// cannot be opened (the caller keeps the bitmap). Installed by the layer that owns the
// clipboard; without one, nothing can be put there.
using ClipboardBitmapWriter = bool (*)(HBITMAP bitmap);
void SetClipboardBitmapWriter(ClipboardBitmapWriter writer);

class TScreenEnvironment;

// Makes a world of the (normalised) format. With an environment, its device context and bitmap
// become the world's; a world without either gives -108 and leaves both null.
OSErr NewOffscreenWorld(GWorldPtr* outWorld, uint32_t format, const Rect& bounds,
                        CTabHandle colourTable, GDHandle device, GWorldFlags flags,
                        TScreenEnvironment* environment);
// Releases a world made by NewOffscreenWorld or over an adopted buffer, with that buffer (null
// does nothing).
void DisposeOffscreen(GWorldPtr world);
// The world's pixel buffer (allocated with new[]) is freed by DisposeOffscreen.
void AdoptOffscreenBuffer(GWorldPtr world, uint8_t* buffer);

class TScreenEnvironment {
public:
    TScreenEnvironment();
    virtual ~TScreenEnvironment();
    TScreenEnvironment(const TScreenEnvironment&) = delete;
    TScreenEnvironment& operator=(const TScreenEnvironment&) = delete;

    static constexpr uint8_t kNoOffscreen = 0;
    static constexpr uint8_t kOffscreen = 2;

    // Kind 2 makes a world of the bounds (the template's format and colour table, else the
    // screen's format) whose top-left pixel has local coordinates (bounds.left - origin.h,
    // bounds.top - origin.v); kind 0 releases the world. False only when kind 2 failed (the
    // environment is then of kind 0).
    bool Configure(uint8_t kind, const Rect& bounds, Point origin, const PixMap* templateMap);
    bool HasOffscreen() const { return mKind == kOffscreen; }
    uint8_t GetKind() const { return mKind; }
    bool IsDrawing() const { return mDrawing; }

    // Makes the world the current media-layer port and its device context the drawing port's,
    // pixels locked (kind 2). The caller saves and restores its own ports.
    void BeginDraw();
    // Frees the row table and unlocks the pixels.
    void EndDraw();
    Ptr GetPixelBase();
    // Locks the pixels and builds the row table: entry y (-1 .. rows + 1) is the start of row y,
    // clamped to the image (entries -1 and rows + 1 repeat their neighbours).
    void BuildRowTable();
    void FreeRowTable();
    uint8_t* const* GetRowTable() const { return mRowTable; }
    uint32_t GetRowCount() const { return mRowCount; }

    uint32_t GetPixelFormat() const;
    uint32_t GetDepth() const;
    int32_t GetRowBytes() const { return mRowBytes; }
    uint32_t GetImageBytes() const { return mImageBytes; }
    uint32_t ColourToPixel(const RGBColor& colour) const;

    // Pixels outside the image are skipped by SetPixel and AddPixel; GetPixel reads the first
    // pixel instead (and gives its address).
    void SetPixel(int16_t x, int16_t y, uint32_t value);
    void AddPixel(int16_t x, int16_t y, uint32_t value);
    uint32_t GetPixel(int16_t x, int16_t y, uint8_t** outAddress);
    void GetPixelColour(int16_t x, int16_t y, RGBColor& outColour);
    // The colours of the width x height pixels from local (0, 0), row by row, as opaque
    // 0xFFRRGGBB values: what GetPixelColour gives for each, with the top 8 bits of each channel.
    // 32-bit rows are copied whole; other formats go pixel by pixel.
    void ReadOpaquePixels(int32_t width, int32_t height, uint32_t* outPixels);
    // Darkens every pixel of the image memory by the colour (16 and 32 bits).
    void SubtractColour(RGBColor colour);
    void FillBlack();
    // Copies the image into the drawing port's device context (kind 2), moved up and left by
    // the offset when one is given.
    void BlitToPort(const Point* offset);
    // A device bitmap holding the image (the caller owns it); null without a bitmap.
    HBITMAP MakeDeviceBitmap() const;
    // Puts the image on the clipboard; beeps when the clipboard cannot be opened.
    void CopyToClipboard();
    // The image as a picture; null until pictures of worlds exist, and without a world.
    PicHandle MakePicture();
    // Adds the rectangle of the image to a movie as one sample; 0 while no movie compressor
    // exists (and unless the environment has a world). Never throws.
    int16_t AddFrameToMovie(void* media, const Rect& rect, int32_t duration);

    GWorldPtr GetWorld() const { return mWorld; }
    PixMapHandle GetPixMap() const { return mPixMap; }
    HDC GetDC() const { return mDC; }
    HBITMAP GetBitmap() const { return mBitmap; }
    int32_t GetLeft() const { return mLeft; }
    int32_t GetTop() const { return mTop; }

    // ---- Stars without OpenGL ----
    // Positions and sizes in 1/256 pixel of local coordinates (256c .. 256c + 256 is column c);
    // coverage in 1/65536 of a pixel. Drawn between BeginDraw and EndDraw, with a world.
    //
    // An anti-aliased star centred at (v, h): one square below 4 pixels, a rounded blob of 13
    // squares from 4 pixels on. White without a colour.
    void DrawStar(int32_t size, int32_t v, int32_t h, const TGLColour* colour);
    // The prepared star icon of the size class (407 up to class 7, 408 .. 410 for 8 .. 10, 411
    // from 11 and for negative classes) centred on the point (whole pixels), into the current
    // media-layer port. An icon that did not load is not drawn.
    void DrawStarIcon(Point centre, int32_t sizeClass);
    // The white pixel, the grey ramp of 25 levels and (8 bits) the level of each colour index.
    void BuildShadeTable();
    // One anti-aliased square: the area it covers of each pixel lights it. pixel 0: white star.
    void DrawCoverageSquare(int32_t size, int32_t v, int32_t h, uint32_t pixel);
    // Lights one pixel of a coloured star, and of a white one.
    void BlendPixel(int16_t x, int16_t y, int32_t coverage, uint32_t pixel);
    void ShadePixel(int16_t x, int16_t y, int32_t coverage);
    bool IsShadeTableValid() const { return mShadeTableValid; }
    void SetShadeTableValid(bool valid) { mShadeTableValid = valid; }

private:
    friend OSErr NewOffscreenWorld(GWorldPtr*, uint32_t, const Rect&, CTabHandle, GDHandle,
                                   GWorldFlags, TScreenEnvironment*);

    void MakeWorld(const Rect& bounds, Point origin, const PixMap* templateMap);
    void AllocateWorld(const Rect& bounds, const PixMap* templateMap);
    void DisposeWorld();
    void UpdateDepthShift();
    void LockForDrawing();
    // The pixel's byte offset, or -1 outside the image.
    int64_t PixelOffset(int32_t x, int32_t y) const;

    uint8_t** mRowTable = nullptr;
    uint32_t mRowCount = 0;
    std::vector<uint8_t*> mRowTableBlock;
    GWorldPtr mWorld = nullptr;
    PixMapHandle mPixMap = nullptr;
    int32_t mRowBytes = 0;
    int32_t mLeft = 0;
    int32_t mTop = 0;
    uint32_t mImageBytes = 0;
    uint8_t* mPixelBase = nullptr;
    int32_t mDepthShift = 2;
    uint8_t mKind = kNoOffscreen;
    bool mDrawing = false;
    bool mShadeTableValid = false;
    std::unique_ptr<TStarShadeTable> mShadeTable;
    HBITMAP mBitmap = nullptr;
    HDC mDC = nullptr;
};
