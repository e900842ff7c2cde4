#pragma once
// The United States postal-code table of the data folder, made from the ZIP code list of the
// npm package zipcodes (its lib/codes.js: one object a code with "zip", "latitude" and
// "longitude"). A record a code, sorted by the code's bytes: "U", the five digits, a blank, the
// latitude and the east-positive longitude with four decimals, blanks to 25 bytes, a line end.

#include <cstddef>
#include <string>

namespace postalbuild {

struct SCounts {
    size_t read = 0;    // codes met
    size_t skipped = 0; // not five digits, angles missing or off the surface, a repeated code
};

// One record (26 bytes), or an empty text when the code or the angles cannot make one.
std::string FormatRecord(const std::string& zip, double latitude, double longitude);

// The whole table from the text of codes.js.
std::string BuildTable(const std::string& codesText, SCounts& counts);

} // namespace postalbuild
