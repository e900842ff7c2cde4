#pragma once
// Fixed-column fields of text lines, as the element files of the data folder hold them.

#include <cstdint>

class LString;

// The fixed-width field of length characters at the 0-based offset of a line of textLength
// bytes: characters past the line's end read as blank. The field is trimmed (trailing NULs,
// trailing blanks, leading blanks) into *destination (which may be null); when result is not
// null and the field is not empty, *result is the field read as "%lf" reads it (a quiet NaN for
// text that does not begin with a number, and for an infinite value). An empty field leaves
// *result unchanged.
void ReadColumnField(LString* destination, const char* text, int32_t textLength, int32_t offset,
                     uint8_t length, double* result);
