// Converting lines of positions, magnitudes and payloads into a meta-chunked file.

#include "layers/catalogue/TLineCatalogueConverter.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

using namespace chunked;

void LineRecord::ReadFromBytes(const uint8_t* bytes)
{
    rightAscension = std::bit_cast<float>(LoadU32(bytes));
    declination = std::bit_cast<float>(LoadU32(bytes + 4));
    magnitude = LoadS16(bytes + 8);
    payload = LoadS32(bytes + 12);
}

void LineRecord::WriteToBytes(uint8_t* outBytes) const
{
    StoreU32(outBytes, std::bit_cast<uint32_t>(rightAscension));
    StoreU32(outBytes + 4, std::bit_cast<uint32_t>(declination));
    StoreS16(outBytes + 8, magnitude);
    StoreS16(outBytes + 10, 0);
    StoreS32(outBytes + 12, payload);
}

TLineCatalogueConverter::TLineCatalogueConverter(std::unique_ptr<LStream> source, int32_t expectedCount)
    : TDecOrdered(std::move(source), LineRecord::kSize, expectedCount)
{
}

// While a record waits in its row's buffer, its pad bytes hold its chunk's column (0 on the pole
// rows), so that a row sorts by column, then magnitude, and each chunk is one run of the buffer.
namespace {

int16_t BufferedColumn(const uint8_t* record)
{
    return LoadS16(record + 10);
}

} // namespace

void TLineCatalogueConverter::SortBand(BandBuffer& buffer)
{
    struct Sorted {
        int16_t column;
        int16_t magnitude;
        std::array<uint8_t, LineRecord::kSize> bytes;
    };
    std::vector<Sorted> records(std::size_t(buffer.count));
    for (int32_t i = 0; i < buffer.count; ++i) {
        const uint8_t* bytes = buffer.RecordAt(i, LineRecord::kSize);
        Sorted& r = records[std::size_t(i)];
        r.column = BufferedColumn(bytes);
        r.magnitude = LoadS16(bytes + 8);
        std::memcpy(r.bytes.data(), bytes, LineRecord::kSize);
    }
    std::stable_sort(records.begin(), records.end(), [](const Sorted& a, const Sorted& b) {
        return a.column != b.column ? a.column < b.column : a.magnitude < b.magnitude;
    });
    for (int32_t i = 0; i < buffer.count; ++i)
        std::memcpy(buffer.RecordAt(i, LineRecord::kSize), records[std::size_t(i)].bytes.data(), LineRecord::kSize);
}

bool TLineCatalogueConverter::ParseRecord(double rowTop, const LString& line, uint8_t* outRecord)
{
    std::string text = line.ToStdString();
    const char* at = text.c_str();
    char* end = nullptr;
    double fields[3];
    for (double& field : fields) {
        field = std::strtod(at, &end);
        if (end == at || !std::isfinite(field))
            ThrowError(kBadLine, ("line " + std::to_string(mLineCount) + " is not 'dec ra mag payload'").c_str());
        at = end;
    }
    long payload = std::strtol(at, &end, 10);
    if (end == at || fields[0] < -90.0 || fields[0] > 90.0 || fields[2] < -327.0 || fields[2] > 327.0)
        ThrowError(kBadLine, ("line " + std::to_string(mLineCount) + " is not 'dec ra mag payload'").c_str());
    double declination = fields[0] * std::numbers::pi / 180.0;
    if (!(declination < rowTop))
        return false;
    double rightAscension = std::fmod(fields[1], 360.0);
    if (rightAscension < 0)
        rightAscension += 360.0;
    LineRecord record;
    record.rightAscension = float(rightAscension * std::numbers::pi / 180.0);
    record.declination = float(declination);
    record.magnitude = int16_t(std::trunc(fields[2] * 100.0));
    record.payload = int32_t(payload);
    record.WriteToBytes(outRecord);
    int32_t row = int32_t(std::lround((std::numbers::pi / 2 - rowTop) / mRowStep));
    int32_t column = int32_t(std::floor(double(record.rightAscension) / mColumnStep));
    column = std::clamp<int32_t>(column, 0, mColumnCount - 1);
    if (row <= 0 || row >= mRowCount - 1)
        column = 0;
    StoreS16(outRecord + 10, int16_t(column));
    return true;
}

int16_t TLineCatalogueConverter::WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds&)
{
    BandBuffer& band = GetBandRecords(row);
    int16_t key = kEmptyChunkMagnitude;
    // The chunk's run of the sorted row: the first record of its column by binary search.
    int32_t low = 0, high = band.count;
    while (low < high) {
        int32_t middle = low + (high - low) / 2;
        if (BufferedColumn(band.RecordAt(middle, LineRecord::kSize)) < column)
            low = middle + 1;
        else
            high = middle;
    }
    std::vector<uint8_t> out;
    for (int32_t i = low; i < band.count; ++i) {
        const uint8_t* bytes = band.RecordAt(i, LineRecord::kSize);
        if (BufferedColumn(bytes) != column)
            break;
        key = std::min(key, LoadS16(bytes + 8));
        std::size_t at = out.size();
        out.insert(out.end(), bytes, bytes + LineRecord::kSize);
        StoreS16(out.data() + at + 10, 0);
    }
    if (!out.empty()) {
        CheckOutputRoom(int64_t(out.size()));
        Output().WriteBlock(out.data(), int32_t(out.size()));
    }
    return key;
}
