#pragma once
// A small database in one file: records of any length named by a four-character type and a
// 32-bit id, with an index at the front. Records are read in place; records written since the
// file was opened live in memory streams until the file is closed, when a changed file is
// rewritten whole and put in the old one's place safely.

#include "foundation/files/LFileStream.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <memory>
#include <vector>

class TFastHandleStream;

constexpr uint32_t kKeyedDataFileSignature = 0x0BD16A6D;
// The length of a record written since opening: its stream's length.
constexpr int32_t kKeyedLengthInStream = -9999;

// One index entry: type, id, where the bytes are now, their offset and length.
class TKeyedIndexEntry {
public:
    static constexpr int32_t kStoredSize = 28;

    // The seven numbers of an entry (type, id, offset, length, three reserved words).
    void Read(LStream& stream);
    void Write(LStream& stream);
    LStream* GetSource(int32_t& outOffset, int32_t& outLength) const
    {
        outOffset = mOffset;
        outLength = mLength;
        return mSource;
    }
    // The stream becomes the source: its marker is the offset, the length is not yet known.
    void SetSource(LStream* stream);

    OSType mType = 0;
    int32_t mId = 0;
    LStream* mSource = nullptr; // the file itself or a memory stream the file owns
    int32_t mOffset = 0;
    int32_t mLength = 0;
    uint32_t mReserved[3] = {0, 0, 0};
};

class TKeyedDataFile : public LFileStream {
public:
    // Opens the file read-only; a missing file is first created holding no records. Throws when
    // it can be neither opened nor created.
    explicit TKeyedDataFile(const FSSpec& spec);
    // Closes the file; a changed file is rewritten first (errors are swallowed here; call Close
    // first to see them).
    ~TKeyedDataFile() override;

    // The stream holding the record, with its offset and length (kKeyedLengthInStream for a
    // record written since opening: ask the stream), or null with 0, 0.
    LStream* FindRecord(OSType type, int32_t id, int32_t& outOffset, int32_t& outLength);
    // A new memory stream (owned by the file) that becomes the record's content; the caller
    // writes the whole record into it. Null when memory is short for a new record.
    TFastHandleStream* NewRecord(OSType type, int32_t id);

    // Rewrites a changed file safely and closes it; gives the media layer's code (0 done). The
    // file keeps its previous content when anything fails.
    OSErr Close();

    bool ReadHeader(LStream& stream);
    void WriteHeader(LStream& stream);

    int32_t GetRecordCount() const { return int32_t(mIndex.size()); }
    int32_t GetVersion() const { return mVersion; }
    bool IsChanged() const { return mChanged; }
    // Entries of the file's index that pointed outside the file and were left out.
    int32_t GetDroppedEntryCount() const { return mDroppedEntries; }

private:
    void ReadIndex();
    void ReleaseStream(LStream* stream);

    std::vector<TKeyedIndexEntry> mIndex;
    std::vector<std::unique_ptr<TFastHandleStream>> mRecordStreams;
    int32_t mHeaderCount = 0;
    int32_t mVersion = 0;
    int32_t mDroppedEntries = 0;
    bool mChanged = false;
    bool mClosed = false;
};
