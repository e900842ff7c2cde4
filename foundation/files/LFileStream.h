#pragma once
// Streams over files: LFileStream over a file's data fork, LUnixFileStream over a C library
// file the caller opened, TFileDataBlock for a block of a data fork read on first use, and a
// file specification stored in a record.

#include "foundation/files/LFile.h"
#include "foundation/streams/LStream.h"

#include <cstdint>
#include <cstdio>

// The stream is the data fork: the file position is the marker and the end of file the length.
// Open the data fork (OpenDataFork) before use. Positioning and lengths throw the media layer's
// code; reads and writes give it. Positions from the end count as end of file plus the offset.
class LFileStream : public LFile, public LStream {
public:
    explicit LFileStream(const FSSpec& spec);
    ~LFileStream() override;

    void SetMarker(int32_t offset, uint8_t fromWhere) override;
    int32_t GetMarker() const override;
    void SetLength(int32_t length) override;
    int32_t GetLength() const override;
    ExceptionCode PutBytes(const void* buffer, int32_t& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override;
};

// A stream over a C library file that the caller opened and keeps owning (the destructor leaves
// it open). Without a file, positioning and lengths throw nilP, reads and writes give -38.
// A short write gives -38, a short read -39.
class LUnixFileStream : public LStream {
public:
    explicit LUnixFileStream(std::FILE* file) : mFile(file) {}
    ~LUnixFileStream() override;

    // Mode 2 from the end (end plus offset), 3 from the position, any other from the start.
    void SetMarker(int32_t offset, uint8_t fromWhere) override;
    int32_t GetMarker() const override;
    // Records the length only; the file's size is not changed.
    void SetLength(int32_t length) override;
    // The file's size, leaving the position where it was.
    int32_t GetLength() const override;
    ExceptionCode PutBytes(const void* buffer, int32_t& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override;

private:
    std::FILE* mFile;  // not owned
};

// A block of a data fork, read into a handle on first use. The file is not owned and its data
// fork must be open while the block is loaded.
class TFileDataBlock {
public:
    TFileDataBlock(LFile* file, int32_t offset, int32_t size) : mFile(file), mOffset(offset), mSize(size) {}
    ~TFileDataBlock();

    // Reads the block unless its bytes are already held. outFresh first gets the block's fresh
    // flag; after a read both become true. An offset or size outside the file throws eofErr
    // (nothing is allocated then); on any failure the block holds no data and throws.
    void Load(bool& outFresh);

    Handle Data() const { return mData; }
    int32_t Size() const { return mSize; }
    bool IsFresh() const { return mFresh; }
    void ClearFresh() { mFresh = false; }

private:
    Handle mData = nullptr;
    LFile* mFile;  // not owned
    int32_t mOffset;
    int32_t mSize;
    bool mFresh = false;

    TFileDataBlock(const TFileDataBlock&) = delete;
    TFileDataBlock& operator=(const TFileDataBlock&) = delete;
};

// A specification in a record: the volume widened to 32 bits, the folder id, the name as a
// length-prefixed string. Reading goes through FSSpecFromStoredParts.
void WriteFSSpec(LStream& stream, const FSSpec& spec);
void ReadFSSpec(LStream& stream, FSSpec& outSpec);
