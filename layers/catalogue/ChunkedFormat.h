#pragma once
// The byte order, sizes and chunk-entry words of chunked catalogue files. Every number in these
// files is big-endian; fields are loaded and stored byte by byte, never through a cast pointer,
// because mapped cell data need not be aligned.

#include <cstdint>

namespace chunked {

constexpr int32_t kHeaderSize = 86;           // ChunkedHeader
constexpr int32_t kMetaHeaderSize = 104;      // MetaChunkedHeader
constexpr int32_t kCellEntrySize = 16;        // one entry of the cell index
constexpr int32_t kChunkEntrySize = 8;        // one entry of a chunk index
constexpr int32_t kIndexKindShort = 1000;     // 16-bit magnitude and 16-bit length
constexpr int32_t kIndexKindPacked = 2000;    // 10-bit magnitude code and 22-bit length
constexpr int32_t kMaxGridCount = 10922;      // the largest row or column count of a grid
constexpr uint32_t kMaxChunkLength = 4194303; // the 22-bit length field's largest value
constexpr int16_t kEmptyChunkMagnitude = 32767;

inline uint16_t LoadU16(const uint8_t* bytes)
{
    return uint16_t((uint32_t(bytes[0]) << 8) | uint32_t(bytes[1]));
}
inline int16_t LoadS16(const uint8_t* bytes) { return int16_t(LoadU16(bytes)); }
inline uint32_t LoadU32(const uint8_t* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
           uint32_t(bytes[3]);
}
inline int32_t LoadS32(const uint8_t* bytes) { return int32_t(LoadU32(bytes)); }

inline void StoreU16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = uint8_t(value >> 8);
    bytes[1] = uint8_t(value);
}
inline void StoreS16(uint8_t* bytes, int16_t value) { StoreU16(bytes, uint16_t(value)); }
inline void StoreU32(uint8_t* bytes, uint32_t value)
{
    bytes[0] = uint8_t(value >> 24);
    bytes[1] = uint8_t(value >> 16);
    bytes[2] = uint8_t(value >> 8);
    bytes[3] = uint8_t(value);
}
inline void StoreS32(uint8_t* bytes, int32_t value) { StoreU32(bytes, uint32_t(value)); }

// The 10-bit magnitude code of a chunk magnitude in hundredths: (magnitude + 400) / 4, kept in
// 0..1023 (an empty chunk's 32767 becomes 1023). Computed in 32 bits, so no magnitude wraps.
uint32_t MagnitudeCode(int32_t magnitudeHundredths);
// The magnitude in hundredths that a code stands for: code x 4 - 400.
int32_t MagnitudeOfCode(uint32_t code);
// The first word of a packed chunk entry: code in bits 22-31, length in bits 0-21. The length
// must be at most kMaxChunkLength (writers check it before they get here).
uint32_t PackChunkWord(int32_t magnitudeHundredths, uint32_t lengthBytes);

} // namespace chunked
