#pragma once
// Free functions on raw length-prefixed buffers and zero-terminated texts: copies, numbers,
// four-character codes, percent escapes and the name hash.

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

// Characters before the terminator, at most 255; 0 for null.
uint8_t CStringLength(const char* text);

// The decimal text as a length-prefixed string followed by a zero byte: the destination holds
// at least 13 bytes.
unsigned char* IntegerToPString(int32_t value, unsigned char* destination);

// A new heap block (std::free) with the characters and a terminator; null source: only the
// terminator. Null when memory is short.
char* PStringToNewCString(const unsigned char* text);
// A new heap block (std::free) of length + 1 bytes holding the string; null source: the empty
// string. Null when memory is short.
unsigned char* NewPStringCopy(const unsigned char* text);
// The characters only (no length byte, no terminator) in a block from AllocBlock; *outCount is
// the length (0 for null).
void PStringToNewBlock(const unsigned char* text, char** outBlock, uint32_t* outCount);

// Copies at most size - 1 characters (null source: the empty string). A size of 0 or less
// writes nothing. Gives the destination.
unsigned char* CopyPString(const unsigned char* source, unsigned char* destination, int16_t size);
// Appends as much of source as leaves destination at most capacity - 1 characters long.
unsigned char* AppendPString(unsigned char* destination, const unsigned char* source,
                             int16_t capacity);

// Length 4 and the code's bytes, most significant first.
unsigned char* FourCharCodeToPString(FourCharCode code, unsigned char* destination);
// The first four characters as a code (missing characters read as blanks).
void PStringToFourCharCode(const unsigned char* text, FourCharCode* outCode);

// Fills a 64-byte length-prefixed buffer with at most the first 63 characters.
void CopyCStringToStr63(unsigned char* destination, const char* text);

// Turns every carriage return (13) into a line feed (10).
void ConvertCRToLF(char* bytes, int32_t count);

// Decodes %XX escapes in place (the decoded byte has its top bit cleared); gives the text.
char* DecodePercentEscapes(char* text);
// 0-9 give 0..9, letters (either case) give their position from A as 10, 11, ...; others 0.
int HexDigitValue(char c);
// Every occurrence of from becomes to.
void ReplaceCharInCString(char* text, char from, char to);

// Copies the name's letters and digits (ASCII only), wrapping to its start, until size
// characters are written, then a terminator: the destination holds size + 1 bytes. Fails for a
// null name, one shorter than 2 characters, or one with fewer than 3 letters and digits.
bool NormalizeNameForHash(const char* name, char* destination, int size);
// A 32-bit identifier derived from a body's name; 1146482227 when the name cannot be normalised.
uint32_t HashName(const char* name);
constexpr uint32_t kUnhashableNameHash = 1146482227u; // 0x4455EE33
