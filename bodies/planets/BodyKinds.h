#pragma once
// The kinds of catalogue body by the type byte in front of their record in the planet data
// file: 0 plain body, 1 the Sun, 2 Saturn, 3 Uranus, 4 Neptune, 5 Pluto, 6 the Moon, 7 the other
// VSOP87 planets, 8 a Galilean moon, 9 a user body.

#include <cstdint>

class LFile;
class LStream;
class TStaticPlanet;

// The body of the kind read from its record at the stream's marker (behind the framing); file
// is the planet data file, which the kinds with a series block keep (not owned). Null for a
// type byte above 9. The caller owns the body.
TStaticPlanet* MakeBodyOfRecordType(uint8_t type, LStream& stream, LFile* file);

// The type byte a body's record is written with.
uint8_t GetBodyRecordType(const TStaticPlanet& body);
