#pragma once
// The lines of a body's place lists: one place a line, TAB-separated fields, CR LF. The Earth's
// lines are in the long order (city, country, latitude, longitude, zone, province, type, an
// unused field, panorama), every other body's in the short order (name, type, latitude,
// longitude, panorama). Reading a line into the city list's row, the list's filter and sort
// orders, writing a line and removing the lines of a row from a file.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

class LStream;

// One place as the city list shows it. Angles in radians, the zone in seconds east.
struct TPlaceLine {
    LStr255 city;
    LStr255 country; // the type again in the short order
    LStr255 province;
    bool hasProvince = false;
    LStr255 type;
    LStr255 panorama;
    double latitude = 0.0;
    double longitude = 0.0;
    int32_t zoneSeconds = 0;
};

// Reads one line (already through the inbound character table). False, and no place, for an
// empty line and for one whose latitude or longitude does not read or lies off the surface
// (beyond ±90° or ±360°). Missing trailing fields take their defaults: the type "No Type", no
// province, the panorama of 10172/16. In the long order the zone is the written hours clamped
// to ±24, 0 included; an empty or unreadable zone field, or none, takes the zone of the position.
bool ReadPlaceLine(const LString& line, bool longOrder, TPlaceLine& outPlace);

// The filter of the city list: which column is compared and how.
enum : int16_t { kFilterByCity = 1, kFilterByType = 2, kFilterByProvince = 3, kFilterByCountry = 4 };
enum : int16_t { kMatchBeginsWith = 1, kMatchEquals = 2, kMatchContains = 3, kMatchEndsWith = 4 };

// Whether the place passes: both texts upper-cased by the ANSI rules. By type the criterion is
// the type popup's item and the match is always "equals". A mode outside 1–4 passes nothing.
bool PlacePassesFilter(const TPlaceLine& place, int16_t filterBy, int16_t matchMode,
                       const LString& criterion, const LString& typeItem);

// The city list's order by a column ('City', 'Coun', 'Prov', 'Type', 'Lati', 'Long'): texts
// upper-cased, then the column's tie-breaks; equal rows by identity (the row at the higher
// address first), so two rows never compare equal. Descending reverses the whole order.
int16_t ComparePlaces(const TPlaceLine& a, const void* identityA, const TPlaceLine& b,
                      const void* identityB, FourCharCode column, bool descending);
// A row against a typed text (type-ahead): the column's own value only.
int16_t ComparePlaceToKey(const TPlaceLine& place, const LString& key, FourCharCode column,
                          bool descending);

// Writes one place at the stream's marker and answers the line without its line end, as it
// reads back. Long order (the Earth): City, Second (the country), the angles in degrees as
// "%.15e", the zone in hours as "%.1f", Province and Type, each followed by a TAB, then CR LF.
// Short order (other bodies): City, Second (the type), the two angles, each followed by a TAB.
// TABs, CRs and LFs in the texts become blanks; when the line would not fit 255 characters with
// its line end, the city, then the province, then the type are shortened. Write errors throw.
LStr255 WritePlaceLine(LStream& stream, const LString& second, const LString& province,
                       const LString& city, const LString& type, double longitude,
                       double latitude, double zoneSeconds, bool longOrder = true);

// Removes every line of the file that equals key once both go through the inbound character
// table (byte for byte, letter case counts); without a key, the empty lines. The kept lines
// keep their order and their bytes, each ending with CR LF. The file is replaced whole or not
// at all: 0 when replaced, else the error, the file then as it was (also when it cannot be
// read).
OSErr RemovePlaceLine(const FSSpec& file, const LString* key);
