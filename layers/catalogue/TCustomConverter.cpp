// The user data file builder: the first pass into the scratch file, the grid of the expected
// count, the data lines as records and the catalogue's header.

#include "layers/catalogue/TCustomConverter.h"

#include "astro/TTime.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/CustomHeader.h"
#include "layers/catalogue/CustomRecord.h"
#include "layers/catalogue/TFeedbackDialog.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

using namespace chunked;

namespace {

using Header = TCustomTextHeader;

constexpr double kRowTopOfFirstPass = 99.0;
constexpr int32_t kShortestLine = 8;

double LoadDouble(const uint8_t* bytes)
{
    double value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void StoreDouble(uint8_t* bytes, double value) { std::memcpy(bytes, &value, sizeof value); }

int32_t LoadNative32(const uint8_t* bytes)
{
    int32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

void StoreNative32(uint8_t* bytes, int32_t value) { std::memcpy(bytes, &value, sizeof value); }

int16_t BandColumn(const uint8_t* record)
{
    int16_t value;
    std::memcpy(&value, record + CustomBandRecord::kColumn, sizeof value);
    return value;
}

bool HoldsVisibleText(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") != std::string::npos;
}

// The text of a data line from its seventh field on.
std::string TextFromSeventhField(const std::string& line)
{
    std::size_t at = 0;
    for (int32_t tabs = 0; tabs < 6; ++tabs) {
        at = line.find('\t', at);
        if (at == std::string::npos)
            return {};
        ++at;
    }
    return line.substr(at);
}

} // namespace

int16_t ConverterErrorItem(int32_t code)
{
    switch (code) {
    case 517: case 518: case 519: return 18;
    case 520: return 19;
    case 521: return 20;
    case 522: return 21;
    case 523: return 26;
    case 524: return 28;
    case 525: return 33;
    default: break;
    }
    if (code >= 500 && code <= 516)
        return int16_t(code - 499);
    return 31;
}

void ReportConverterError(int32_t code, int32_t line)
{
    std::string explanation = LStr255(10053, ConverterErrorItem(code)).ToStdString();
    std::size_t star = explanation.find('*');
    if (star != std::string::npos)
        explanation.replace(star, 1, std::to_string(line));
    if (const auto& alert = TChunkedConverter::GetErrorAlert())
        alert(LStr255(10053, 32).ToStdString(), explanation);
}

TCustomConverter::TCustomConverter(LStream& input)
    : TDecOrdered(nullptr, CustomBandRecord::kSize, int32_t(std::min<int64_t>(input.GetLength() / 100, 1 << 30)))
{
    PresortInput(input);
    mPreviousDeclination = -2000.0;
    mCheckOrder = true;
}

TCustomConverter::~TCustomConverter()
{
    mSource.reset();
    RemoveScratchFile();
}

void TCustomConverter::RemoveScratchFile()
{
    if (mHasScratch)
        FSpDelete(&mScratchSpec);
    mHasScratch = false;
}

std::string TCustomConverter::GetScratchPath() const { return mHasScratch ? FSSpecPath(mScratchSpec) : std::string(); }

TCustomConverter::Grid TCustomConverter::GridForCount(int64_t n)
{
    if (n <= 10000)
        return {20, 20, 4, 10, 4};
    if (n <= 100000)
        return {40, 35, 5, 10, 5};
    if (n <= 1000000)
        return {80, 50, 5, 5, 4};
    // 50 rows between the caps: ten cell rows of 5.
    return {100, 60, 5, 5, 5};
}

void TCustomConverter::SetUpEquinox()
{
    mPrecession.reset();
    if (mTextHeader == nullptr || !mTextHeader->NeedsPrecession())
        return;
    TTime time;
    time.SetJulianDate(mTextHeader->EquinoxJulianDate());
    TMatrix toJ2000;
    time.GetPrecessionMatrix(toJ2000, true);
    mPrecession = toJ2000;
}

void TCustomConverter::PresortInput(LStream& inputStream)
{
    struct LineEntry {
        double declination;
        int32_t offset;
        int32_t length;
    };
    std::unique_ptr<LFileStream> scratch;
    try {
        mStoreTexts = false;
        if (MakeTempFileSpec(&mScratchSpec) != noErr)
            ThrowError(Header::kFileFailed);
        mHasScratch = true;
        scratch = std::make_unique<LFileStream>(mScratchSpec);
        try {
            scratch->OpenDataFork(fsRdWrPerm);
        } catch (const LException&) {
            ThrowError(Header::kFileFailed);
        }
        // The input is read once into memory, and the passes read lines from there.
        const int32_t inputLength = inputStream.GetLength();
        mInputImage.assign(std::size_t(std::max(inputLength, 0)), '\0');
        inputStream.SetMarker(0, streamFrom_Start);
        if (inputLength > 0 && inputStream.ReadData(mInputImage.data(), inputLength) != inputLength)
            ThrowError(Header::kFileFailed, "the text could not be read");
        LDataStream input(mInputImage.data(), inputLength);
        mLineCount = 0;
        mTextHeader = std::make_unique<TCustomTextHeader>(input);
        mTextHeader->ReadHeader(mLineCount);
        const int32_t headerBytes = input.GetMarker();
        mScratchImage.assign(mInputImage.begin(), mInputImage.begin() + headerBytes);
        const int64_t expected = mTextHeader->expectedCount;
        if (mProgress != nullptr) {
            mProgress->Start(int32_t(std::clamp<int64_t>(expected * 2, 0, 1 << 30)), true);
            mProgress->Update("Ordering the data", 0);
        }
        SetUpEquinox();
        // Twice the expected count, but never more than the input's lines could fill.
        if (expected < 0 || expected > std::numeric_limits<int32_t>::max())
            ThrowError(Header::kNoMemory);
        const int64_t limit = 2 * expected - 2;
        const int64_t room = std::min<int64_t>(2 * expected, 2 * (input.GetLength() / kShortestLine + 2));
        std::vector<LineEntry> index;
        try {
            index.reserve(std::size_t(std::max<int64_t>(room, 0)));
        } catch (const std::bad_alloc&) {
            ThrowError(Header::kNoMemory);
        }
        std::array<uint8_t, CustomBandRecord::kSize> record{};
        LStr255 line;
        int32_t longest = 0;
        while (true) {
            const int32_t start = input.GetMarker();
            int32_t consumed = 0;
            if (!ReadDataLine(&input, &line, &consumed))
                break;
            mLineCount += consumed;
            ParseRecord(kRowTopOfFirstPass, line, record.data());
            if (int64_t(index.size()) >= limit)
                ThrowError(Header::kTooManyLines);
            const int32_t length = input.GetMarker() - start;
            index.push_back({LoadDouble(record.data() + CustomBandRecord::kDeclination), start, length});
            longest = std::max(longest, length);
            if (mProgress != nullptr && index.size() % 100 == 1)
                mProgress->Update("Reading", 1);
        }
        if (mProgress != nullptr)
            mProgress->Update("Sorting", 1);
        std::stable_sort(index.begin(), index.end(),
            [](const LineEntry& a, const LineEntry& b) { return a.declination < b.declination; });
        mScratchImage.reserve(mInputImage.size() + index.size());
        for (std::size_t i = 0; i < index.size(); ++i) {
            const LineEntry& entry = index[i];
            const char* line = mInputImage.data() + entry.offset;
            mScratchImage.insert(mScratchImage.end(), line, line + entry.length);
            // Every copied line ends with a line end, so a last line without one stays whole.
            if (entry.length == 0 || (line[entry.length - 1] != '\n' && line[entry.length - 1] != '\r'))
                mScratchImage.push_back('\n');
            if (mProgress != nullptr && i % 50 == 0)
                mProgress->Update("Writing", 1);
        }
        (void)longest;
        if (mScratchImage.size() > std::size_t(std::numeric_limits<int32_t>::max()))
            ThrowError(Header::kNoMemory, "the text is too long");
        if (!mScratchImage.empty())
            scratch->WriteBlock(mScratchImage.data(), int32_t(mScratchImage.size()));
        mInputImage.clear();
        mInputImage.shrink_to_fit();
        mTextHeader.reset();
        mPreviousDeclination = -2000.0;
        scratch.reset();
        mSource = std::make_unique<LDataStream>(mScratchImage.data(), int32_t(mScratchImage.size()));
    } catch (const LException& e) {
        ReportError(e.GetErrorCode(), e.GetErrorMessage());
        scratch.reset();
        mTextHeader.reset();
        RemoveScratchFile();
    }
}

bool TCustomConverter::Convert(const std::string& target)
{
    if (Source() == nullptr)
        return false;
    mLineCount = 0;
    Source()->SetMarker(0, streamFrom_Start);
    mTextHeader = std::make_unique<TCustomTextHeader>(*Source());
    mTextHeader->ReadHeader(mLineCount);
    SetUpEquinox();
    mObjectCount = mTextHeader->expectedCount;
    // The row buffers are sized by the count, but never beyond what the input's lines can fill.
    const int64_t fillable = Source()->GetLength() / kShortestLine + 1;
    SetExpectedCount(int32_t(std::clamp<int64_t>(std::min(mObjectCount, fillable), 0, std::numeric_limits<int32_t>::max())));
    const Grid grid = GridForCount(mObjectCount);
    SetChunkGrid(grid.columns, grid.rows, 32767);
    SetCellGrid(grid.capRows, grid.columnsPerCell, grid.rowsPerCell);
    mStoreTexts = true;
    mCheckOrder = true;
    mPreviousDeclination = -2000.0;
    return TChunkedConverter::Convert(target);
}

void TCustomConverter::ReportError(int32_t code, const std::string& detail)
{
    NoteError(code, detail);
    int32_t line = mLineCount;
    if (line == 0)
        line = mTextHeader != nullptr ? mTextHeader->headerLineCount : 0;
    ReportConverterError(code, line);
}

std::string TCustomConverter::GetDefaultFileName() const
{
    return mTextHeader != nullptr ? mTextHeader->name : std::string("Untitled Data");
}

std::unique_ptr<ChunkedHeader> TCustomConverter::MakeHeader() { return std::make_unique<CustomHeader>(); }

void TCustomConverter::FillHeader()
{
    CustomHeader& h = static_cast<CustomHeader&>(*mHeader);
    Output().SetMarker(0, streamFrom_End);
    const int64_t textOffset = OutputPosition();
    const int64_t textLength = int64_t(mTextBlock.size());
    CheckOutputRoom(textLength);
    TMetaChunkedConverter::FillHeader();
    h.textBlockOffset = textLength > 0 ? int32_t(textOffset) : 0;
    h.textBlockLength = int32_t(textLength);
    const TCustomTextHeader& text = *mTextHeader;
    h.SetName(text.name);
    h.version = 11;
    h.faintMagnitude = 32767;
    h.SetDescription(text.description);
    h.extensionFlag = mExtensionFlag;
    h.reserved1 = h.reserved2 = 0;
    h.drawOrder = text.drawOrder;
    h.optionsBase = uint32_t(text.optionsBase);
    h.handlerId = mHandlerID ? *mHandlerID : int32_t(MakeUniqueStamp());
    h.defaultMagnitude = int16_t(std::clamp(ToHundredths(text.defaultMagnitude), -32768, 32767));
    h.defaultSize = text.defaultSize * std::numbers::pi / 10800.0;
    h.largestSize = text.largestSize;
    for (int32_t i = 0; i < CustomHeader::kTypeCount; ++i) {
        CustomHeader::SetSlot(h.typeNames[i], text.typeNames[i]);
        CustomHeader::SetSlot(h.columnNames[i], text.columnNames[i]);
    }
    for (int32_t i = 0; i < CustomHeader::kStyleCount; ++i) {
        h.colours[i] = text.colours[i];
        CustomHeader::SetSlot(h.styleObjectTypes[i], text.styleObjectTypes[i]);
        CustomHeader::SetSlot(h.styleTexts[i], text.styleTexts[i]);
    }
}

bool TCustomConverter::ParseRecord(double rowTop, const LString& lineText, uint8_t* outRecord)
{
    const std::string line = lineText.ToStdString();
    if (int32_t(line.size()) < kShortestLine)
        ThrowError(Header::kShortLine);
    const std::vector<std::string> fields = SplitTabFields(line);
    auto field = [&](std::size_t i) -> const std::string& {
        static const std::string empty;
        return i < fields.size() ? fields[i] : empty;
    };
    CustomRecord record;
    int64_t number = 0;
    if (!ReadIntegerField(field(0), number) || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max())
        number = 0;
    record.catalogueNumber = int32_t(number);
    int64_t type = 0;
    if (!ReadIntegerField(field(1), type) || type < 1 || type > 8)
        ThrowError(Header::kBadObjectType);
    record.objectType = uint8_t(type - 1);
    if (field(2).empty()) {
        record.magnitude = CustomRecord::kNoMagnitude;
    } else {
        const double magnitude = ReadRealField(field(2));
        if (!(magnitude >= -99.0 && magnitude <= 99.0))
            ThrowError(Header::kBadMagnitude);
        record.magnitude = int16_t(ToHundredths(magnitude));
    }
    int64_t style = 0;
    if (!ReadIntegerField(field(3), style) || style < 0 || style > 49)
        ThrowError(Header::kBadStyle);
    record.style = uint8_t(style);
    const double raDegrees = ReadRealField(field(4));
    if (!std::isfinite(raDegrees))
        ThrowError(Header::kBadRightAscension);
    const double decDegrees = ReadRealField(field(5));
    if (!(decDegrees >= -90.0000001 && decDegrees <= 90.0000001))
        ThrowError(Header::kBadDeclination);
    double ra = std::fmod(raDegrees * std::numbers::pi / 180.0, 2.0 * std::numbers::pi);
    if (ra < 0.0)
        ra += 2.0 * std::numbers::pi;
    const double dec = decDegrees * std::numbers::pi / 180.0;
    TCartesian direction(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
    if (mPrecession)
        direction.SetRotated(*mPrecession, direction);
    record.SetDirection(direction.x, direction.y, direction.z);
    double declination = std::asin(std::clamp(direction.z, -1.0, 1.0));
    double rightAscension = std::atan2(direction.y, direction.x);
    if (rightAscension < 0.0)
        rightAscension += 2.0 * std::numbers::pi;
    if (mCheckOrder && declination < mPreviousDeclination)
        ThrowError(Header::kNotInOrder);
    mPreviousDeclination = declination;
    const bool belongs = declination < rowTop;
    int32_t textOffset = CustomRecord::kNoText;
    if (belongs) {
        std::string text = TextFromSeventhField(line);
        if (mTextHeader != nullptr)
            mTextHeader->ExtractSpecialColumns(text, record);
        if (mObjectCount > 45000 && mObjectCount < 100000)
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (mStoreTexts && HoldsVisibleText(text))
            AddTextEntry(text, textOffset);
    }
    record.textOffset = textOffset;
    if (mTextHeader != nullptr && std::isfinite(record.size1) && record.size1 > mTextHeader->largestSize)
        mTextHeader->largestSize = record.size1;
    std::memset(outRecord, 0, CustomBandRecord::kSize);
    record.WriteToBytes(outRecord);
    StoreDouble(outRecord + CustomBandRecord::kDeclination, declination);
    StoreDouble(outRecord + CustomBandRecord::kRightAscension, rightAscension);
    StoreNative32(outRecord + CustomBandRecord::kTextOffset, textOffset);
    int16_t column = 0;
    if (belongs && mRowStep > 0.0 && mColumnStep > 0.0) {
        const int32_t row = int32_t(std::lround((std::numbers::pi / 2 - rowTop) / mRowStep));
        if (row > 0 && row < mRowCount - 1)
            column = int16_t(std::clamp<int32_t>(int32_t(std::floor(rightAscension / mColumnStep)), 0, mColumnCount - 1));
    }
    std::memcpy(outRecord + CustomBandRecord::kColumn, &column, sizeof column);
    return belongs;
}

void TCustomConverter::SortBand(BandBuffer& buffer)
{
    // By chunk column, then magnitude (records without one first); equal keys keep reading order.
    const int32_t size = CustomBandRecord::kSize;
    std::vector<int32_t> order(std::size_t(buffer.count));
    for (int32_t i = 0; i < buffer.count; ++i)
        order[std::size_t(i)] = i;
    auto column = [&](int32_t i) { return BandColumn(buffer.RecordAt(i, size)); };
    auto magnitude = [&](int32_t i) { return LoadS16(buffer.RecordAt(i, size) + 34); };
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
        return column(a) != column(b) ? column(a) < column(b) : magnitude(a) < magnitude(b);
    });
    std::vector<uint8_t> sorted(std::size_t(buffer.count) * std::size_t(size));
    for (int32_t i = 0; i < buffer.count; ++i)
        std::memcpy(sorted.data() + std::size_t(i) * std::size_t(size), buffer.RecordAt(order[std::size_t(i)], size),
            std::size_t(size));
    if (!sorted.empty())
        std::memcpy(buffer.records.data(), sorted.data(), sorted.size());
}

int16_t TCustomConverter::WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds&)
{
    BandBuffer& band = GetBandRecords(row);
    const int32_t size = CustomBandRecord::kSize;
    int32_t low = 0, high = band.count;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (BandColumn(band.RecordAt(middle, size)) < column)
            low = middle + 1;
        else
            high = middle;
    }
    int16_t key = kEmptyChunkMagnitude;
    std::vector<uint8_t> out;
    for (int32_t i = low; i < band.count; ++i) {
        const uint8_t* bytes = band.RecordAt(i, size);
        if (BandColumn(bytes) != column)
            break;
        const int16_t magnitude = LoadS16(bytes + 34);
        if (magnitude > mMagnitudeLimit)
            continue;
        key = std::min(key, magnitude);
        const int32_t recordOffset = int32_t(out.size());
        out.insert(out.end(), bytes, bytes + CustomRecord::kSize);
        const int32_t textOffset = LoadNative32(bytes + CustomBandRecord::kTextOffset);
        if (textOffset != CustomRecord::kNoText)
            SetTextEntryLocation(textOffset, recordOffset, int16_t(column), int16_t(row));
    }
    if (!out.empty()) {
        CheckOutputRoom(int64_t(out.size()));
        Output().WriteBlock(out.data(), int32_t(out.size()));
    }
    return key;
}
