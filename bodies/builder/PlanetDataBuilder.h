#pragma once
// The parts of the planet data file builder that stand without the bodies' set-ups: the check of
// its two inputs (the VSOP87 series index and term file), the head of the file (header, the
// copied terms, Pluto's and the Moon's tables, the body count) and the interval after which a
// body's orbit orientation is recomputed.

#include "platform/quicktime/Files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class LStream;
class TStaticPlanet;

// Raised for a series index or term file that does not fit together; the message names the
// planet and the series.
constexpr int32_t kBadSeriesInputError = -4435;

// The size of the series index: slot 0 (unused) and the eight planets' slots of 72 bytes.
constexpr int32_t kSeriesIndexBytes = 648;

// Checks the inputs before anything is written: an index of at least 648 bytes, a term file of
// whole 24-byte terms, for each planet 18 series of non-negative counts lying back to back from
// its L0 inside the term file, and finite numbers with non-negative amplitudes in every term a
// planet uses. Raises kBadSeriesInputError.
void CheckSeriesInputs(const std::vector<uint8_t>& index, const std::vector<uint8_t>& terms);

// Where the head of the file puts things.
struct PlanetDataFileLayout {
    int32_t termsPosition = 9;  // term t of the term file at 9 + 24 t
    int32_t plutoPosition = 0;  // Pluto's table, 2322 bytes
    int32_t moonPosition = 0;   // the Moon's tables, 2400 bytes
    int32_t bodyCountPosition = 0;
};

// Writes at the stream's start the version byte 2, the word 1, the series-area length
// (terms + 4722), the terms unchanged, Pluto's and the Moon's tables and the body count, and
// leaves the marker at the first record. Raises the stream's error on the first failed write.
PlanetDataFileLayout WritePlanetDataFileHead(LStream& stream, const std::vector<uint8_t>& terms,
                                             int32_t bodyCount);

// The interval (Julian centuries) in which an angle moving at rateDegreesPerCentury moves by
// 0.02 degree, at most 1 century; below ten days it becomes 0.001 (so a fast rate gets a longer
// interval than a slightly slower one: the reader samples at a hundredth of it). A rate of at
// most 1e-8 in size gives 1.
double ComputeOrbitRefreshInterval(double rateDegreesPerCentury);

// One body of the file: made and set up from the layout and the series index (the data bodies
// take their block positions from them); withDataPosition puts the body-count position in the
// record's data-block word, as the Sun, the planets, the Moon, Pluto and Charon carry it.
struct BuiltInBody {
    std::function<std::unique_ptr<TStaticPlanet>(const PlanetDataFileLayout& layout,
                                                 const std::vector<uint8_t>& index)>
        make;
    bool withDataPosition = false;
};

// Builds a planet data file at target from the series index and the term file: the head, then
// each body's record (its kind's type byte, the length, the body's fields and extension). The
// inputs are checked first; the file is written beside target and takes its place only when
// complete, so a failure (a refused input, a failed write, a full disk) leaves target as it was
// and no partial file behind. Raises the failure's code with a message.
void BuildPlanetDataFile(const FSSpec& indexFile, const FSSpec& termFile, const FSSpec& target,
                         const std::vector<BuiltInBody>& bodies);
