// A stream over an owned memory handle.

#include "foundation/streams/LHandleStream.h"

#include "foundation/services/FrameworkServices.h"
#include "platform/quicktime/MacMemory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

Handle NewEmptyHandle()
{
    Handle h = NewHandle(0);
    if (h == nullptr) {
        const OSErr error = MemError();
        ThrowError(error != noErr ? error : err_MemoryShort);
    }
    return h;
}

// The 32-bit end of a transfer, or -1 when marker + count passes the 32-bit range.
int32_t EndOf(int32_t marker, int32_t count)
{
    const int64_t end = int64_t(marker) + count;
    return end > INT32_MAX ? -1 : int32_t(end);
}

} // namespace

LHandleStream::LHandleStream() : mDataH(NewEmptyHandle()) {}

LHandleStream::LHandleStream(Handle dataHandle) : mDataH(dataHandle)
{
    LStream::SetLength(dataHandle ? GetHandleSize(dataHandle) : 0);
}

LHandleStream::~LHandleStream()
{
    DisposeHandle(mDataH);
}

void LHandleStream::SetLength(int32_t length)
{
    length = std::max<int32_t>(length, 0);
    if (mDataH == nullptr)
        mDataH = NewEmptyHandle();
    SetHandleSize(mDataH, length);
    const OSErr error = MemError();
    if (error != noErr)
        ThrowError(error);
    LStream::SetLength(length);
}

ExceptionCode LHandleStream::PutBytes(const void* buffer, int32_t& ioByteCount)
{
    ExceptionCode result = 0;
    int32_t count = std::max<int32_t>(ioByteCount, 0);
    const int32_t end = EndOf(GetMarker(), count);
    if (end < 0 || end > GetLength()) {
        try {
            if (end < 0)
                ThrowError(err_MemoryShort);
            SetLength(end);
        } catch (const LException& e) {
            count = GetLength() - GetMarker();
            result = e.GetErrorCode();
        }
    }
    if (count > 0) {
        std::memmove(*mDataH + GetMarker(), buffer, size_t(count));
        SetMarker(count, streamFrom_Marker);
    }
    ioByteCount = std::max<int32_t>(count, 0);
    return result;
}

ExceptionCode LHandleStream::GetBytes(void* buffer, int32_t& ioByteCount)
{
    const int32_t wanted = std::max<int32_t>(ioByteCount, 0);
    ioByteCount = std::min(wanted, GetLength() - GetMarker());
    if (ioByteCount > 0) {
        std::memmove(buffer, *mDataH + GetMarker(), size_t(ioByteCount));
        SetMarker(ioByteCount, streamFrom_Marker);
    }
    return ioByteCount < wanted ? err_ReadPastEnd : 0;
}

void LHandleStream::SetDataHandle(Handle dataHandle)
{
    if (dataHandle != mDataH)
        DisposeHandle(mDataH);
    mDataH = dataHandle;
    LStream::SetLength(dataHandle ? GetHandleSize(dataHandle) : 0);
    SetMarker(0, streamFrom_Start);
}

Handle LHandleStream::DetachDataHandle()
{
    Handle fresh = NewEmptyHandle(); // when this throws the stream keeps its handle
    Handle detached = mDataH;
    mDataH = fresh;
    mMarker = 0;
    mLength = 0;
    return detached;
}

int32_t LHandleStream::ReadLine(void* buffer, int32_t maximum)
{
    const int32_t left = GetLength() - GetMarker();
    int32_t count = std::max<int32_t>(maximum, 0);
    if (left > 0) {
        const char* start = *mDataH + GetMarker();
        const void* lineFeed = std::memchr(start, 10, size_t(left));
        if (lineFeed != nullptr) {
            const int32_t lineLength = int32_t(static_cast<const char*>(lineFeed) - start) + 1;
            if (lineLength <= maximum)
                count = lineLength;
        }
    }
    count = std::min(count, left);
    GetBytes(buffer, count);
    return count;
}

void* HandleToBlock(Handle dataHandle)
{
    LHandleStream stream(dataHandle); // disposes of the handle at the end
    const int32_t size = stream.GetLength();
    if (size <= 0)
        return nullptr;
    void* block = AllocBlock(uint32_t(size));
    if (block == nullptr)
        return nullptr;
    if (stream.ReadData(block, size) != size) {
        std::free(block);
        return nullptr;
    }
    return block;
}
