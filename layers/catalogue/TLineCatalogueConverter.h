#pragma once
// A small declination-ordered converter: lines of declination and right ascension (degrees),
// magnitude and an integer payload, south first, become 16-byte records (right ascension and
// declination in radians as IEEE singles, magnitude in hundredths, 2 pad bytes, the payload),
// each chunk's records ordered by magnitude. The data builders and the catalogue tool use it.

#include "layers/catalogue/TDecOrdered.h"

#include <cstdint>

struct LineRecord {
    static constexpr int32_t kSize = 16;
    float rightAscension = 0;  // radians, [0, 2 pi)
    float declination = 0;     // radians
    int16_t magnitude = 0;     // hundredths
    int32_t payload = 0;

    void ReadFromBytes(const uint8_t* bytes);
    void WriteToBytes(uint8_t* outBytes) const;
};

class TLineCatalogueConverter : public TDecOrdered {
public:
    TLineCatalogueConverter(std::unique_ptr<LStream> source, int32_t expectedCount);

    // Lines whose fields cannot be read end the build with this code.
    static constexpr int32_t kBadLine = 524;

protected:
    void SortBand(BandBuffer& buffer) override;
    bool ParseRecord(double rowTop, const LString& line, uint8_t* outRecord) override;
    int16_t WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds& bounds) override;
    std::string GetDefaultFileName() const override { return "Line Catalogue"; }
};
