#pragma once
// Pictures from image files, DIBs, the clipboard and off-screen worlds; pictures as GDI bitmaps
// and as picture files in memory. A routine that takes a pointer to the caller's picture consumes
// it: the picture is released and the caller's handle set to null, whatever the result.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cstddef>

// The largest image the clipboard takes or gives.
constexpr size_t kMaxClipboardImageBytes = size_t(256) * 1024 * 1024;

// The image file as a new picture (the importer is chosen by the file's content); null when no
// importer takes it, without an alert.
PicHandle ReadPictureFile(const FSSpec* file);
// A new picture of the clipboard's CF_DIB image; null when the clipboard cannot be opened or has
// none.
PicHandle GetClipboardPicture();
// A new picture of a packed DIB in a global block. Every field is checked against the block's
// size; a DIB that fails a check (or a world that cannot be made) shows the alert of list 10150
// items 5 and 6 and gives null. A block that cannot be locked gives null without an alert.
PicHandle PictureFromDIB(HGLOBAL dib);
// Where a packed DIB's pixel rows begin, after every check of PictureFromDIB; false when the DIB
// is not one the program reads. outRowBytes is the stride of one row.
bool MeasurePackedDIB(const void* dib, size_t blockSize, size_t& outRowsOffset,
                      size_t& outRowBytes);
// A new GDI bitmap of the picture's frame size, upright (pixel (0, 0) of the picture is pixel
// (0, 0) of the bitmap); null for a null picture or when the bitmap cannot be made.
HBITMAP BitmapFromPicture(PicHandle* ioPicture);
// A new picture of the whole world; null for a null world.
PicHandle PictureFromOffscreen(GWorldPtr world);
// The bounds of the world's pixel map; all 0 for a null world.
void GetOffscreenBounds(GWorldPtr world, Rect* outBounds);
// Mirrors the world's rows top to bottom in place (a world whose scratch row cannot be had is
// left as it is).
void FlipOffscreenRows(GWorldPtr world);
// A new block holding the picture file: 512 zero bytes, then the picture byte for byte; null
// when none can be made.
Handle PictureToFileHandle(PicHandle* ioPicture);
// The picture recompressed as JPEG at quality 768; null when the recompression fails.
PicHandle RecompressPictureAsJPEG(PicHandle* ioPicture);
// Puts the image file on the clipboard as a bitmap (CF_BITMAP); a file that cannot be read or a
// clipboard that cannot be opened leaves the clipboard as it was.
void CopyImageFileToClipboard(const FSSpec* file);
