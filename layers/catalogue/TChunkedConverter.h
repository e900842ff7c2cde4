#pragma once
// The writing side of chunked catalogue files: the output, the progress, the placeholder header,
// the walk over the chunk grid (the subclass's chunk step), the whole-file index, the text block
// and the final header. A subclass writes each chunk's records when asked. The file is built in
// memory and put in the target's place only when the build succeeds, so a cancelled or failed
// build leaves any old catalogue whole and no partial file behind.

#include "layers/catalogue/ChunkedHeader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LHandleStream;
class LStream;
class TBuildProgress;

// A chunk's edges in radians: declination minimum, right ascension minimum, declination maximum,
// right ascension maximum.
struct ChunkBounds {
    double declinationMinimum;
    double rightAscensionMinimum;
    double declinationMaximum;
    double rightAscensionMaximum;
};

class TChunkedConverter {
public:
    // Build errors: cancelled (520), set-up incomplete or a grid or chunk that does not fit (521),
    // the output could not be made (523).
    static constexpr int32_t kCancelled = 520;
    static constexpr int32_t kSetUpFailed = 521;
    static constexpr int32_t kOutputFailed = 523;

    // Shows a failed build's alert: message and explanation.
    using ErrorAlert = std::function<void(const std::string& message, const std::string& explanation)>;
    static void SetErrorAlert(ErrorAlert alert);
    static const ErrorAlert& GetErrorAlert();
    // Asks where to save (the save dialog, which asks before replacing); false when cancelled.
    using SaveFileQuery = std::function<bool(const std::string& proposedName, std::string& outPath)>;
    static void SetSaveFileQuery(SaveFileQuery query);

    explicit TChunkedConverter(std::unique_ptr<LStream> source);
    virtual ~TChunkedConverter();
    TChunkedConverter(const TChunkedConverter&) = delete;
    TChunkedConverter& operator=(const TChunkedConverter&) = delete;

    virtual void SetChunkGrid(int16_t columns, int16_t rows, int16_t magnitudeLimit);
    // The whole build into the file at target (which must not exist yet), or, with an empty
    // target, where the save query says. True when the file was written; otherwise the error
    // was reported and GetLastError gives its code.
    virtual bool Convert(const std::string& target);
    int32_t GetLastError() const { return mLastError; }
    const std::string& GetLastErrorText() const { return mLastErrorText; }

    // The progress (not owned; none: nothing is shown).
    void SetProgress(TBuildProgress* progress) { mProgress = progress; }
    int32_t GetProgressTotal() const;
    int32_t GetLineCount() const { return mLineCount; }
    const ChunkedHeader* GetHeader() const { return mHeader.get(); }

protected:
    virtual void SetUp(const std::string& target);
    virtual bool ChunkNext() = 0;
    virtual void ReportError(int32_t code, const std::string& detail);
    // What GetLastError and GetLastErrorText give, for a subclass's own report.
    void NoteError(int32_t code, const std::string& detail)
    {
        mLastError = code;
        mLastErrorText = detail;
    }
    virtual std::string GetDefaultFileName() const { return "Chunked Stars"; }
    virtual void AllocateIndex();
    virtual void WriteIndex();
    void WriteHeader();
    void EnsureHeader();
    virtual std::unique_ptr<ChunkedHeader> MakeHeader();
    virtual void FillHeader();
    virtual bool LoadSource();
    // Writes the chunk's records at the output's end and notes its entry (offset from cellStart).
    void WriteChunk(int32_t row, int32_t column, int64_t cellStart);
    // The subclass writes the chunk's records (nothing for an empty chunk) and gives the smallest
    // magnitude written in hundredths, 32767 for none.
    virtual int16_t WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds& bounds) = 0;
    void SetChunkEntry(int32_t row, int32_t column, int32_t key, int64_t offset, int64_t length);
    // Writes the entries of the chunks of a block (rows x columns from the first chunk) in the
    // block order of a cell index.
    void WriteCellIndexBlock(int32_t firstRow, int32_t firstColumn, int32_t rows, int32_t columns);

    // Appends a text entry and gives its offset in the text block.
    void AddTextEntry(const std::string& text, int32_t& outOffset);
    void SetTextEntryLocation(int32_t entryOffset, int32_t recordOffset, int16_t column, int16_t row);

    void Progress(const char* stage, int32_t steps);
    LStream& Output();
    int64_t OutputPosition();
    LStream* Source() const { return mSource.get(); }
    // The output may not grow past the largest signed 32-bit offset.
    void CheckOutputRoom(int64_t bytes);

    bool mReady = false;
    int32_t mLineCount = 0;
    std::unique_ptr<LStream> mSource;
    std::unique_ptr<LHandleStream> mOutput;
    std::vector<uint8_t> mSourceImage;
    int64_t mFineIndexSize = 0;
    int32_t mFineIndexOffset = 0;
    std::vector<uint8_t> mFineIndex;  // entries of 8 bytes, column x rowCount + row, big-endian
    TBuildProgress* mProgress = nullptr;  // not owned
    double mColumnStep = 0.0;
    double mRowStep = 0.0;
    int16_t mRowCount = 0;
    int16_t mColumnCount = 0;
    int16_t mBrightestKey = 32767;
    int16_t mMagnitudeLimit = 32767;
    std::unique_ptr<ChunkedHeader> mHeader;
    std::vector<uint8_t> mTextBlock;

private:
    void PlaceOutput(const std::string& path, bool mayReplace);

    int32_t mLastError = 0;
    std::string mLastErrorText;
};
