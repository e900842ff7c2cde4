#pragma once
// Block-compressed (DXT1, DXT3, DXT5) DirectDraw Surface files, uploaded level by level straight
// into an OpenGL compressed texture without decoding.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

// Result codes of the reader besides the file system's.
constexpr OSErr kDDSBadFileErr = 24325;   // no magic, no linear size, a level 0 the data lacks,
                                          // or a size of 0 or above the driver's largest texture
constexpr OSErr kDDSBadFormatErr = 24326; // not DXT1, DXT3 or DXT5

// The header's fields that the reader uses (all little-endian 32-bit in the file).
struct TDDSHeader {
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t linearSize = 0;
    uint32_t mipmapCount = 0;
    uint32_t fourCC = 0; // the four bytes in file order, first byte lowest
};

// Bytes of one level of DXT blocks (a side of 0 counts as 1).
uint64_t DDSLevelBytes(uint32_t width, uint32_t height, uint32_t blockBytes);

// Reads the file into a new texture name (the caller owns it) holding every level that fits in
// the data read (only level 0 unless mipmaps are wanted). The size (height, width, saturated to
// 16 bits) is written once the header is read; the driver's compressed size of level 0 only on
// success. A current context is needed. 0, or the file system's code (-43 missing), 24325,
// 24326 or -41; no texture name is made on failure.
OSErr LoadDDSTexture(const FSSpec& file, uint32_t& outTextureName, int16_t outSize[2],
                     bool mipmapsWanted, int32_t& ioCompressedBytes);

// The driver takes compressed textures ("GL_ARB_texture_compression" anywhere in its extension
// string); decided at the first call made after a drawer got a rendering context.
bool IsTextureCompressionSupported();
// Tests only: forget the decision.
void ForgetTextureCompressionSupport();
