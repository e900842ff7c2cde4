#pragma once
// Feeds the chunk walk from an input ordered by declination, south first: the input is read once,
// one group of rows at a time (the rows of one cell row, or of one cap), each row's records held
// in a band buffer and sorted by the subclass. Buffers grow as a row needs.

#include "layers/catalogue/TMetaChunkedConverter.h"

#include <cstdint>
#include <vector>

class LString;

// The records of one row, record size bytes each, in the subclass's layout.
struct BandBuffer {
    int32_t count = 0;
    std::vector<uint8_t> records;
    uint8_t* RecordAt(int32_t index, int32_t recordSize)
    {
        return records.data() + std::size_t(index) * std::size_t(recordSize);
    }
};

class TDecOrdered : public TMetaChunkedConverter {
public:
    static constexpr int32_t kMaxBandRows = 30;
    static constexpr int32_t kNothingHeld = 2147483647;

    TDecOrdered(std::unique_ptr<LStream> source, int32_t recordSize, int32_t expectedCount);

    // Then the band capacity: (expected / rows) x 5 + 400 records, in 64 bits.
    void SetChunkGrid(int16_t columns, int16_t rows, int16_t magnitudeLimit) override;

    // The buffer of the row, reading and sorting the row's group when the row lies north of it.
    BandBuffer& GetBandRecords(int32_t row);

    // The count that sizes the row buffers (before SetChunkGrid).
    void SetExpectedCount(int32_t count) { mExpectedCount = count > 0 ? count : 0; }
    int64_t GetBandCapacity() const { return mBandCapacity; }
    int32_t GetFirstHeldRow() const { return mFirstHeldRow; }
    int32_t GetLastHeldRow() const { return mLastHeldRow; }
    int32_t GetRecordSize() const { return mRecordSize; }

    static double DMSToDegrees(int32_t units, int32_t minutes, double seconds, char sign);
    static double DMTenthsToDegrees(int32_t units, int32_t minutes, int32_t tenths, char sign);

protected:
    bool LoadSource() override;
    // Fills the buffer with the records of the row: every line whose declination lies below the
    // row's top. The first line that belongs further north is left for the next row.
    virtual void ReadBand(BandBuffer& buffer, int32_t row);
    virtual void SortBand(BandBuffer& buffer) = 0;
    // Turns the line into the record at outRecord; true when it belongs below rowTop (radians),
    // false for a line further north. Throws for a line that is wrong.
    virtual bool ParseRecord(double rowTop, const LString& line, uint8_t* outRecord) = 0;

private:
    int32_t mRecordSize;
    int32_t mExpectedCount;
    int64_t mBandCapacity = 0;
    std::vector<BandBuffer> mBands;
    int32_t mFirstHeldRow = kNothingHeld;
    int32_t mLastHeldRow = kNothingHeld;
};
