#include "tools/starbuild/BrightStarWriter.h"

#include "stars/catalogue/HTStarRecord.h"
#include "stars/catalogue/THTHeader.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/TMetaChunkedConverter.h"
#include "math/TCartesian.h"
#include "math/TFixedVector.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>
#include <fstream>
#include <vector>

namespace starbuild {

uint32_t MagnitudeCode(double magnitude)
{
    double target = magnitude * 100.0;
    uint32_t best = 0;
    double bestError = 1e300;
    for (uint32_t code = 0; code < 1024; ++code) {
        double error = std::fabs(MagnitudeFromCode(code) - target);
        if (error < bestError) {
            bestError = error;
            best = code;
        }
    }
    return best;
}

int16_t MotionCode(double mas)
{
    double units = std::round(mas / 0.4);
    return int16_t(std::clamp(units, -32768.0, 32767.0));
}

uint16_t ParallaxWord(double mas)
{
    if (!(mas > 0.0))
        return 0;
    double code = std::min(std::round(mas / 0.05), 16383.0);
    return uint16_t(uint16_t(code) | 0x4000);
}

std::string AuxiliaryText(const StarEntry& star)
{
    if (star.properName.empty() && star.letter.empty() && star.flamsteed.empty() && star.constellation == 0)
        return {};
    std::string text = star.properName + '\t' + star.letter + '\t' + star.flamsteed + '\t';
    if (star.constellation >= 1 && star.constellation <= 88)
        text += char(99 + star.constellation);
    if (text.size() > 247)
        text.resize(247);
    uint32_t word = star.hip << 14;
    const char tail[8] = {char(word >> 24), char(word >> 16), char(word >> 8), char(word), 0, 0, 0, 1};
    text.append(tail, 8);
    return text;
}

namespace {

constexpr int32_t kRecord = HTStarRecord::kSize;

struct Placed {
    HTStarRecord record;
    int32_t hundredths;
    uint32_t hip;
    int32_t auxOffset; // -1: none
    int32_t row, column;
    double declination, rightAscension;
};

class Writer : public TMetaChunkedConverter {
public:
    Writer(const std::vector<StarEntry>& stars, WriteCounts& counts)
        : TMetaChunkedConverter(nullptr), mStars(stars), mCounts(counts)
    {
    }

protected:
    std::unique_ptr<ChunkedHeader> MakeHeader() override { return std::make_unique<THTHeader>(); }
    std::string GetDefaultFileName() const override { return "Bright Stars"; }

    bool LoadSource() override
    {
        mPlaced.reserve(mStars.size());
        for (const StarEntry& star : mStars) {
            Placed p{};
            double ra = std::fmod(star.rightAscension, 2 * std::numbers::pi);
            if (ra < 0)
                ra += 2 * std::numbers::pi;
            TCartesian c(std::cos(star.declination) * std::cos(ra), std::cos(star.declination) * std::sin(ra),
                std::sin(star.declination));
            StoreBE32(p.record.head, uint32_t(int32_t(std::lround(c.x * 2147483647.0))));
            StoreBE32(p.record.head + 4, uint32_t(int32_t(std::lround(c.y * 2147483647.0))));
            StoreBE32(p.record.head + 8, uint32_t(int32_t(std::lround(c.z * 2147483647.0))));
            uint32_t flags = MagnitudeCode(star.magnitude) | (uint32_t(star.variability & 3) << 11) |
                (star.multiple ? 1u << 13 : 0u);
            StoreBE32(p.record.head + 12, flags);
            uint16_t parallax = ParallaxWord(star.parallax);
            std::string aux = AuxiliaryText(star);
            p.auxOffset = -1;
            uint32_t identifier = star.hip << 14;
            if (!aux.empty()) {
                AddTextEntry(aux, p.auxOffset);
                parallax |= 0x8000;
                identifier = uint32_t(p.auxOffset);
                ++mCounts.named;
            }
            StoreBE16(p.record.tail, parallax);
            StoreBE16(p.record.tail + 2,
                uint16_t(star.hasColour ? int16_t(std::clamp(std::round(star.colourIndex * 1000.0), -32767.0, 32767.0))
                                        : HTStarRecord::kNoColourIndex));
            StoreBE16(p.record.tail + 4, uint16_t(MotionCode(star.pmDec)));
            StoreBE16(p.record.tail + 6, uint16_t(MotionCode(star.pmRA)));
            StoreBE32(p.record.tail + 8, identifier);
            p.hundredths = p.record.GetMagnitude();
            p.hip = star.hip;
            p.declination = star.declination;
            p.rightAscension = ra;
            p.row = std::clamp<int32_t>(int32_t(std::floor((std::numbers::pi / 2 - star.declination) / mRowStep)), 0,
                mRowCount - 1);
            p.column = std::clamp<int32_t>(int32_t(std::floor(ra / mColumnStep)), 0, mColumnCount - 1);
            if (p.row == 0 || p.row == mRowCount - 1)
                p.column = 0;
            mPlaced.push_back(p);
        }
        std::vector<int32_t> order(mPlaced.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = int32_t(i);
        std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
            const Placed& x = mPlaced[std::size_t(a)];
            const Placed& y = mPlaced[std::size_t(b)];
            return x.hundredths != y.hundredths ? x.hundredths < y.hundredths : x.hip < y.hip;
        });
        for (int32_t i : order)
            mChunks[{mPlaced[std::size_t(i)].row, mPlaced[std::size_t(i)].column}].push_back(i);
        return true;
    }

    int16_t WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds& bounds) override
    {
        auto found = mChunks.find({row, column});
        if (found == mChunks.end())
            return 32767;
        int16_t key = 32767;
        std::vector<uint8_t> out;
        int32_t index = 0;
        for (int32_t i : found->second) {
            const Placed& p = mPlaced[std::size_t(i)];
            // Every star must lie in the chunk it is written to, or the readers would never see it.
            constexpr double slack = 1e-9;
            if (p.declination < bounds.declinationMinimum - slack || p.declination > bounds.declinationMaximum + slack)
                ThrowError(kSetUpFailed, "a star falls outside its chunk's declinations");
            if (p.auxOffset >= 0)
                SetTextEntryLocation(p.auxOffset, index * kRecord, int16_t(column), int16_t(row));
            key = std::min<int16_t>(key, int16_t(p.hundredths));
            out.insert(out.end(), p.record.head, p.record.head + 16);
            out.insert(out.end(), p.record.tail, p.record.tail + 12);
            ++index;
            ++mCounts.stars;
        }
        CheckOutputRoom(int64_t(out.size()));
        Output().WriteBlock(out.data(), int32_t(out.size()));
        return key;
    }

    void FillHeader() override
    {
        Output().SetMarker(0, streamFrom_End);
        int32_t auxOffset = int32_t(OutputPosition());
        int32_t auxSize = int32_t(mTextBlock.size());
        TMetaChunkedConverter::FillHeader();
        auto& h = static_cast<THTHeader&>(*mHeader);
        h.version = THTHeader::kFileKind;
        h.SetName("Bright Stars");
        h.auxiliaryBlockOffset = auxSize > 0 ? auxOffset : 0;
        h.auxiliaryBlockSize = auxSize;
        std::vector<uint8_t> nearby, fast;
        double faintest = 0, smallestParallax = 0, largest = 0;
        bool anyNearby = false;
        for (std::size_t i = 0; i < mPlaced.size(); ++i) {
            const Placed& p = mPlaced[i];
            const StarEntry& star = mStars[i];
            double sum = (std::abs(p.record.GetPMRACode()) + std::abs(p.record.GetPMDecCode())) * 0.4;
            largest = std::max(largest, sum);
            if (std::abs(p.record.GetPMRACode()) + std::abs(p.record.GetPMDecCode()) > kFastMotionThreshold * 2.5) {
                fast.insert(fast.end(), p.record.head, p.record.head + 16);
                fast.insert(fast.end(), p.record.tail, p.record.tail + 12);
                ++mCounts.fast;
            }
            if (p.record.HasParallax()) {
                nearby.insert(nearby.end(), p.record.head, p.record.head + 16);
                nearby.insert(nearby.end(), p.record.tail, p.record.tail + 12);
                faintest = anyNearby ? std::max(faintest, star.magnitude) : star.magnitude;
                smallestParallax = anyNearby ? std::min(smallestParallax, star.parallax) : star.parallax;
                anyNearby = true;
                ++mCounts.nearby;
            }
        }
        Output().SetMarker(0, streamFrom_End);
        h.nearbyTableOffset = nearby.empty() ? 0 : int32_t(OutputPosition());
        h.nearbyTableSize = int32_t(nearby.size());
        if (!nearby.empty())
            Output().WriteBlock(nearby.data(), int32_t(nearby.size()));
        h.fastTableOffset = fast.empty() ? 0 : int32_t(OutputPosition());
        h.fastTableSize = int32_t(fast.size());
        if (!fast.empty())
            Output().WriteBlock(fast.data(), int32_t(fast.size()));
        h.nearbyMagnitudeBound = faintest;
        h.nearbyParallaxBound = smallestParallax;
        h.fastMotionThreshold = kFastMotionThreshold;
        h.largestMotion = largest;
    }

private:
    const std::vector<StarEntry>& mStars;
    WriteCounts& mCounts;
    std::vector<Placed> mPlaced;
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> mChunks;
};

} // namespace

bool WriteBrightStarFile(const std::vector<StarEntry>& stars, const std::string& path, WriteCounts& outCounts,
    std::string& outError)
{
    outCounts = {};
    Writer writer(stars, outCounts);
    writer.SetChunkGrid(360, 180, 32767);
    writer.SetCellGrid(2, 10, 4);
    if (!writer.Convert(path)) {
        outError = writer.GetLastErrorText();
        return false;
    }
    return true;
}

bool WriteNumberIndexFile(const std::vector<StarEntry>& stars, const std::string& path, std::string& outError)
{
    struct Entry {
        float unused = 0.0f, longitude = 0.0f, latitude = 0.0f, value = -999.0f;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(kNumberIndexEntries));
    const double degrees = 180.0 / std::numbers::pi;
    for (const StarEntry& star : stars) {
        if (star.hip == 0 || star.hip >= uint32_t(kNumberIndexEntries))
            continue;
        Entry& e = entries[star.hip];
        if (e.value != -999.0f && !(star.magnitude < double(e.value)))
            continue;
        double ra = star.rightAscension * degrees;
        ra = std::fmod(ra, 360.0);
        if (ra < 0.0)
            ra += 360.0;
        e.longitude = float(ra);
        e.latitude = float(star.declination * degrees);
        e.value = float(star.magnitude);
    }
    std::vector<uint8_t> bytes(entries.size() * 16);
    auto put = [&](std::size_t at, float value) {
        uint32_t word = 0;
        std::memcpy(&word, &value, 4);
        bytes[at] = uint8_t(word >> 24);
        bytes[at + 1] = uint8_t(word >> 16);
        bytes[at + 2] = uint8_t(word >> 8);
        bytes[at + 3] = uint8_t(word);
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        put(i * 16, entries[i].unused);
        put(i * 16 + 4, entries[i].longitude);
        put(i * 16 + 8, entries[i].latitude);
        put(i * 16 + 12, entries[i].value);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        outError = "the number index could not be written to " + path;
        return false;
    }
    return true;
}

} // namespace starbuild
