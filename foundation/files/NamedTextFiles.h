#pragma once
// The named text files of the data folder's text sub-folder (string list 5001 items 14 and 2):
// object descriptions and the descriptive texts of options rows. A file's first two bytes tell
// its encoding: FF FE UTF-16 little-endian, FE FF UTF-16 big-endian (no text when the unit after
// the mark is 0 or missing), EF BB a UTF-8 mark (no text), 00 00 or no bytes (no text), anything
// else Windows-1252. Names come from object names, which user catalogues supply: one that is
// empty, ".", "..", or holds "/", "\", NUL or a control character finds no file, and a file above
// kNamedTextFileLimit bytes is refused before anything is read. Every failure gives no text.

#include <cstdint>
#include <memory>

class LString;

constexpr int32_t kNamedTextFileLimit = 1024 * 1024;

// Whether the name can name a file of a data sub-folder (and nothing outside it).
bool IsSafeDataFileName(const LString& name);

// The file's text as UTF-16 (a Windows-1252 file converted with precomposed characters). With
// preferLong the name followed by "_Long" is tried first, and the plain name when that is not
// found. Null and 0 when there is no text; an empty UTF-16 file gives a block of length 0.
void ReadWideTextFile(const LString& baseName, std::unique_ptr<char16_t[]>& outText, int32_t& outLength,
                      bool preferLong);
// The file's text as Windows-1252: a plain file byte for byte, a UTF-16 one converted (characters
// Windows-1252 lacks become "?"). Null and 0 when there is no text.
void ReadNarrowTextFile(const LString& baseName, std::unique_ptr<char[]>& outText, int32_t& outLength);

// The descriptive text of an options row: the narrow text, of which at most
// kNamedTextFileShownLimit bytes are kept.
constexpr int32_t kNamedTextFileShownLimit = 64 * 1024;
void ReadNamedTextFile(const LString& baseName, std::unique_ptr<char[]>& outText, int32_t& outLength);

// Swaps the two bytes of every whole 16-bit unit within byteCount; a last odd byte stays.
void SwapBytePairs(void* block, int32_t byteCount);

// UTF-16 to Windows-1252 and back ("?" for what Windows-1252 lacks).
std::unique_ptr<char[]> WideToAnsi(const char16_t* text, int32_t length, int32_t& outLength);
std::unique_ptr<char16_t[]> AnsiToWide(const char* text, int32_t length, int32_t& outLength);
