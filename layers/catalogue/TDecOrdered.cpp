// Reading a declination-ordered input one group of rows at a time.

#include "layers/catalogue/TDecOrdered.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <numbers>

TDecOrdered::TDecOrdered(std::unique_ptr<LStream> source, int32_t recordSize, int32_t expectedCount)
    : TMetaChunkedConverter(std::move(source)), mRecordSize(recordSize > 0 ? recordSize : 1),
      mExpectedCount(expectedCount > 0 ? expectedCount : 0)
{
}

void TDecOrdered::SetChunkGrid(int16_t columns, int16_t rows, int16_t magnitudeLimit)
{
    TMetaChunkedConverter::SetChunkGrid(columns, rows, magnitudeLimit);
    mBandCapacity = (rows > 0 ? int64_t(mExpectedCount) / rows : 0) * 5 + 400;
}

bool TDecOrdered::LoadSource()
{
    if (mRowsPerCell >= kMaxBandRows || mCapRows >= kMaxBandRows)
        return false;
    int32_t buffers = std::max<int32_t>(mRowsPerCell, mCapRows);
    try {
        mBands.assign(std::size_t(buffers), BandBuffer());
        for (BandBuffer& band : mBands)
            band.records.resize(std::size_t(mBandCapacity) * std::size_t(mRecordSize));
    } catch (const std::bad_alloc&) {
        ThrowError(kSetUpFailed, "no memory for the row buffers");
    }
    return true;
}

BandBuffer& TDecOrdered::GetBandRecords(int32_t row)
{
    if (row < mFirstHeldRow) {
        bool ordinary = row >= mCapRows && row < mRowCount - mCapRows;
        int32_t group = ordinary ? mRowsPerCell : mCapRows;
        group = std::clamp<int32_t>(group, 1, int32_t(mBands.size()));
        Progress("Reading", 0);
        for (int32_t i = 0; i < group; ++i)
            ReadBand(mBands[std::size_t(i)], row - i);
        Progress("Sorting", 0);
        for (int32_t i = 0; i < group; ++i)
            SortBand(mBands[std::size_t(i)]);
        mFirstHeldRow = row - (group - 1);
        mLastHeldRow = row;
        return mBands[0];
    }
    int32_t index = mLastHeldRow - row;
    if (index < 0 || index >= int32_t(mBands.size()))
        ThrowError(kSetUpFailed, "a row was asked for after its lines were read");
    return mBands[std::size_t(index)];
}

void TDecOrdered::ReadBand(BandBuffer& buffer, int32_t row)
{
    double rowTop = std::numbers::pi / 2 - row * mRowStep;
    buffer.count = 0;
    LStream* source = Source();
    if (source == nullptr)
        return;
    LStr255 line;
    while (true) {
        int32_t marker = source->GetMarker();
        int32_t lines = 0;
        if (!ReadDataLine(source, &line, &lines)) {
            source->SetMarker(marker, streamFrom_Start);
            return;
        }
        mLineCount += lines;
        std::size_t needed = (std::size_t(buffer.count) + 1) * std::size_t(mRecordSize);
        if (needed > buffer.records.size())
            buffer.records.resize(std::max(needed, buffer.records.size() * 2));
        if (!ParseRecord(rowTop, line, buffer.RecordAt(buffer.count, mRecordSize))) {
            mLineCount -= lines;
            source->SetMarker(marker, streamFrom_Start);
            return;
        }
        ++buffer.count;
    }
}

double TDecOrdered::DMSToDegrees(int32_t units, int32_t minutes, double seconds, char sign)
{
    double degrees = units + (minutes + seconds / 60.0) / 60.0;
    return sign == '-' ? -degrees : degrees;
}

double TDecOrdered::DMTenthsToDegrees(int32_t units, int32_t minutes, int32_t tenths, char sign)
{
    double degrees = units + (minutes + tenths / 600.0) / 60.0;
    return sign == '-' ? -degrees : degrees;
}
