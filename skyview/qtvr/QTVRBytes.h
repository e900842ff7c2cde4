#pragma once
// The VR atoms' records: big-endian 16- and 32-bit numbers, four-character codes in reading
// order and 32-bit IEEE floats as their four bytes, most significant first.

#include "platform/quicktime/MacTypes.h"

#include <bit>
#include <cstdint>
#include <vector>

class TBigEndianRecord
{
public:
    TBigEndianRecord& U16(uint32_t value)
    {
        mBytes.push_back(uint8_t(value >> 8));
        mBytes.push_back(uint8_t(value));
        return *this;
    }
    TBigEndianRecord& U32(uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            mBytes.push_back(uint8_t(value >> shift));
        return *this;
    }
    TBigEndianRecord& S32(int32_t value) { return U32(uint32_t(value)); }
    TBigEndianRecord& Type(OSType code) { return U32(code); }
    TBigEndianRecord& Float(float value) { return U32(std::bit_cast<uint32_t>(value)); }
    // Version 2.0: major 2, minor 0.
    TBigEndianRecord& Version2() { return U16(2).U16(0); }
    TBigEndianRecord& Bytes(const void* data, size_t count)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        mBytes.insert(mBytes.end(), bytes, bytes + count);
        return *this;
    }

    const std::vector<uint8_t>& Get() const { return mBytes; }
    size_t Size() const { return mBytes.size(); }
    const uint8_t* Data() const { return mBytes.data(); }

private:
    std::vector<uint8_t> mBytes;
};
