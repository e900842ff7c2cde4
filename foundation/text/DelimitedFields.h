#pragma once
// Fields of comma- or tab-separated lines. The caller keeps a 1-based position that each read
// moves past the field's delimiter; past the last field every read gives an empty field.

#include <cstdint>

class LString;
class LStr255;

// Reads the field at ioPosition up to the delimiter (or the line's end) into outField, trimming
// blanks (code 32 only) at both ends when trim is set, and moves ioPosition past the delimiter.
// Once the line is used up the position stays at its length + 2.
void ReadDelimitedField(const LString& line, char delimiter, int32_t& ioPosition, LString& outField, bool trim);
void ReadCommaField(const LString& line, int32_t& ioPosition, LString& outField, bool trim);
void ReadTabField(const LString& line, int32_t& ioPosition, LString& outField, bool trim);
// The n-th tab-separated field (from 0), untrimmed, with its start and its length plus one.
// False for n outside 0..255 (outputs untouched) or past the last field (an empty field).
bool GetTabField(const LString& line, int16_t n, LString& outField, int32_t& outStart, int32_t& outLength);
// The first four comma-separated fields, trimmed; missing ones are empty.
void ReadFourCommaFields(const LString& line, LString& outFirst, LString& outSecond, LString& outThird,
                         LString& outFourth);
