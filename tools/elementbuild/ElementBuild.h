#pragma once
// The element-file converter: the public comet and asteroid lists of the Minor Planet Center and
// of JPL's Small-Body Database (as Debian's kstars-data ships them, in JSON) become the data
// folder's comet file (one comet a line, fixed columns, CR LF) and asteroid file (fixed records
// of 266 characters and a line feed) in the columns the body database reads.

#include "tools/constbuild/JsonValue.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using constbuild::JsonValue;

// Parses a whole JSON text (the converters' one reader); throws std::runtime_error with the byte
// offset of a fault.
JsonValue ParseJson(std::string_view text);
// A number, or a string holding one (the small-body lists give their numbers as strings); false
// for null, text that is not a number and anything else.
bool GetJsonNumber(const JsonValue& value, double& out);

struct ElementBuildCounts
{
    int32_t read = 0;
    int32_t written = 0;
    int32_t cut = 0;     // a name or a text cut to its columns
    int32_t refused = 0; // a value missing or not fitting its columns
    int32_t leftOut = 0; // a body the planet data file holds already
};

// The Julian date of a calendar date (Gregorian from 1582 October 15), the day with a fraction.
double CalendarJulianDate(int32_t year, int32_t month, double day);

// The comet file from the MPC comet list (an array of objects): brightest first, then by full
// name.
std::string BuildCometFile(const JsonValue& comets, ElementBuildCounts& counts);
// The asteroid file from an SBDB query result (its "fields" and "data"), in the source's order;
// objects named as a body in leftOut are left out.
std::string BuildAsteroidFile(const JsonValue& query, const std::set<std::string>& leftOut,
                              ElementBuildCounts& counts);
// The quoted texts of a string-list source file (the names of the planet data file's bodies).
std::set<std::string> ReadQuotedNames(std::string_view text);
// The whole uncompressed content of a gzip file; throws std::runtime_error when it cannot be read.
std::string ReadGzipFile(const std::string& path);
