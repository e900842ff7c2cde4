#pragma once
// The series the program carries as constants and writes into the planet data file: the Moon's
// periodic terms of longitude and distance (60) and of latitude (60), and Pluto's 43 terms.

#include <cstdint>

class LStream;

struct MoonLongitudeTerm {
    int16_t d, m, mPrime, f;
    int32_t longitude; // millionths of a degree
    int32_t distance;  // thousandths of a kilometre
};
struct MoonLatitudeTerm {
    int16_t d, m, mPrime, f;
    int32_t latitude; // millionths of a degree
};
struct PlutoTerm {
    int16_t j, s, p;
    // Sine and cosine coefficients of longitude and latitude (millionths of a degree) and of
    // the radius vector (ten-millionths of an AU).
    int32_t longitudeA, longitudeB, latitudeA, latitudeB, radiusA, radiusB;
};

extern const MoonLongitudeTerm kMoonLongitudeTerms[60];
extern const MoonLatitudeTerm kMoonLatitudeTerms[60];
extern const PlutoTerm kPlutoTerms[43];

// The Moon's block, 2400 bytes at the stream's marker: the longitude and distance terms (four
// int16 multipliers, longitude x pi/180 and distance as doubles), then the latitude terms
// (four int16, latitude x pi/180). Raises the stream's error on the first failed write.
void WriteMoonSeriesTables(LStream& stream);
// Pluto's block, 2322 bytes: the 43 terms' multipliers as int16, then their six coefficients as
// doubles. Raises the stream's error on the first failed write.
void WritePlutoSeriesTable(LStream& stream);
