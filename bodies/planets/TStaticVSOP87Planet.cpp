// VSOP87 planets: their record extension, block conversion and truncation tables.

#include "bodies/planets/TStaticVSOP87Planet.h"

#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/elements/ElementStreams.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <cmath>
#include <cstring>
#include <vector>

TStaticVSOP87Planet::TStaticVSOP87Planet(LStream& stream, LFile* file)
    : TStaticDataPlanet(stream, file)
{
    for (auto& variable : mDirectory)
        for (VSOP87SeriesEntry& entry : variable) {
            entry.first = ReadElementSInt32(stream);
            entry.count = ReadElementSInt32(stream);
        }
    for (auto& span : mLevels)
        for (auto& level : span)
            for (auto& power : level)
                for (int32_t& count : power)
                    count = ReadElementSInt32(stream);
    CheckRecord();
}

void TStaticVSOP87Planet::CheckRecord() const
{
    if (GetDataLength() < 0 || GetDataLength() % kVSOP87TermBytes != 0)
        ThrowDamaged("its series block is not a whole number of terms");
    const int64_t terms = GetDataLength() / kVSOP87TermBytes;
    for (const auto& variable : mDirectory)
        for (const VSOP87SeriesEntry& entry : variable)
            if (entry.first < 0 || entry.count < 0 || int64_t(entry.first) + entry.count > terms)
                ThrowDamaged("a series of its directory lies outside its block");
    for (const auto& span : mLevels)
        for (const auto& level : span)
            for (int32_t power = 0; power < kSeriesPowers; ++power)
                for (int32_t variable = 0; variable < kSeriesVariables; ++variable) {
                    const int32_t count = level[power][variable];
                    if (count < 0 || count > mDirectory[variable][power].count)
                        ThrowDamaged("a truncation count exceeds its series");
                }
}

void TStaticVSOP87Planet::WriteToStream(LStream& stream, int32_t dataPosition,
                                        int32_t dataLength) const
{
    TStaticDataPlanet::WriteToStream(stream, dataPosition, dataLength);
    for (const auto& variable : mDirectory)
        for (const VSOP87SeriesEntry& entry : variable) {
            ThrowIfError(stream.WriteSInt32(entry.first));
            ThrowIfError(stream.WriteSInt32(entry.count));
        }
    WriteTruncationTable(stream);
}

void TStaticVSOP87Planet::ConvertSeriesData(Handle block)
{
    const auto size = int64_t(GetHandleSize(block));
    auto* bytes = reinterpret_cast<unsigned char*>(*block);
    const int64_t terms = size / kVSOP87TermBytes;
    for (int64_t i = 0; i < terms * 3; ++i) {
        ConvertBigEndianDouble(bytes + 8 * i);
        double value = 0.0;
        std::memcpy(&value, bytes + 8 * i, sizeof value);
        if (!std::isfinite(value))
            ThrowDamaged("its series block holds a number that is not finite");
    }
}

int32_t TStaticVSOP87Planet::SetSeriesIndex(int32_t slot, int32_t firstTermPosition,
                                            const unsigned char* index)
{
    const unsigned char* pairs = index + 72 * slot;
    auto read = [&](int32_t n) { return int16_t(uint16_t(pairs[2 * n]) | pairs[2 * n + 1] << 8); };
    const int32_t base = read(0);
    int32_t total = 0;
    for (int32_t variable = 0; variable < kSeriesVariables; ++variable)
        for (int32_t power = 0; power < kSeriesPowers; ++power) {
            const int32_t pair = 2 * (variable * kSeriesPowers + power);
            mDirectory[variable][power] = {read(pair) - base, read(pair + 1)};
            total += read(pair + 1);
        }
    const int32_t length = kVSOP87TermBytes * total;
    SetDataBlock(firstTermPosition + kVSOP87TermBytes * base, length);
    return length;
}

void TStaticVSOP87Planet::ComputeLevels(const unsigned char* terms)
{
    // The counts are computed afresh: only the directory must fit the block.
    std::memset(mLevels, 0, sizeof mLevels);
    double semiMajorAxis = 0.0;
    if (!GetSemiMajorAxis(semiMajorAxis) || !(semiMajorAxis > 0.0))
        semiMajorAxis = 1.0;
    CheckRecord();
    for (int32_t span = 0; span < kSeriesSpans; ++span)
        for (int32_t variable = 0; variable < kSeriesVariables; ++variable)
            for (int32_t power = 0; power < kSeriesPowers; ++power) {
                const VSOP87SeriesEntry& entry = mDirectory[variable][power];
                std::vector<double> amplitudes(size_t(entry.count));
                for (int32_t n = 0; n < entry.count; ++n) {
                    std::memcpy(&amplitudes[size_t(n)],
                                terms + kVSOP87TermBytes * int64_t(entry.first + n),
                                sizeof(double));
                    if (variable == kSeriesR)
                        amplitudes[size_t(n)] /= semiMajorAxis;
                }
                int32_t counts[kSeriesLevels];
                CountSeriesLevels(amplitudes.data(), entry.count, span, power, counts);
                for (int32_t level = 0; level < kSeriesLevels; ++level)
                    mLevels[span][level][power][variable] = counts[level];
            }
}

void TStaticVSOP87Planet::WriteTruncationTable(LStream& stream) const
{
    // The counts belong to the terms just written; the record reader sees them as constants.
    // The block is read back through the same file, which moves its marker.
    auto* self = const_cast<TStaticVSOP87Planet*>(this);
    const int32_t marker = stream.GetMarker();
    const Handle block = self->GetSeriesData();
    if (GetHandleSize(block) < GetDataLength())
        ThrowDamaged("its series block is shorter than its record says");
    self->ComputeLevels(reinterpret_cast<const unsigned char*>(*block));
    stream.SetMarker(marker, streamFrom_Start);
    for (const auto& span : mLevels)
        for (const auto& level : span)
            for (const auto& power : level)
                for (int32_t count : power)
                    ThrowIfError(stream.WriteSInt32(count));
}
