#pragma once
// Images into OpenGL textures: image files decoded into 32-bit BGRA worlds over the program's own
// memory, their pixels processed (mean colour removed, alpha from the colour, inverted) and
// uploaded, with or without mipmaps, as 2-D or rectangle textures.

#include "math/Points.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cstdint>

// The nearest power of two to the value, at most `cap` (a value exactly between two goes down).
int32_t RoundTextureSize(int32_t value, int32_t cap);

// A BGRA world over a zeroed buffer of its own (transparent black), rows 4 x row width apart and
// one spare row. With shrink both sides become powers of two within 2 x side x side pixels of the
// texture budget; with a border each side grows by a pixel outward. Released by DisposeOffscreen.
bool CreateARGBOffscreen(int32_t width, int32_t height, GWorldPtr& outWorld, bool shrink,
                         bool border);

// Decodes the file into a new world (left to the caller, also on error). `outNaturalSize` is
// (height, width). A thumbnail is scaled by 125 / (width + height), between 0.2 and 1. The
// rectangle wish is cleared without a drawer that has rectangle textures. The draw's error is
// the result: a file that does not decode is not a texture.
OSErr LoadImageTexture(const FSSpec& file, GWorldPtr& outWorld, FPoint& outNaturalSize,
                       bool thumbnail, bool& ioRectangle);

// Decodes, sets alpha from the colour (black transparent), optionally removes the mean colour,
// and uploads into the texture name (0: a new one). `outBytes` is the decoded image's size.
OSErr LoadTextureFile(const FSSpec& file, uint32_t& ioTextureName, FPoint& outNaturalSize,
                      bool mipmaps, bool thumbnail, bool subtractMean, int32_t& outBytes,
                      bool& ioRectangle);

// Uploads the pixel map into the texture (0: a new name). The client pixel-store state is saved
// and restored around the upload. An existing texture is refilled in place only when level 0 has
// the image's size and format; otherwise it is specified anew.
bool UploadTexture(bool mipmaps, PixMapHandle map, uint32_t& ioTextureName, bool rectangle,
                   bool keepByteOrder);

// BGRA: GL_BGRA with GL_UNSIGNED_BYTE; L555 and 5551: GL_BGRA with
// GL_UNSIGNED_SHORT_1_5_5_5_REV. Others (and a null map): false, both 0.
bool GetGLPixelFormat(PixMapHandle map, uint32_t& outType, uint32_t& outFormat);

// Pixel operations on BGRA, RGBA, L555 and 5551 maps without row padding (InvertPixels also takes
// L565 and padded rows); false and nothing changed otherwise.
bool SubtractMeanColour(PixMapHandle map);
bool SetAlphaFromPixels(PixMapHandle map, bool byBrightness);
bool InvertPixels(PixMapHandle map);
