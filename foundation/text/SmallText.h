#pragma once
// Small helpers used everywhere: list indents, byte copies, blank trimming, hexadecimal text of
// byte records, round axis steps, spare memory and clipboard text.

#include "platform/quicktime/MacTypes.h"

#include <cstdint>

class LString;
class LStream;

// Puts four blanks in front of the text; what passes 255 characters is cut from the end.
void PrependIndent(LString& ioText);
// Copies count bytes (count <= 0 copies nothing); the ranges may overlap.
void MoveBytes(const void* source, void* destination, int32_t count);
// A new block (AllocBlock, free with std::free) holding a's bytes then b's; null when memory is
// short or a count is negative.
char* JoinBlocks(const void* a, int32_t countA, const void* b, int32_t countB);
// Copies the whole raw length-prefixed string (length + 1 bytes).
void CopyPStringWhole(unsigned char* destination, const unsigned char* source);
// 0 when the two raw strings agree (length byte included), else the difference of the first
// differing bytes.
int ComparePStringBytes(const unsigned char* a, const unsigned char* b);
// a to z become A to Z; every other code is returned as it is.
int UpperCaseASCII(int c);
// Remove blanks (code 32 only) at the start / end. The leading trimmer answers how many it took
// away, the trailing one the new length.
int16_t TrimLeadingBlanks(LString& ioText);
uint8_t TrimTrailingBlanks(LString& ioText);
// The position of word in text when its first occurrence stands as a whole word (blanks or the
// text's ends around it), else 0. Later occurrences are not looked at.
uint8_t FindWholeWord(const LString& word, const LString& text);
// Two lower-case hexadecimal digits a byte, high nibble first; at most 127 whole bytes fit.
void BytesToHexString(const void* bytes, int32_t count, LString& outText);
// Reads pairs of digits 0-9 / a-f into bytes; *ioCount is the capacity on entry and the count
// written on return. Never writes past the capacity.
void HexStringToBytes(const LString& text, void* outBytes, int32_t* ioCount);
// A step of 1, 2 or 5 times a power of ten: the largest not above value when down is set, else
// the nearest by the thresholds 1.5, 3 and 7. The sign is kept; 0, NaN and infinities return as
// they are.
double RoundToNiceNumber(double value, bool down);
// Records the machine's total physical memory in bytes (done once at start-up).
void RecordTotalPhysicalMemory(uint64_t totalBytes);
uint64_t RecordedTotalPhysicalMemory();
// Memory that may still be claimed in bytes (negative: how far the machine is above a load of
// 92 percent, at most a fifteenth of the total). Never more than the memory now available.
int64_t GetSpareMemory();
// The clipboard's data of that format in a new handle the caller owns, or null when the
// clipboard cannot be opened or holds no such data. Format 1 is plain text.
Handle ReadClipboardData(uint32_t format);
void LockHandle(Handle handle);
void StreamWriteDouble(LStream& stream, double value);
double StreamReadDouble(LStream& stream);
