// Streams over files and blocks of files read on first use.

#include "foundation/files/LFileStream.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacMemory.h"

LFileStream::LFileStream(const FSSpec& spec) : LFile(spec) {}

LFileStream::~LFileStream() = default;

void LFileStream::SetMarker(int32_t offset, uint8_t fromWhere)
{
    ThrowIfError(SetFPos(GetDataForkRefNum(), int16_t(fromWhere), offset));
}

int32_t LFileStream::GetMarker() const
{
    int32_t position = 0;
    ThrowIfError(GetFPos(GetDataForkRefNum(), &position));
    return position;
}

void LFileStream::SetLength(int32_t length)
{
    ThrowIfError(SetEOF(GetDataForkRefNum(), length));
    LStream::SetLength(length);
}

int32_t LFileStream::GetLength() const
{
    int32_t length = 0;
    ThrowIfError(GetEOF(GetDataForkRefNum(), &length));
    return length;
}

ExceptionCode LFileStream::PutBytes(const void* buffer, int32_t& ioByteCount)
{
    return FSWrite(GetDataForkRefNum(), &ioByteCount, buffer);
}

ExceptionCode LFileStream::GetBytes(void* buffer, int32_t& ioByteCount)
{
    return FSRead(GetDataForkRefNum(), &ioByteCount, buffer);
}

LUnixFileStream::~LUnixFileStream() = default;

void LUnixFileStream::SetMarker(int32_t offset, uint8_t fromWhere)
{
    ThrowIfNil(mFile);
    int whence = fromWhere == streamFrom_End ? SEEK_END : fromWhere == streamFrom_Marker ? SEEK_CUR : SEEK_SET;
    std::fseek(mFile, long(offset), whence);
}

int32_t LUnixFileStream::GetMarker() const
{
    ThrowIfNil(mFile);
    return int32_t(std::ftell(mFile));
}

void LUnixFileStream::SetLength(int32_t length)
{
    LStream::SetLength(length);
}

int32_t LUnixFileStream::GetLength() const
{
    ThrowIfNil(mFile);
    long position = std::ftell(mFile);
    std::fseek(mFile, 0, SEEK_END);
    long length = std::ftell(mFile);
    std::fseek(mFile, position, SEEK_SET);
    return int32_t(length);
}

ExceptionCode LUnixFileStream::PutBytes(const void* buffer, int32_t& ioByteCount)
{
    if (mFile == nullptr) {
        ioByteCount = 0;
        return -38;
    }
    int32_t wanted = ioByteCount < 0 ? 0 : ioByteCount;
    ioByteCount = int32_t(std::fwrite(buffer, 1, std::size_t(wanted), mFile));
    return ioByteCount < wanted ? -38 : 0;
}

ExceptionCode LUnixFileStream::GetBytes(void* buffer, int32_t& ioByteCount)
{
    if (mFile == nullptr) {
        ioByteCount = 0;
        return -38;
    }
    int32_t wanted = ioByteCount < 0 ? 0 : ioByteCount;
    ioByteCount = int32_t(std::fread(buffer, 1, std::size_t(wanted), mFile));
    return ioByteCount < wanted ? -39 : 0;
}

TFileDataBlock::~TFileDataBlock()
{
    if (mData != nullptr)
        DisposeHandle(mData);
}

void TFileDataBlock::Load(bool& outFresh)
{
    outFresh = mFresh;
    if (mData != nullptr && *mData != nullptr)
        return;  // the handles of this layer are never purged: once read, the bytes stay
    try {
        ThrowIfNil(mFile);
        int32_t length = 0;
        ThrowIfError(GetEOF(mFile->GetDataForkRefNum(), &length));
        if (mOffset < 0 || mSize < 0 || int64_t(mOffset) + mSize > length)
            ThrowError(eofErr, "the block lies outside its file");
        if (mData == nullptr) {
            mData = NewHandle(mSize);
            ThrowIfNil(mData);
        }
        HLock(mData);
        ThrowIfError(SetFPos(mFile->GetDataForkRefNum(), fsFromStart, mOffset));
        int32_t count = mSize;
        OSErr error = FSRead(mFile->GetDataForkRefNum(), &count, *mData);
        mSize = count;
        ThrowIfError(error);
        mFresh = true;
        outFresh = true;
    } catch (...) {
        if (mData != nullptr)
            DisposeHandle(mData);
        mData = nullptr;
        throw;
    }
}

void WriteFSSpec(LStream& stream, const FSSpec& spec)
{
    stream.WriteSInt32(int32_t(spec.volume));
    stream.WriteSInt32(spec.parentFolderId);
    stream.WritePString(spec.name);
}

void ReadFSSpec(LStream& stream, FSSpec& outSpec)
{
    int32_t volume = stream.ReadSInt32();
    int32_t folderId = stream.ReadSInt32();
    LStr255 name;
    stream.ReadPString(name);
    FSSpecFromStoredParts(int16_t(volume), folderId, name, outSpec);
}
