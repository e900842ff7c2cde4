#pragma once
// The conversion of a comma-separated gazetteer into a city list of the Earth: the country and
// province code tables, the selection of the places worth listing, and one TAB-ended line of
// seven columns a place, each with the zone of the nearest place the Earth already lists.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <functional>
#include <string>

class LStream;
class TValueList;
struct TPolar;

// Removes every '@' with the character after it (an '@' at the end alone).
void StripAtCodes(LString& text);

// The tables, one record a line, comma-separated fields cleaned of blanks and quotation marks.
// Country: code, name. Province: unused, name, province code, country code; the key is the
// country code with the province code after it, and a line without a fourth field is passed
// over, and so is a line whose key is empty. The later of two equal keys wins. Reading stops at a line of 255 or more characters.
void ReadCountryTable(LStream& stream, TValueList& outTable);
void ReadProvinceTable(LStream& stream, TValueList& outTable);

// The zone (seconds) of the listed place nearest to the position; false when none is known.
using NearestZoneFinder = std::function<bool(const TPolar& position, double& outZoneSeconds)>;

// One gazetteer line: false when the selection rule passes it over; else the output line (the
// name, the country name, the latitude and longitude texts, the zone in hours "%.1f", the
// province name and the type code, each followed by a TAB, then CR LF).
bool ConvertGazetteerLine(const LString& line, const TValueList& countries, const TValueList& provinces,
                          const NearestZoneFinder& nearestZone, std::string& outLine);

// Converts the whole gazetteer file into output, which is replaced only when the conversion is
// complete (a failure leaves the file that was there). Files up to 64 MB are read in one piece,
// larger ones line by line. Reading stops at a line of 255 or more characters, as the list
// readers would. Lines that would not fit the 255 characters of a list line are left out and
// counted in outTooLong. 0, or the code of the failure.
OSErr ConvertGazetteer(const FSSpec& gazetteer, const TValueList& countries, const TValueList& provinces,
                       const NearestZoneFinder& nearestZone, const FSSpec& output, int32_t& outWritten,
                       int32_t& outTooLong);
