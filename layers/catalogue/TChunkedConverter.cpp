// The build pipeline of chunked catalogue files.

#include "layers/catalogue/TChunkedConverter.h"
#include "layers/FilledSlots.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/TFeedbackDialog.h"
#include "platform/powerplant/LException.h"

#include <cstring>
#include <limits>
#include <numbers>

using namespace chunked;

namespace {

TChunkedConverter::ErrorAlert gErrorAlert;
TChunkedConverter::SaveFileQuery gSaveFileQuery;

std::string ReplaceFirstStar(std::string text, const std::string& by)
{
    std::size_t star = text.find('*');
    if (star != std::string::npos)
        text.replace(star, 1, by);
    return text;
}

} // namespace

void TChunkedConverter::SetErrorAlert(ErrorAlert alert) { gErrorAlert = std::move(alert); }
const TChunkedConverter::ErrorAlert& TChunkedConverter::GetErrorAlert() { return gErrorAlert; }
void TChunkedConverter::SetSaveFileQuery(SaveFileQuery query) { gSaveFileQuery = std::move(query); }
bool IsSaveFileQueryFilled() { return bool(gSaveFileQuery); }


TChunkedConverter::TChunkedConverter(std::unique_ptr<LStream> source) : mSource(std::move(source)) {}

TChunkedConverter::~TChunkedConverter() = default;

void TChunkedConverter::SetChunkGrid(int16_t columns, int16_t rows, int16_t magnitudeLimit)
{
    mColumnCount = columns;
    mRowCount = rows;
    mMagnitudeLimit = magnitudeLimit;
    mColumnStep = columns > 0 ? 2.0 * std::numbers::pi / columns : 0.0;
    mRowStep = rows > 0 ? std::numbers::pi / rows : 0.0;
    mFineIndexSize = int64_t(columns) * rows * kChunkEntrySize;
}

int32_t TChunkedConverter::GetProgressTotal() const
{
    return int32_t(mColumnCount) * (mRowCount - 2) + 2;
}

bool TChunkedConverter::Convert(const std::string& target)
{
    mLastError = 0;
    mLastErrorText.clear();
    try {
        SetUp(target);
        if (!mReady)
            ThrowError(kSetUpFailed, "the build could not be set up");
        while (!ChunkNext()) {
        }
        Progress("Clean up", 0);
        WriteIndex();
        FillHeader();
        WriteHeader();
        std::string path = target;
        bool mayReplace = false;
        if (path.empty()) {
            std::string proposed = GetDefaultFileName() + LStr255(10063, 4).ToStdString();
            if (!gSaveFileQuery || !gSaveFileQuery(proposed, path))
                ThrowError(kCancelled, "no file was chosen");
            mayReplace = true;
        }
        PlaceOutput(path, mayReplace);
        mReady = false;
        return true;
    } catch (const LException& e) {
        mReady = false;
        mOutput.reset();
        ReportError(e.GetErrorCode(), e.GetErrorMessage());
        return false;
    }
}

// The finished file takes the target's place in one step; a given target that exists is an
// error, as the build never overwrites a file it was not told to replace.
void TChunkedConverter::PlaceOutput(const std::string& path, bool mayReplace)
{
    FSSpec spec{};
    OSErr exists = PathToFSSpec(path.c_str(), spec, false);
    if (exists == noErr && !mayReplace)
        ThrowError(dupFNErr, "the target file exists already");
    OSErr err = PathToFSSpec(path.c_str(), spec, true);
    if (err != noErr)
        ThrowError(kOutputFailed, "the target file cannot be made");
    Handle data = mOutput->GetDataHandle();
    int32_t length = mOutput->GetLength();
    if (data == nullptr || *data == nullptr || length <= 0)
        ThrowError(kOutputFailed, "nothing was built");
    err = ReplaceFileContents(spec, *data, length);
    if (err != noErr)
        ThrowError(err, "the file could not be written");
    mOutput.reset();
}

void TChunkedConverter::ReportError(int32_t code, const std::string& detail)
{
    mLastError = code;
    mLastErrorText = detail;
    if (gErrorAlert)
        gErrorAlert(LStr255(10053, 32).ToStdString(),
            ReplaceFirstStar(LStr255(10053, 31).ToStdString(), std::to_string(mLineCount)));
}

void TChunkedConverter::SetUp(const std::string&)
{
    mReady = false;
    if (mRowCount < 2 || mColumnCount < 1 || mRowCount > kMaxGridCount || mColumnCount > kMaxGridCount)
        ThrowError(kSetUpFailed, "the chunk grid is not 2 to 10922 rows and 1 to 10922 columns");
    mOutput = std::make_unique<LHandleStream>();
    if (mProgress != nullptr) {
        mProgress->Start(GetProgressTotal(), true);
        Progress("Set up", 0);
    }
    EnsureHeader();
    WriteHeader();
    AllocateIndex();
    if (!LoadSource())
        ThrowError(kSetUpFailed, "the source could not be read");
    mReady = true;
}

void TChunkedConverter::Progress(const char* stage, int32_t steps)
{
    if (mProgress != nullptr)
        mProgress->Update(stage, steps);
}

LStream& TChunkedConverter::Output()
{
    if (mOutput == nullptr)
        ThrowError(kOutputFailed, "no output");
    return *mOutput;
}

int64_t TChunkedConverter::OutputPosition()
{
    return Output().GetMarker();
}

void TChunkedConverter::CheckOutputRoom(int64_t bytes)
{
    if (OutputPosition() + bytes > std::numeric_limits<int32_t>::max())
        ThrowError(kSetUpFailed, "the file would grow past 2 GB");
}

void TChunkedConverter::AllocateIndex()
{
    mFineIndex.assign(std::size_t(mFineIndexSize), 0);
}

void TChunkedConverter::WriteIndex()
{
    CheckOutputRoom(mFineIndexSize);
    mFineIndexOffset = int32_t(OutputPosition());
    Output().WriteBlock(mFineIndex.data(), int32_t(mFineIndex.size()));
}

void TChunkedConverter::WriteHeader()
{
    Output().SetMarker(0, streamFrom_Start);
    mHeader->WriteToStream(Output());
}

void TChunkedConverter::EnsureHeader()
{
    if (mHeader == nullptr)
        mHeader = MakeHeader();
    if (mHeader == nullptr)
        ThrowError(kSetUpFailed, "no header");
}

std::unique_ptr<ChunkedHeader> TChunkedConverter::MakeHeader()
{
    return std::make_unique<ChunkedHeader>();
}

void TChunkedConverter::FillHeader()
{
    ChunkedHeader& h = *mHeader;
    h.version = 0;
    h.indexKind = kIndexKindPacked;
    h.brightestMagnitude = mBrightestKey;
    h.faintMagnitude = mMagnitudeLimit;
    h.rowCount = mRowCount;
    h.columnCount = mColumnCount;
    h.indexSize = int32_t(mFineIndexSize);
    h.indexOffset = mFineIndexOffset;
    h.SetName("Data");
    if (!mTextBlock.empty()) {
        CheckOutputRoom(int64_t(mTextBlock.size()));
        Output().SetMarker(0, streamFrom_End);
        Output().WriteBlock(mTextBlock.data(), int32_t(mTextBlock.size()));
        mTextBlock.clear();
    }
}

bool TChunkedConverter::LoadSource()
{
    if (mSource == nullptr)
        return true;
    int32_t marker = mSource->GetMarker();
    int32_t length = mSource->GetLength();
    mSourceImage.resize(std::size_t(length > 0 ? length : 0));
    mSource->SetMarker(0, streamFrom_Start);
    bool whole = mSource->ReadData(mSourceImage.data(), length) == length;
    mSource->SetMarker(marker, streamFrom_Start);
    return whole;
}

void TChunkedConverter::WriteChunk(int32_t row, int32_t column, int64_t cellStart)
{
    Output().SetMarker(0, streamFrom_End);
    int64_t start = OutputPosition();
    bool pole = row == 0 || row == mRowCount - 1;
    ChunkBounds bounds{};
    bounds.rightAscensionMinimum = pole ? 0.0 : column * mColumnStep;
    bounds.rightAscensionMaximum = pole ? 2.0 * std::numbers::pi : bounds.rightAscensionMinimum + mColumnStep;
    bounds.declinationMaximum = std::numbers::pi / 2 - row * mRowStep;
    bounds.declinationMinimum = bounds.declinationMaximum - mRowStep;
    int16_t key = WriteChunkRecords(row, column, bounds);
    if (key < mBrightestKey)
        mBrightestKey = key;
    int64_t length = OutputPosition() - start;
    SetChunkEntry(row, column, key, start - cellStart, length);
}

void TChunkedConverter::SetChunkEntry(int32_t row, int32_t column, int32_t key, int64_t offset, int64_t length)
{
    // A length that does not fit the entry's 22 bits, or an offset past 2 GB, would be stored
    // wrapped: the build stops instead.
    if (length < 0 || length > int64_t(kMaxChunkLength))
        ThrowError(kSetUpFailed, ("the chunk at row " + std::to_string(row) + ", column " +
                                     std::to_string(column) + " holds more than 4,194,303 bytes").c_str());
    if (offset < 0 || offset > std::numeric_limits<int32_t>::max())
        ThrowError(kSetUpFailed, "a chunk lies past 2 GB into its cell");
    uint8_t* entry = mFineIndex.data() + (std::size_t(column) * std::size_t(mRowCount) + std::size_t(row)) * kChunkEntrySize;
    StoreU32(entry, PackChunkWord(key, uint32_t(length)));
    StoreS32(entry + 4, int32_t(offset));
}

void TChunkedConverter::WriteCellIndexBlock(int32_t firstRow, int32_t firstColumn, int32_t rows, int32_t columns)
{
    std::vector<uint8_t> block(std::size_t(rows) * std::size_t(columns) * kChunkEntrySize, 0);
    for (int32_t c = 0; c < columns; ++c)
        for (int32_t r = 0; r < rows; ++r) {
            int32_t row = firstRow + r, column = firstColumn + c;
            if (row < 0 || row >= mRowCount || column < 0 || column >= mColumnCount)
                continue;
            std::memcpy(block.data() + (std::size_t(c) * std::size_t(rows) + std::size_t(r)) * kChunkEntrySize,
                mFineIndex.data() + (std::size_t(column) * std::size_t(mRowCount) + std::size_t(row)) * kChunkEntrySize,
                kChunkEntrySize);
        }
    Output().WriteBlock(block.data(), int32_t(block.size()));
}

void TChunkedConverter::AddTextEntry(const std::string& text, int32_t& outOffset)
{
    outOffset = int32_t(mTextBlock.size());
    std::size_t length = std::min<std::size_t>(text.size(), 255);
    uint8_t fixed[10] = {};
    StoreS16(fixed + 8, int16_t(length));
    mTextBlock.insert(mTextBlock.end(), fixed, fixed + 10);
    mTextBlock.insert(mTextBlock.end(), text.begin(), text.begin() + std::ptrdiff_t(length));
}

void TChunkedConverter::SetTextEntryLocation(int32_t entryOffset, int32_t recordOffset, int16_t column, int16_t row)
{
    if (entryOffset == -999 || entryOffset < 0 || std::size_t(entryOffset) + 8 > mTextBlock.size())
        return;
    uint8_t* entry = mTextBlock.data() + entryOffset;
    StoreS32(entry, recordOffset);
    StoreS16(entry + 4, column);
    StoreS16(entry + 6, row);
}
