#pragma once
// Builds a user data file from a user text catalogue: a first pass copies the text into a private
// scratch file with its data lines in declination order, then the declination-ordered build reads
// the copy row by row into 36-byte records, their text entries and the catalogue's header.
// Faults of the text are shown once as the converter's alert with the line at fault.

#include "layers/catalogue/TDecOrdered.h"
#include "layers/catalogue/TCustomTextHeader.h"
#include "math/TMatrix.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LStream;

// The in-memory record of one object while its row waits: the 36 file bytes, then the
// declination and right ascension (radians), the text entry's offset and the chunk column.
struct CustomBandRecord {
    static constexpr int32_t kSize = 64;
    static constexpr int32_t kDeclination = 36;
    static constexpr int32_t kRightAscension = 44;
    static constexpr int32_t kTextOffset = 52;
    static constexpr int32_t kColumn = 56;
};

// The explanation item of string list 10053 for a converter error code (31 for any other code).
int16_t ConverterErrorItem(int32_t code);
// Shows the conversion error alert: 10053/32 with the code's explanation, its first "*" replaced
// by the line number (through the converters' error alert).
void ReportConverterError(int32_t code, int32_t line);

class TCustomConverter : public TDecOrdered {
public:
    // Runs the first pass over the input (not owned); when it fails its alert has been shown and
    // Convert answers false.
    explicit TCustomConverter(LStream& input);
    ~TCustomConverter() override;

    // The build into target (empty: the save dialog asks). Faults of the header read before the
    // shared pipeline runs are thrown to the caller.
    bool Convert(const std::string& target) override;

    // The built catalogue's fixed identity: a handler id (instead of a fresh stamp) and the flag
    // that shows the file in every edition.
    void SetHandlerID(int32_t id) { mHandlerID = id; }
    void SetExtensionFlag(bool on) { mExtensionFlag = on; }

    bool HasSource() const { return Source() != nullptr; }
    // The scratch file's path while it exists (empty afterwards).
    std::string GetScratchPath() const;
    const TCustomTextHeader* GetTextHeader() const { return mTextHeader.get(); }
    int64_t GetExpectedCount() const { return mObjectCount; }

    // The chunk grid and cell grid for an expected count.
    struct Grid {
        int16_t columns, rows;
        int32_t capRows;
        int16_t columnsPerCell, rowsPerCell;
    };
    static Grid GridForCount(int64_t expectedCount);

protected:
    void ReportError(int32_t code, const std::string& detail) override;
    std::string GetDefaultFileName() const override;
    std::unique_ptr<ChunkedHeader> MakeHeader() override;
    void FillHeader() override;
    int16_t WriteChunkRecords(int32_t row, int32_t column, const ChunkBounds& bounds) override;
    void SortBand(BandBuffer& buffer) override;
    bool ParseRecord(double rowTop, const LString& line, uint8_t* outRecord) override;

private:
    void PresortInput(LStream& input);
    void SetUpEquinox();
    void RemoveScratchFile();

    std::unique_ptr<TCustomTextHeader> mTextHeader;
    // The input and the scratch file's text in memory, which the passes read (the scratch file
    // holds the same bytes while the converter lives).
    std::vector<char> mInputImage;
    std::vector<char> mScratchImage;
    std::optional<TMatrix> mPrecession;  // equinox of the input to J2000, when converted
    double mPreviousDeclination = -2000.0;
    bool mCheckOrder = false;
    bool mStoreTexts = false;
    int64_t mObjectCount = 0;
    FSSpec mScratchSpec{};
    bool mHasScratch = false;
    std::optional<int32_t> mHandlerID;
    bool mExtensionFlag = false;
};
