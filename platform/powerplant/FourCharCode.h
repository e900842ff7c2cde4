#pragma once
// Four-character codes (file types, creator, pane ids, error codes) as 32-bit values.

#include <cstdint>

using FourCharCode = uint32_t;
using OSType = FourCharCode;
using ResType = FourCharCode;

// Builds the code from a four-character literal: FourCC("asrt"). The first character is the
// most significant byte, as the codes are written in files and streams.
constexpr FourCharCode FourCC(const char (&code)[5])
{
    return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
           (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}
