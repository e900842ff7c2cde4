#include "stars/catalogue/TAuxillaryData.h"

#include "stars/catalogue/HubbleStarRecord.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"

#include <new>

TAuxillaryData::TAuxillaryData(int32_t blockSize, int32_t blockOffset, LStream* stream, int32_t version)
    : mStream(stream), mBlockSize(blockSize), mBlockOffset(blockOffset), mVersion(version)
{
}

TAuxillaryData::~TAuxillaryData() = default;

int32_t TAuxillaryData::Open()
{
    if (mOpenResult == 0 || mOpenResult == -108)
        return mOpenResult;
    if (mBlockSize <= 0)
        return -50;
    if (mStream == nullptr || mBlockOffset < 0) {
        mOpenResult = -108;
        return mOpenResult;
    }
    mBlock.reset(new (std::nothrow) uint8_t[std::size_t(mBlockSize)]);
    if (mBlock == nullptr) {
        mOpenResult = -108;
        return mOpenResult;
    }
    int32_t marker = mStream->GetMarker();
    int32_t read = 0;
    try {
        mStream->SetMarker(mBlockOffset, streamFrom_Start);
        read = mStream->ReadData(mBlock.get(), mBlockSize);
    } catch (...) {
        read = 0;
    }
    try {
        mStream->SetMarker(marker, streamFrom_Start);
    } catch (...) {
    }
    // A block cut short by the end of the file keeps the bytes that are there.
    if (read <= 0) {
        mBlock.reset();
        mOpenResult = -108;
        return mOpenResult;
    }
    mBlockSize = read;
    mOpenResult = 0;
    return 0;
}

bool TAuxillaryData::RecordAt(int32_t offset, AuxiliaryLocation& location, int32_t& textStart,
    int32_t& textLength) const
{
    if (offset < 0 || mBlock == nullptr || int64_t(offset) + HeadSize() > mBlockSize)
        return false;
    const uint8_t* p = mBlock.get() + offset;
    location.recordOffset = int32_t(LoadBE32(p));
    if (mVersion >= 2) {
        location.column = int16_t(LoadBE16(p + 4));
        location.row = int16_t(LoadBE16(p + 6));
        textLength = LoadBE16(p + 8) & 0xFF;
    } else {
        location.column = 0;
        location.row = int16_t(LoadBE16(p + 4));
        textLength = LoadBE16(p + 6) & 0xFF;
    }
    textStart = offset + HeadSize();
    return int64_t(textStart) + textLength <= mBlockSize;
}

void TAuxillaryData::GetText(int32_t offset, LString& out)
{
    out.AssignBytes("", 0);
    if (offset == -1 || Open() != 0)
        return;
    AuxiliaryLocation location;
    int32_t start = 0, length = 0;
    if (RecordAt(offset, location, start, length))
        out.AssignBytes(mBlock.get() + start, uint8_t(length));
}

bool TAuxillaryData::AtEnd()
{
    if (Open() != 0)
        return true;
    AuxiliaryLocation location;
    int32_t start = 0, length = 0;
    return !RecordAt(mCursor, location, start, length);
}

void TAuxillaryData::ReadNext(LString& outText, AuxiliaryLocation& outLocation)
{
    outText.AssignBytes("", 0);
    outLocation = {};
    if (AtEnd())
        return;
    int32_t start = 0, length = 0;
    RecordAt(mCursor, outLocation, start, length);
    outText.AssignBytes(mBlock.get() + start, uint8_t(length));
    mCursor = start + length;
}
