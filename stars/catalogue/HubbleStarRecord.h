#pragma once
// The 16-byte head of a star record of the guide-star and bright-star catalogues, kept in the
// file's big-endian byte order: the J2000 unit direction as three fixed-point words (2147483647
// stands for 1) and the flags word with the magnitude code in its low ten bits.

#include <cstdint>

struct TCartesian;
struct TFixedVector;
class TValueList;

// Big-endian loads and stores of the record fields; nothing else swaps record bytes.
inline uint32_t LoadBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline uint16_t LoadBE16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline void StoreBE32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
inline void StoreBE16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

// Hundredths of a magnitude from a ten-bit magnitude code: code 128 is 0.00, each step 1/32.
inline int16_t MagnitudeFromCode(uint32_t code)
{
    int32_t m = int32_t(code & 0x3FF) - 128;
    return int16_t(3 * m + (m >> 3));
}

struct HubbleStarRecord {
    uint8_t head[16];

    void GetDirection(TCartesian& out) const;
    void GetFixedDirection(TFixedVector& out) const;
    int16_t GetMagnitude() const { return MagnitudeFromCode(LoadBE32(head + 12)); }
    int32_t GetNumberInRegion() const { return int32_t((LoadBE32(head + 12) >> 14) & 0x3FFF); }
    uint32_t GetFlagsWord() const { return LoadBE32(head + 12); }

    // The value-list form under the keys of items 4 (direction) and 25 (flags) of list 10107
    // followed by the record number; an absent key leaves its field as it was.
    void WriteValueList(TValueList& list, int32_t record) const;
    void ReadValueList(const TValueList& list, int32_t record);
    // A head whose direction is not of unit length (within 0.06) is taken to be in the opposite
    // byte order: its four words are reversed and the answer is true. A zero direction is no
    // direction in either order and is left alone (false).
    bool RepairByteOrder();
};
