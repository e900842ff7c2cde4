#pragma once
// A planet computed from the VSOP87 series: its block holds the terms (A, B, C as three doubles)
// of 18 series, the variables L, B and R each to the fifth power of time; the record holds where
// each series begins and how many terms it has, and the counts of leading terms that keep each
// truncation level within its accuracy over each span of time.

#include "bodies/planets/TStaticDataPlanet.h"

#include <cstdint>

// The variables and sizes of the series and of their truncation tables.
enum : int32_t { kSeriesL = 0, kSeriesB = 1, kSeriesR = 2 };
constexpr int32_t kSeriesVariables = 3;
constexpr int32_t kSeriesPowers = 6;
constexpr int32_t kSeriesSpans = 3;
constexpr int32_t kSeriesLevels = 5;
constexpr int32_t kVSOP87TermBytes = 24;

struct VSOP87SeriesEntry {
    int32_t first = 0; // term index within the block
    int32_t count = 0;
};

class TStaticVSOP87Planet : public TStaticDataPlanet {
public:
    TStaticVSOP87Planet() = default;
    // The data-planet part, the 18 directory entries and the 90 level triplets. A block length
    // that is not a whole number of terms, a directory entry outside the block or a level count
    // above its series' count raises kDamagedSeriesBlockError.
    TStaticVSOP87Planet(LStream& stream, LFile* file);
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;

    // The data-planet part, the directory, then the truncation table computed from the terms
    // read back through GetSeriesData from the file being written (stream must be that file).
    void WriteToStream(LStream& stream, int32_t dataPosition,
                       int32_t dataLength) const override;
    // Every whole term of the block (bytes behind the last whole term stay as read). A
    // non-finite number raises kDamagedSeriesBlockError.
    void ConvertSeriesData(Handle block) override;

    // The builder's set-up: slot (1 to 8) of a series index of 72-byte slots of 18
    // little-endian int16 pairs (first term number, count), firstTermPosition the file position
    // of term 0 of the term run. The directory becomes relative to the slot's first term; the
    // block lies at firstTermPosition + 24 * first, 24 * (sum of counts) long. Returns the length.
    // The index must hold the slot (72 * slot + 72 bytes).
    int32_t SetSeriesIndex(int32_t slot, int32_t firstTermPosition, const unsigned char* index);
    // Computes the truncation counts from the loaded block and writes the 90 triplets at the
    // stream's marker (span, then level, then power; counts of L, B, R).
    void WriteTruncationTable(LStream& stream) const;

    const VSOP87SeriesEntry& GetSeries(int32_t variable, int32_t power) const
    {
        return mDirectory[variable][power];
    }
    void SetSeries(int32_t variable, int32_t power, const VSOP87SeriesEntry& entry)
    {
        mDirectory[variable][power] = entry;
    }
    // The leading terms of series (variable, power) that level keeps over span.
    int32_t GetLevelCount(int32_t span, int32_t level, int32_t power, int32_t variable) const
    {
        return mLevels[span][level][power][variable];
    }

private:
    void ComputeLevels(const unsigned char* terms);
    void CheckRecord() const;

    VSOP87SeriesEntry mDirectory[kSeriesVariables][kSeriesPowers];
    int32_t mLevels[kSeriesSpans][kSeriesLevels][kSeriesPowers][kSeriesVariables] = {};
};
