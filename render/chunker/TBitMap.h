#pragma once
// A rectangular array of one-bit cells, rows padded to whole 16-bit words, leftmost cell in the
// most significant bit: cell (x, y) is bit 7 - x mod 8 of byte y * rowBytes + x / 8. The caller
// keeps x in [0, width) and y in [0, height).

#include "math/Points.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TBitMap {
public:
    // All cells clear. Raises nilP when the cells cannot be allocated (or the size is negative
    // or too large for 16-bit bounds).
    TBitMap(int32_t width, int32_t height);
    virtual ~TBitMap();

    bool GetBit(int32_t x, int32_t y) const
    {
        return (mBits[size_t(y) * size_t(mRowBytes) + size_t(x >> 3)] & (0x80u >> (x & 7))) != 0;
    }
    void SetBit(int32_t x, int32_t y, bool value);
    void Clear();

    int16_t GetRowBytes() const { return mRowBytes; }
    const TRect16& GetBounds() const { return mBounds; }
    const uint8_t* GetBits() const { return mBits.data(); }
    int32_t GetWidth() const { return mWidth; }
    int32_t GetHeight() const { return mHeight; }

private:
    std::vector<uint8_t> mBits;
    int16_t mRowBytes = 0;
    TRect16 mBounds;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};
