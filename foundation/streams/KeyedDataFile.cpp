// The keyed data file: its header and index, records in place or in memory, the safe rewrite.

#include "foundation/streams/KeyedDataFile.h"

#include "foundation/files/SafeReplace.h"
#include "foundation/streams/TFastHandleStream.h"
#include "platform/quicktime/MacMemory.h"

#include <algorithm>
#include <new>

namespace {
constexpr OSType kCreator = FourCC("vEZA");
constexpr OSType kNewFileType = FourCC("xDAt");
} // namespace

void TKeyedIndexEntry::Read(LStream& stream)
{
    mType = stream.ReadUInt32();
    mId = stream.ReadSInt32();
    mOffset = stream.ReadSInt32();
    mLength = stream.ReadSInt32();
    for (uint32_t& word : mReserved)
        word = stream.ReadUInt32();
}

void TKeyedIndexEntry::Write(LStream& stream)
{
    for (uint32_t& word : mReserved)
        word = 0;
    stream.WriteUInt32(mType);
    stream.WriteSInt32(mId);
    stream.WriteSInt32(mOffset);
    stream.WriteSInt32(mLength);
    for (uint32_t word : mReserved)
        stream.WriteUInt32(word);
}

void TKeyedIndexEntry::SetSource(LStream* stream)
{
    mSource = stream;
    mOffset = stream != nullptr ? stream->GetMarker() : 0;
    mLength = kKeyedLengthInStream;
}

TKeyedDataFile::TKeyedDataFile(const FSSpec& spec) : LFileStream(spec)
{
    try {
        OpenDataFork(fsRdPerm);
    } catch (const LException&) {
        CreateNewDataFile(kCreator, kNewFileType, -1);
        OpenDataFork(fsRdWrPerm);
        mHeaderCount = 0;
        WriteHeader(*this);
        CloseDataFork();
        OpenDataFork(fsRdPerm);
    }
    SetMarker(0, streamFrom_Start);
    if (ReadHeader(*this))
        ReadIndex();
}

TKeyedDataFile::~TKeyedDataFile()
{
    try {
        Close();
    } catch (...) {
        // Nothing may leave a destructor; the file keeps its previous content.
    }
}

bool TKeyedDataFile::ReadHeader(LStream& stream)
{
    if (stream.ReadUInt32() != kKeyedDataFileSignature) {
        mHeaderCount = 0;
        return false;
    }
    mVersion = stream.ReadSInt32();
    if (mVersion > 0)
        stream.ReadUInt32(); // extra word
    stream.ReadUInt32();     // reserved
    mHeaderCount = stream.ReadSInt32();
    return true;
}

void TKeyedDataFile::WriteHeader(LStream& stream)
{
    stream.WriteUInt32(kKeyedDataFileSignature);
    stream.WriteSInt32(1);
    stream.WriteUInt32(0);
    stream.WriteUInt32(0);
    stream.WriteSInt32(mHeaderCount);
}

void TKeyedDataFile::ReadIndex()
{
    // Counts, offsets and lengths come from the file: only entries that the file can hold and
    // whose bytes lie inside it are taken, before anything is allocated for them.
    const int64_t fileLength = GetLength();
    const int64_t indexStart = GetMarker();
    const int64_t room = std::max<int64_t>(0, (fileLength - indexStart) / TKeyedIndexEntry::kStoredSize);
    const int64_t count = std::min<int64_t>(std::max(mHeaderCount, 0), room);
    mDroppedEntries = int32_t(std::max<int64_t>(mHeaderCount, 0) - count);
    try {
        mIndex.reserve(size_t(count));
    } catch (const std::bad_alloc&) {
        ThrowError(err_NilPointer, "no memory for the keyed file's index");
    }
    for (int64_t i = 0; i < count; ++i) {
        TKeyedIndexEntry entry;
        entry.Read(*this);
        entry.mSource = this;
        if (entry.mOffset < 0 || entry.mLength < 0 || int64_t(entry.mOffset) + entry.mLength > fileLength) {
            ++mDroppedEntries;
            continue;
        }
        mIndex.push_back(entry);
    }
}

LStream* TKeyedDataFile::FindRecord(OSType type, int32_t id, int32_t& outOffset, int32_t& outLength)
{
    for (const TKeyedIndexEntry& entry : mIndex) {
        if (entry.mType == type && entry.mId == id && entry.mSource != nullptr)
            return entry.GetSource(outOffset, outLength);
    }
    outOffset = 0;
    outLength = 0;
    return nullptr;
}

void TKeyedDataFile::ReleaseStream(LStream* stream)
{
    const auto owned = std::find_if(mRecordStreams.begin(), mRecordStreams.end(),
                                    [stream](const auto& held) { return held.get() == stream; });
    if (owned != mRecordStreams.end())
        mRecordStreams.erase(owned);
}

TFastHandleStream* TKeyedDataFile::NewRecord(OSType type, int32_t id)
{
    if (mClosed)
        return nullptr;
    mChanged = true;
    for (TKeyedIndexEntry& entry : mIndex) {
        if (entry.mType != type || entry.mId != id)
            continue;
        const int32_t step = entry.mLength == kKeyedLengthInStream ? 500 : entry.mLength + 10;
        std::unique_ptr<TFastHandleStream> stream;
        try {
            stream = std::make_unique<TFastHandleStream>(step);
        } catch (const std::bad_alloc&) {
            ThrowError(err_NilPointer);
        } catch (const LException&) {
            ThrowError(err_NilPointer);
        }
        LStream* previous = entry.mSource;
        entry.SetSource(stream.get());
        entry.mOffset = 0;
        if (previous != this)
            ReleaseStream(previous);
        mRecordStreams.push_back(std::move(stream));
        return mRecordStreams.back().get();
    }
    try {
        auto stream = std::make_unique<TFastHandleStream>(500);
        mRecordStreams.reserve(mRecordStreams.size() + 1);
        TKeyedIndexEntry entry;
        entry.mType = type;
        entry.mId = id;
        entry.SetSource(stream.get());
        entry.mOffset = 0;
        mIndex.push_back(entry);
        mRecordStreams.push_back(std::move(stream));
        return mRecordStreams.back().get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const LException&) {
        return nullptr;
    }
}

OSErr TKeyedDataFile::Close()
{
    if (mClosed)
        return noErr;
    if (!mChanged) {
        mClosed = true;
        CloseDataFork();
        mIndex.clear();
        mRecordStreams.clear();
        return noErr;
    }
    // The whole new content in memory first: header, index with the final offsets, records.
    TFastHandleStream content(4096);
    mHeaderCount = int32_t(mIndex.size());
    WriteHeader(content);
    const int32_t indexStart = content.GetMarker();
    for (TKeyedIndexEntry& entry : mIndex)
        entry.Write(content);
    std::vector<TKeyedIndexEntry> written = mIndex;
    for (TKeyedIndexEntry& entry : written) {
        const int32_t length = entry.mLength == kKeyedLengthInStream ? entry.mSource->GetLength() : entry.mLength;
        std::vector<char> bytes;
        try {
            bytes.resize(size_t(std::max(length, 0)));
        } catch (const std::bad_alloc&) {
            return memFullErr; // abandoned: the file keeps its content
        }
        entry.mSource->SetMarker(entry.mOffset, streamFrom_Start);
        const int32_t read = bytes.empty() ? 0 : entry.mSource->ReadData(bytes.data(), length);
        entry.mOffset = content.GetMarker();
        entry.mLength = read;
        if (read > 0)
            content.WriteBlock(bytes.data(), read);
        entry.mSource = nullptr;
    }
    const int32_t end = content.GetMarker();
    content.SetMarker(indexStart, streamFrom_Start);
    for (TKeyedIndexEntry& entry : written)
        entry.Write(content);
    content.SetMarker(end, streamFrom_Start);

    CloseDataFork();
    Handle data = content.GetDataHandle();
    HLock(data);
    const OSErr result = ReplaceFileContents(mSpecifier, *data, content.GetLength());
    HUnlock(data);
    if (result != noErr) {
        // Still open for reading as before, so that nothing is lost.
        try {
            OpenDataFork(fsRdPerm);
        } catch (const LException&) {
        }
        return result;
    }
    mClosed = true;
    mChanged = false;
    mIndex.clear();
    mRecordStreams.clear();
    return noErr;
}
