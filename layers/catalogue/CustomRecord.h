#pragma once
// One 36-byte object record of a user data file and one entry of its text block, in their
// big-endian byte forms. Positions are unit vectors in fixed point (each component times
// 2147483647, rounded); sizes and the angle are IEEE singles, -999 when absent.

#include <cstdint>
#include <string>

class LStream;

struct CustomRecord {
    static constexpr int32_t kSize = 36;
    static constexpr int32_t kNoText = -999;
    static constexpr int16_t kNoMagnitude = -9999;
    static constexpr float kAbsent = -999.0f;

    int32_t position[3] = {};
    int32_t textOffset = kNoText;
    int32_t catalogueNumber = 0;
    float size1 = kAbsent;
    float size2 = kAbsent;
    float angle = kAbsent;
    uint8_t objectType = 0;
    uint8_t style = 0;
    int16_t magnitude = kNoMagnitude;

    // The fixed-point form of a unit vector's component (clamped to [-1, 1]).
    static int32_t FixedComponent(double component);
    void SetDirection(double x, double y, double z);

    void ReadFromBytes(const uint8_t* bytes);
    void WriteToBytes(uint8_t* outBytes) const;
};

// An entry of the text block: where the record lies (its byte offset inside its chunk's records,
// the chunk's column and row) and the object's text of at most 255 bytes.
struct CustomTextEntry {
    static constexpr int32_t kFixedSize = 10;

    int32_t recordOffset = 0;
    int16_t column = 0;
    int16_t row = 0;
    std::string text;  // cut to 255 bytes when written

    int32_t ByteSize() const;
    void WriteToStream(LStream& stream) const;
    // Reads the entry at offset inside a block of blockLength bytes; false (the entry untouched)
    // when the entry or its text would reach past the block or the offset is negative.
    bool ReadFromBlock(const uint8_t* block, int64_t blockLength, int64_t offset);
};
