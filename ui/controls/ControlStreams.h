#pragma once
// Strict readers for the controls' view records: a record that ends before a field raises -19
// (the read error), so that a control is never made from a half-read record.

#include <cstdint>

class LStream;
class LString;

namespace controlstream {
int8_t ReadSInt8(LStream& stream);
bool ReadFlag(LStream& stream);
int16_t ReadSInt16(LStream& stream);
int32_t ReadSInt32(LStream& stream);
uint32_t ReadUInt32(LStream& stream);
// A length byte and that many bytes.
void ReadText(LStream& stream, LString& outText);
// A length-prefixed text holding a number, read as LString::ToDouble reads it ("" is 0, a
// text that is not a number a NaN).
double ReadNumberText(LStream& stream);
} // namespace controlstream
