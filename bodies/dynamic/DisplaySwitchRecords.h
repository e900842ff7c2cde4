#pragma once
// The text and binary forms of a body's display switches in a situation's settings: the orbit
// entry ("Yes, No, No, sPxx" and an optional word for the children), the display-diameter entry
// ("Mars, 2.000000000000000e+01") and the stream records of switches and diameters. Everything
// read here is outside input: fields are counted, numbers checked, diameters clamped.

#include "foundation/strings/LString.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

class LStream;

// The children an orbit entry's fifth field switches on.
enum class EChildOrbits : uint8_t { none, satellites, asteroids, comets };

struct SOrbitEntry
{
    bool apply = false;  // three fields, or four whose code is the body's
    bool orbit = false;
    bool skyPath = false;
    bool horizonPath = false;
    EChildOrbits children = EChildOrbits::none;
};

// The value of a body's orbit entry: the three states as "Yes" or "No", then the type code.
void FormatOrbitEntry(bool orbit, bool skyPath, bool horizonPath, OSType typeCode,
                      LString& outValue);
// Reads an orbit entry for a body of the type code. Fewer than three fields, or a fourth that
// is another code, leave apply false (and no children); the states compare with "Yes" exactly.
SOrbitEntry ParseOrbitEntry(const LString& value, OSType typeCode);

// Display diameters (pixels) stored from settings or streams lie in [-100, 200].
constexpr double kSmallestStoredDiameter = -100.0;
constexpr double kLargestStoredDiameter = 200.0;
// At most this many diameter entries, and switched-on orbits per call, at a time.
constexpr int32_t kMaxDiameterEntries = 20;
constexpr int32_t kMaxChildOrbitsSwitched = 20;

// The diameter clamped to the stored range; false (nothing written) when it is not finite.
bool ClampStoredDiameter(double diameter, double& outDiameter);
// The value of a display-diameter entry: the name, ", " and the diameter with 15 digits.
void FormatDiameterEntry(const LString& name, double diameter, LString& outValue);
// Splits an entry at its last comma: the name before it, the diameter after it, clamped.
// False for an entry without a comma, a name left empty or a diameter that is not a number.
bool ParseDiameterEntry(const LString& value, LString& outName, double& outDiameter);

// The stream records: identifier, three switch bytes; identifier, a double. Each list ends with
// an identifier of 0, which a stream that runs out reads too.
struct SStreamedOrbitFlags
{
    int32_t identifier = 0;
    bool orbit = false;
    bool skyPath = false;
    bool horizonPath = false;
};
void WriteOrbitFlagsRecord(LStream& stream, const SStreamedOrbitFlags& record);
// False at the list's end: identifier 0, or a stream cut inside a record (the marker then goes
// to the stream's end).
bool ReadOrbitFlagsRecord(LStream& stream, SStreamedOrbitFlags& outRecord);
void WriteDiameterRecord(LStream& stream, int32_t identifier, double diameter);
// False at the list's end; outUsable false for a diameter that is not finite (skip it).
bool ReadDiameterRecord(LStream& stream, int32_t& outIdentifier, double& outDiameter,
                        bool& outUsable);
void WriteListEnd(LStream& stream);
