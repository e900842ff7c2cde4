// Converting lines of positions, magnitudes and payloads into a meta-chunked file.

#include "layers/catalogue/TLineCatalogueConverter.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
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

void TLineCatalogueConverter::SortBand(BandBuffer& buffer)
{
    std::vector<LineRecord> records(std::size_t(buffer.count));
    for (int32_t i = 0; i < buffer.count; ++i)
        records[std::size_t(i)].ReadFromBytes(buffer.RecordAt(i, LineRecord::kSize));
    std::stable_sort(records.begin(), records.end(),
        [](const LineRecord& a, const LineRecord& b) { return a.magnitude < b.magnitude; });
    for (int32_t i = 0; i < buffer.count; ++i)
        records[std::size_t(i)].WriteToBytes(buffer.RecordAt(i, LineRecord::kSize));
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
    return true;
}

int16_t TLineCatalogueConverter::WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds&)
{
    BandBuffer& band = GetBandRecords(row);
    bool pole = row == 0 || row == mRowCount - 1;
    int16_t key = kEmptyChunkMagnitude;
    std::vector<uint8_t> out;
    for (int32_t i = 0; i < band.count; ++i) {
        const uint8_t* bytes = band.RecordAt(i, LineRecord::kSize);
        LineRecord record;
        record.ReadFromBytes(bytes);
        int32_t recordColumn = int32_t(std::floor(double(record.rightAscension) / mColumnStep));
        recordColumn = std::clamp<int32_t>(recordColumn, 0, mColumnCount - 1);
        if (!pole && recordColumn != column)
            continue;
        key = std::min(key, record.magnitude);
        out.insert(out.end(), bytes, bytes + LineRecord::kSize);
    }
    if (!out.empty()) {
        CheckOutputRoom(int64_t(out.size()));
        Output().WriteBlock(out.data(), int32_t(out.size()));
    }
    return key;
}
