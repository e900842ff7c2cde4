#pragma once
// The body database: the planet data files that hold the catalogue and the user's bodies. This
// part reads and writes one body record: its framing (a type byte and a length in front of the
// body's own fields), the class chosen by the type byte, the skipping of deleted and unknown
// records, and the rotation correction of Jupiter after its record is read.

#include <cstdint>

class LFileStream;
class LStream;
class TStaticPlanet;

// Record types of the planet data file.
enum : uint8_t {
    kRecordPlainBody = 0,
    kRecordSun = 1,
    kRecordGalileanMoon = 8,
    kRecordUserBody = 9,
    kRecordDeleted = 10,
};

// Raised for a record whose length does not fit the stream, or whose body reads past its
// own length.
constexpr int32_t kDamagedBodyRecordError = -4209;
// The identifier that the rotation correction applies to.
constexpr int32_t kJupiterIdentifier = 9;

class TPlanetDI {
public:
    // Reads the record at the stream's marker (its type byte) and leaves the marker at the next
    // record, 5 + length bytes on. The body is parsed from its own length alone: bytes it does
    // not read are passed over, and a body that would read past them raises
    // kDamagedBodyRecordError, as does a length that runs past the stream's end. Null for a
    // deleted (10) or unknown (11 to 255) record. file is the data file the record comes from
    // (kept by the kinds whose series stay in the file); it may be null. The caller owns the
    // body.
    static TStaticPlanet* ReadBodyRecord(LStream& recordStream, LFileStream* file);
    // Writes one record at the marker: type 9 (a saved body is stored as a user body), the
    // length, the body's fields with data-block position and length 0.
    static void WriteBodyRecord(LStream& stream, const TStaticPlanet& body);
    // Fixes the length field at lengthPosition to the bytes written after it; the marker stays
    // at its end.
    static void PatchRecordLength(LStream& stream, int32_t lengthPosition);
    // Jupiter's rotation correction from the first data line of correctionFile, a longitude G
    // in degrees: for 0 <= G <= 360 the rotation origin becomes W0 + (61 - G) degrees. A line
    // that is not a number, a value outside the range or no line leaves the body alone.
    static void ApplyRotationCorrection(TStaticPlanet& body, LStream& correctionFile);
};
