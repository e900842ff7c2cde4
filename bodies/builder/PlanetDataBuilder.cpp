// The planet data file builder's input check, file head and refresh interval.

#include "bodies/builder/PlanetDataBuilder.h"

#include "bodies/builder/SeriesTables.h"
#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/planets/BodyKinds.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

const char* const kPlanetNames[8] = {"Mercury", "Venus",  "Earth",  "Mars",
                                     "Jupiter", "Saturn", "Uranus", "Neptune"};

constexpr int32_t kFileVersion = 2;
constexpr int32_t kCatalogueWord = 1;
constexpr int32_t kBuiltInTablesBytes = 2322 + 2400;

std::string SeriesName(int planet, int series)
{
    static const char variables[3] = {'L', 'B', 'R'};
    return std::string(kPlanetNames[planet]) + " " + variables[series / 6] +
           std::to_string(series % 6);
}

[[noreturn]] void Refuse(const std::string& message)
{
    ThrowError(kBadSeriesInputError, message.c_str());
}

double BigEndianDouble(const uint8_t* bytes)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | bytes[i];
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The builder's output: a file stream over the temporary file's open data fork, which it does
// not close (the safe replacement does).
class TOpenForkStream : public LFileStream {
public:
    TOpenForkStream(const FSSpec& target, int16_t dataForkRefNum) : LFileStream(target)
    {
        mDataForkRefNum = dataForkRefNum;
    }
    ~TOpenForkStream() override { mDataForkRefNum = -1; }
};

std::vector<uint8_t> ReadInput(const FSSpec& spec, const char* what)
{
    try {
        LFileStream file(spec);
        file.OpenDataFork(fsRdPerm);
        std::vector<uint8_t> bytes(size_t(file.GetLength()));
        if (!bytes.empty())
            file.ReadBlock(bytes.data(), int32_t(bytes.size()));
        file.CloseDataFork();
        return bytes;
    } catch (const LException& error) {
        const std::string message = std::string("the ") + what + " cannot be read (" +
                                    error.GetErrorMessage() + ")";
        ThrowError(error.GetErrorCode(), message.c_str());
    }
}

} // namespace

void CheckSeriesInputs(const std::vector<uint8_t>& index, const std::vector<uint8_t>& terms)
{
    if (index.size() < size_t(kSeriesIndexBytes))
        Refuse("the series index holds " + std::to_string(index.size()) +
               " bytes, fewer than 648");
    if (terms.size() % 24 != 0)
        Refuse("the term file's length " + std::to_string(terms.size()) +
               " is not a whole number of 24-byte terms");
    const int64_t termCount = int64_t(terms.size() / 24);
    for (int planet = 0; planet < 8; ++planet) {
        const uint8_t* slot = index.data() + 72 * (planet + 1);
        auto read = [&](int n) { return int16_t(uint16_t(slot[2 * n] | slot[2 * n + 1] << 8)); };
        int64_t next = read(0);
        for (int series = 0; series < 18; ++series) {
            const int64_t first = read(2 * series);
            const int64_t count = read(2 * series + 1);
            const std::string name = SeriesName(planet, series);
            if (count < 0)
                Refuse(name + ": a negative term count");
            if (first != next)
                Refuse(name + ": does not follow the planet's series before it");
            if (first < 0 || first + count > termCount)
                Refuse(name + ": runs outside the term file");
            for (int64_t t = first; t < first + count; ++t) {
                const uint8_t* term = terms.data() + 24 * t;
                const double a = BigEndianDouble(term);
                if (!std::isfinite(a) || !std::isfinite(BigEndianDouble(term + 8)) ||
                    !std::isfinite(BigEndianDouble(term + 16)))
                    Refuse(name + ": term " + std::to_string(t - first) +
                           " holds a number that is not finite");
                if (a < 0.0)
                    Refuse(name + ": term " + std::to_string(t - first) +
                           " has a negative amplitude");
            }
            next = first + count;
        }
    }
}

PlanetDataFileLayout WritePlanetDataFileHead(LStream& stream, const std::vector<uint8_t>& terms,
                                             int32_t bodyCount)
{
    PlanetDataFileLayout layout;
    stream.SetMarker(0, streamFrom_Start);
    ThrowIfError(stream.WriteUInt8(uint8_t(kFileVersion)));
    ThrowIfError(stream.WriteSInt32(kCatalogueWord));
    const int32_t lengthPosition = stream.GetMarker();
    ThrowIfError(stream.WriteSInt32(0));
    layout.termsPosition = stream.GetMarker();
    if (!terms.empty()) {
        int32_t count = int32_t(terms.size());
        ThrowIfError(stream.PutBytes(terms.data(), count));
        if (count != int32_t(terms.size()))
            ThrowError(-34, "the term file could not be written whole");
    }
    layout.plutoPosition = stream.GetMarker();
    WritePlutoSeriesTable(stream);
    layout.moonPosition = stream.GetMarker();
    WriteMoonSeriesTables(stream);
    layout.bodyCountPosition = stream.GetMarker();
    TPlanetDI::PatchRecordLength(stream, lengthPosition);
    if (layout.bodyCountPosition - layout.termsPosition !=
        int32_t(terms.size()) + kBuiltInTablesBytes)
        ThrowError(err_AssertFailed, "the series area has an unexpected length");
    ThrowIfError(stream.WriteSInt32(bodyCount));
    return layout;
}

double ComputeOrbitRefreshInterval(double rateDegreesPerCentury)
{
    const double rate = std::fabs(rateDegreesPerCentury);
    double interval = rate > 1e-8 ? 1.0 / (rate * 0.017453292519943295) * 0.00034906585039886593
                                  : 100000.0;
    if (interval > 1.0)
        interval = 1.0;
    if (interval < 0.0002737850787132101)
        interval = 0.001;
    return interval;
}

void BuildPlanetDataFile(const FSSpec& indexFile, const FSSpec& termFile, const FSSpec& target,
                         const std::vector<BuiltInBody>& bodies)
{
    const std::vector<uint8_t> index = ReadInput(indexFile, "series index");
    const std::vector<uint8_t> terms = ReadInput(termFile, "term file");
    CheckSeriesInputs(index, terms);

    std::string failure;
    const OSErr result = ReplaceFileSafely(target, [&](int16_t refNum) {
        try {
            TOpenForkStream stream(target, refNum);
            const PlanetDataFileLayout layout =
                WritePlanetDataFileHead(stream, terms, int32_t(bodies.size()));
            for (const BuiltInBody& entry : bodies) {
                // Every body is written and destroyed before the next is made, while the
                // stream still holds its file open: a data body reads its block back from it.
                const std::unique_ptr<TStaticPlanet> body = entry.make(layout, index);
                ThrowIfNil(body.get());
                ThrowIfError(stream.WriteUInt8(GetBodyRecordType(*body)));
                const int32_t lengthPosition = stream.GetMarker();
                ThrowIfError(stream.WriteSInt32(0));
                body->WriteToStream(stream, entry.withDataPosition ? layout.bodyCountPosition : 0,
                                    0);
                TPlanetDI::PatchRecordLength(stream, lengthPosition);
            }
        } catch (const LException& error) {
            failure = error.GetErrorMessage();
            throw;
        }
    });
    if (result != noErr) {
        const std::string message =
            "the planet data file was not built" + (failure.empty() ? "" : ": " + failure);
        ThrowError(result, message.c_str());
    }
}
