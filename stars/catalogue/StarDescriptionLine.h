#pragma once
// The one-line description of a drawn bright star that the drawn-object hooks read (and the sky
// data export writes): twelve fields joined by 10081/8, in a fixed order: label, region
// designation, catalogue number, right ascension and declination in degrees, magnitude,
// parallax, colour index, proper motions in declination and right ascension, variability code and
// second multiplicity flag. At most 255 characters: a field that does not fit is cut, and the
// fields after it are left out.

#include <cstdint>

class LString;
struct HTStarRecord;

// Fills the length-prefixed line (256 bytes) from the record, its auxiliary text (empty without
// an auxiliary record) and its label.
void FormatStarDescriptionLine(const HTStarRecord& record, const LString& auxText, const LString& label,
    unsigned char outLine[256]);
