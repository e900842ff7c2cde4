#pragma once
// The media layer's text services: the kind of a byte in the current script. The program's text
// is Windows-1252, a single-byte code page, so every byte is a character of its own.

#include "platform/quicktime/MacTypes.h"

constexpr int16_t smSingleByte = 0;
constexpr int16_t smFirstByte = -1;
constexpr int16_t smLastByte = 1;
constexpr int16_t smMiddleByte = 2;
constexpr int16_t smCurrentScript = -2;

// The kind of the byte at textOffset of text in the given script.
inline int16_t CharacterByteType(const char* /*text*/, int16_t /*textOffset*/,
                                 int16_t /*script*/ = smCurrentScript)
{
    return smSingleByte;
}
