#pragma once
// The media layer's drawing: regions (over the Win32 layer's regions), off-screen worlds (a
// 32-bit DIB section selected into a memory DC, so that the media layer's drawing and GDI drawing
// share pixels), erasing, painting and polygons on a port, text on a port, font numbers, pixel
// copies, pictures and cursors. Drawing lands only on ports that have a device context (worlds);
// on other ports it changes the pen but shows nothing.

#include "platform/quicktime/QuickDraw.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// ---- Regions ----
RgnHandle NewRgn();
void DisposeRgn(RgnHandle region);
void CopyRgn(RgnHandle source, RgnHandle destination);
void RectRgn(RgnHandle region, const Rect* rect);
void SetRectRgn(RgnHandle region, int16_t left, int16_t top, int16_t right, int16_t bottom);
void SetEmptyRgn(RgnHandle region);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle destination);
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle destination);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle destination);
void OffsetRgn(RgnHandle region, int16_t dh, int16_t dv);
bool EmptyRgn(RgnHandle region);
bool PtInRgn(Point point, RgnHandle region);
// The bounding box (all 0 for an empty region).
void GetRegionBounds(RgnHandle region, Rect* outBounds);
// The Win32 layer's region inside (owned by the region; do not delete it).
HRGN GetRegionHRGN(RgnHandle region);

// ---- Clipping of the current port ----
void ClipRect(const Rect* rect);
// Copies the current port's clip into `region` (a wide-open clip gives a huge rectangle).
void GetClip(RgnHandle region);
void SetClip(RgnHandle region);

// ---- Off-screen worlds ----
using GWorldPtr = GrafPort*;
struct GDevice;
using GDHandle = GDevice**;
using GWorldFlags = uint32_t;
constexpr OSType k32ARGBPixelFormat = FourCC("ARGB");
constexpr OSType k32BGRAPixelFormat = FourCC("BGRA");
constexpr OSType k32RGBAPixelFormat = FourCC("RGBA");
constexpr OSType k16LE555PixelFormat = FourCC("L555");
constexpr OSType k16LE5551PixelFormat = FourCC("5551");
constexpr OSType k16LE565PixelFormat = FourCC("L565");
constexpr OSType k8IndexedPixelFormat = 8;
constexpr OSType k24BGRPixelFormat = FourCC("24BG"); // 24-bit, bytes B, G, R
// Worlds larger than this on either side, or of more than kMaxWorldPixels pixels, are refused.
constexpr int32_t kMaxWorldSide = 16384;
constexpr int64_t kMaxWorldPixels = 64LL * 1024 * 1024;

// A world of the rectangle (its top-left is the world's origin), white, over a DIB section in a
// memory DC. `depthOrFormat`: 8 makes an 8-bit world with a copy of `colourTable` (a CTabHandle;
// null gives the standard table of 256 colours); 16 and 'L555' a 16-bit 555 world, 'L565' a 565
// world; 'BGRA' a 32-bit world reporting 'BGRA'; every other value a 32-bit world reporting
// 'ARGB'. All 32-bit worlds keep bytes B, G, R, A (0xAARRGGBB words). Rows are padded to 4 bytes.
// paramErr for a null out or an empty rectangle, memFullErr (-108) beyond the size limits or
// when the pixels cannot be had.
OSErr NewGWorld(GWorldPtr* outWorld, uint32_t depthOrFormat, const Rect* bounds, void* colourTable,
                GDHandle device, GWorldFlags flags);
// A world over the caller's pixels (which it keeps owning and must outlive the world), with no
// device context: importers and the program's own pixel code draw into it, GDI drawing does not.
// Formats 'BGRA', 'ARGB', 'RGBA', 'L555', '5551' and 'L565' (others: paramErr); rowBytes must hold
// a row.
OSErr NewGWorldFromPtr(GWorldPtr* outWorld, OSType pixelFormat, const Rect* bounds,
                       CTabHandle colourTable, GDHandle device, GWorldFlags flags, Ptr buffer,
                       int32_t rowBytes);
// Frees the world; when it is current, the screen port becomes current.
void DisposeGWorld(GWorldPtr world);
void GetGWorld(CGrafPtr* outPort, GDHandle* outDevice);
void SetGWorld(CGrafPtr port, GDHandle device);
PixMapHandle GetGWorldPixMap(GWorldPtr world);
bool LockPixels(PixMapHandle map);
void UnlockPixels(PixMapHandle map);
// The memory DC a world draws through (null for a port that is not a world).
HDC GetGWorldDC(GWorldPtr world);
// True when the port is a world made by NewGWorld or NewGWorldFromPtr and not yet disposed.
bool IsGWorld(GrafPtr port);

// ---- Colour tables ----
// A new table of the colours (value i for entry i); null for no colours. Free with DisposeCTable.
CTabHandle NewColourTable(const RGBColor* colours, int32_t count);
void DisposeCTable(CTabHandle table);
// The standard table of 256 colours (a 6 x 6 x 6 cube, then 40 greys); owned by the layer.
CTabHandle GetStandardColourTable();
// The entry of `table` nearest to the colour (squared distance; the first of equals); the
// standard table's when `table` is null.
int32_t ColorTableIndex(CTabHandle table, const RGBColor& colour);
// Through the current port's colour table (an 8-bit world's, else the standard table).
int32_t Color2Index(const RGBColor* colour);
// The colour of an index (black beyond the table).
void Index2Color(int32_t index, RGBColor* outColour);

// ---- Painting on the current port (local coordinates) ----
// EraseRect fills with the background colour, PaintRect with the pen pattern in the foreground
// colour (0 bits in the background colour); both cover top..bottom-1 and left..right-1.
void EraseRect(const Rect* rect);
void PaintRect(const Rect* rect);
void FrameRect(const Rect* rect);
// A line from the pen to (h, v), both ends drawn, in the foreground colour; the pen moves there.
void LineTo(int16_t h, int16_t v);

// ---- Polygons ----
struct MacPolygon;
using PolyHandle = MacPolygon*;
// While a polygon is open, MoveTo and LineTo on the port record corners instead of drawing.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle polygon);
// Fills the polygon with the pen pattern (winding rule, no outline).
void PaintPoly(PolyHandle polygon);
void FramePoly(PolyHandle polygon);
// How many corners a polygon has (for tests and callers that check).
int32_t GetPolyPointCount(PolyHandle polygon);

// ---- Text on the current port ----
struct FontInfo {
    int16_t ascent;
    int16_t descent;
    int16_t widMax;
    int16_t leading;
};
// Font numbers are positions in the Win32 layer's list of font families (0: the first family,
// also a face that is not installed).
void GetFNum(ConstStr255Param name, int16_t* outNumber);
// Whether the family is installed (GetFNum answers 0 both for the first family and for none).
bool FontFamilyExists(ConstStr255Param name);
// The family's name at that number; empty when there is none.
void GetFontName(int16_t number, Str255 outName);
// Draws at the pen (the baseline's left end) in the port's font, size, face and foreground
// colour; the pen moves by the width.
void DrawString(ConstStr255Param text);
int16_t StringWidth(ConstStr255Param text);
int16_t TextWidth(const void* text, int16_t first, int16_t count);
void GetFontInfo(FontInfo* outInfo);

// ---- Pixel copies ----
// Copies between two 32-bit pixel maps: the source rectangle onto the destination rectangle
// (stretched when their sizes differ), both cut to their maps' bounds, only inside the mask
// region when one is given (destination coordinates). The mode is ignored (source copy).
void CopyBits(const PixMap* source, const PixMap* destination, const Rect* sourceRect,
              const Rect* destinationRect, int16_t mode, RgnHandle mask);

// ---- Pictures ----
// A picture is one opaque image with its frame (the program records only pixel copies):
//   bytes 0-1   low 16 bits of the byte count (not read)
//   bytes 2-9   frame: top, left, bottom, right, big-endian signed 16-bit
//   bytes 10-13 payload kind: 'raw ', 'PNGf' or 'JPEG'
//   bytes 14-   payload: 'raw ' rows top to bottom of B, G, R, X (X written 0xFF), no padding;
//               'PNGf' a PNG file, 'JPEG' a baseline JPEG file, both of the frame's size.
// A 'PICT' file is 512 zero bytes followed by a picture.
using PicHandle = Handle;
constexpr OSType kPictureKindRaw = FourCC("raw ");
constexpr OSType kPictureKindPNG = FourCC("PNGf");
constexpr OSType kPictureKindJPEG = FourCC("JPEG");
constexpr int32_t kPictureHeaderBytes = 14;
constexpr int32_t kPictureFileHeaderBytes = 512;
constexpr int32_t kMaxPictureSide = 32767;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 26;

// Checks a picture's form without decoding it: the byte count covers the header and payload, the
// kind is known, the frame has 1..32767 rows and columns and at most 2^26 pixels, a 'raw '
// payload has exactly 4 x width x height bytes. memFullErr (-108) for a frame too large, paramErr
// for anything else that is not a picture; outFrame and outKind may be null.
OSErr CheckPicture(PicHandle picture, Rect* outFrame, OSType* outKind);
// The same check over bytes in memory (a 'PICT' file's picture, a resource).
OSErr CheckPictureBytes(const void* bytes, size_t count, Rect* outFrame, OSType* outKind);
// A new 'raw ' picture of 0xXXRRGGBB pixels (rows rowBytes apart) with the frame
// (0, 0, height, width); null for bad arguments or memory that cannot be had.
PicHandle NewRawPicture(const uint32_t* pixels, int32_t width, int32_t height, int32_t rowBytes);
// A new picture holding an encoded payload ('PNGf' or 'JPEG') of an image of that size.
PicHandle NewEncodedPicture(OSType kind, const void* bytes, size_t count, int32_t width,
                            int32_t height);
// Decodes a picture into top-down 0xFFRRGGBB pixels (width x height, no padding). False, with
// nothing kept, for a picture that fails its checks or whose image is not of the frame's size.
bool DecodePicturePixels(PicHandle picture, int32_t& outWidth, int32_t& outHeight,
                         std::vector<uint32_t>& outPixels);
bool DecodePictureBytes(const void* bytes, size_t count, int32_t& outWidth, int32_t& outHeight,
                        std::vector<uint32_t>& outPixels);

// Recording: opens a picture over the frame on the current port. Until ClosePicture, every
// CopyBits onto the current port's pixel map is captured into the picture (at the destination
// rectangle's place in the frame; the rest stays white); nothing else is recorded. Null for a
// frame that fails the picture limits or when a picture is already open.
PicHandle OpenPicture(const Rect* frame);
void ClosePicture();
void KillPicture(PicHandle picture);
// The picture resource, or null (missing or not in the picture form).
PicHandle GetPicture(int16_t id);
// Draws the picture stretched into the rectangle of the current port (a world with a device
// context). A picture that fails its checks draws nothing.
void DrawPicture(PicHandle picture, const Rect* destination);
// The picture's frame as stored; all 0 when the picture fails its checks.
Rect GetPictureFrame(PicHandle picture);

// ---- Cursors ----
// A 'CURS' resource: the hot spot (v, h as big-endian int16) and the bytes of a PNG image.
struct Cursor;
using CursHandle = Cursor**;
// The cursor of that id, or null (missing, malformed, or larger than 256 x 256).
CursHandle GetCursor(int16_t id);
// Makes the cursor current through the Win32 layer; null does nothing.
void MacSetCursor(const Cursor* cursor);
// The Win32 layer's cursor made for it (null when none).
HCURSOR GetCursorHandle(const Cursor* cursor);

// ---- Images ----
// Decodes PNG bytes into top-down 0xAARRGGBB pixels; false for bytes that do not decode or an
// image past maxSide on either side. (Shared by pictures, cursors and the program's images.)
bool DecodePNGImage(const void* bytes, size_t count, int maxSide, int& outWidth, int& outHeight,
                    uint32_t*& outPixels);
void FreeDecodedImage(uint32_t* pixels);
