#pragma once
// Distances (metres) and masses (kilograms) as texts: in the unit the caller names, or with
// unit code 1 in the unit that suits the size. The number goes in place of the "*" of the
// unit's template (string lists 10156 and 10166).

#include <cstdint>

class LString;

// Mass unit codes.
enum : uint8_t {
    kMassAutomatic = 1,
    kMassMillionSolar = 2,
    kMassSolar = 3,
    kMassJupiter = 4,
    kMassEarth = 5,
    kMassLunar = 6,
    kMassKilograms = 7,  // exponent form
};

// A negative distance is written "-" and its magnitude. Metres, kilometres and miles are whole
// (truncated); parsecs, light-years, their millions and astronomical units take
// ReduceDecimalsForSize's decimals. Feet write nothing beyond the sign. The automatic choice:
// metres below 10 km, kilometres below the astronomical-unit threshold (1e9 m for fewer than 3
// decimals, 1e8 m for 3, 1e7 m for more), astronomical units below 10,000 AU, then light-years
// (or parsecs with the parsec preference), and their millions above 100,000.
void FormatDistance(double metres, int32_t decimals, LString& out, uint8_t unit);

// 0 is "0.0". The automatic choice goes from millions of solar masses down to kilograms; the
// lunar-mass unit covers 7.35e19 kg up to an Earth mass / 1000.
void FormatMass(double kilograms, int32_t decimals, LString& out, uint8_t unit);

// decimals below 10, one fewer below 100, two fewer from 100 (and for NaN); never below 0.
int32_t ReduceDecimalsForSize(double value, int32_t decimals);
