#pragma once
// Shared by the texture tests: DDS files written from their header fields, and the program's one
// drawer with a frame open for each GL test.

#include "render/gl/tests/DrawerTestSupport.h"

#include <cstdint>
#include <string>

namespace texturetest {

inline void PutLittle32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// A DDS file: the 128-byte header and `dataBytes` of DXT blocks that all give one 565 colour
// (a DXT5 block gets an opaque alpha part first).
inline std::string MakeDDS(const char* code, uint32_t width, uint32_t height, uint32_t linearSize,
                           uint32_t mipmapCount, size_t dataBytes, uint16_t colour565 = 0xF800,
                           const char* magic = "DDS ")
{
    std::string bytes(128, '\0');
    bytes.replace(0, 4, magic, 4);
    PutLittle32(bytes, 4, 124);
    PutLittle32(bytes, 12, height);
    PutLittle32(bytes, 16, width);
    PutLittle32(bytes, 20, linearSize);
    PutLittle32(bytes, 28, mipmapCount);
    PutLittle32(bytes, 76, 32);
    bytes.replace(84, 4, code, 4);
    const bool withAlpha = std::string(code) != "DXT1";
    std::string block;
    if (withAlpha)
        block += std::string("\xFF\xFF\0\0\0\0\0\0", 8); // alpha 255 everywhere
    block += char(colour565 & 0xFF);
    block += char(colour565 >> 8);
    block += char(colour565 & 0xFF);
    block += char(colour565 >> 8);
    block += std::string(4, '\0');
    std::string data;
    while (data.size() < dataBytes)
        data += block;
    data.resize(dataBytes);
    return bytes + data;
}

} // namespace texturetest
