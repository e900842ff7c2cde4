#pragma once
// The auxiliary name records of a star catalogue: one block of the file, read whole on first use.
// A record of version 2 and later has a 10-byte head (int32 offset of the star's record within
// its cell, int16 cell column, int16 cell row, int16 text length of which the low byte counts),
// then the text; earlier versions an 8-byte head without the column.

#include <cstdint>
#include <memory>

class LStream;
class LString;

struct AuxiliaryLocation {
    int32_t recordOffset = 0;
    int16_t column = 0;
    int16_t row = 0;
};

class TAuxillaryData {
public:
    // The stream is not owned and must outlive this object.
    TAuxillaryData(int32_t blockSize, int32_t blockOffset, LStream* stream, int32_t version);
    ~TAuxillaryData();

    // 0 when the block is in memory, -50 for an empty block, -108 when it could not be read
    // (every later call then answers -108 at once).
    int32_t Open();
    // The text of the record at the byte offset (empty for -1, an offset outside the block or a
    // text running past its end).
    void GetText(int32_t offset, LString& out);

    void Rewind() { mCursor = 0; }
    bool AtEnd();
    // The next record's text and location; an empty text at the end.
    void ReadNext(LString& outText, AuxiliaryLocation& outLocation);

private:
    int32_t HeadSize() const { return mVersion >= 2 ? 10 : 8; }
    // The record at offset: its text's place and length; false when it does not lie in the block.
    bool RecordAt(int32_t offset, AuxiliaryLocation& location, int32_t& textStart, int32_t& textLength) const;

    std::unique_ptr<uint8_t[]> mBlock;
    LStream* mStream;
    int32_t mBlockSize;
    int32_t mBlockOffset;
    int32_t mVersion;
    int32_t mCursor = 0;
    int32_t mOpenResult = 1; // not tried yet
};
