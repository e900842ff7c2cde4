// One-bit masks.

#include "render/chunker/TBitMap.h"

#include "platform/powerplant/LException.h"

#include <algorithm>
#include <new>

TBitMap::TBitMap(int32_t width, int32_t height) : mWidth(width), mHeight(height)
{
    if (width < 0 || height < 0 || width > 32767 || height > 32767)
        ThrowError(err_NilPointer, "bit map size out of range");
    mBounds = TRect16{0, 0, int16_t(height), int16_t(width)};
    mRowBytes = int16_t(((mBounds.right - mBounds.left - 1) / 16 + 1) * 2);
    if (width == 0)
        mRowBytes = 2;
    try {
        mBits.assign(size_t(height) * size_t(mRowBytes), 0);
    } catch (const std::bad_alloc&) {
        ThrowError(err_NilPointer, "no memory for a bit map");
    }
}

TBitMap::~TBitMap() = default;

void TBitMap::SetBit(int32_t x, int32_t y, bool value)
{
    uint8_t& byte = mBits[size_t(y) * size_t(mRowBytes) + size_t(x >> 3)];
    const uint8_t mask = uint8_t(0x80u >> (x & 7));
    byte = value ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

void TBitMap::Clear()
{
    std::fill(mBits.begin(), mBits.end(), uint8_t(0));
}
