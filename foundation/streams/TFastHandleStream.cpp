// A handle stream that grows in steps.

#include "foundation/streams/TFastHandleStream.h"

#include "platform/quicktime/MacMemory.h"

#include <algorithm>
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

} // namespace

TFastHandleStream::TFastHandleStream(int32_t step)
    : mStep(std::clamp(step, kMinimumStep, kMaximumStep)), mDataH(NewEmptyHandle())
{
    mAllocatedSize = GetHandleSize(mDataH);
}

TFastHandleStream::~TFastHandleStream()
{
    DisposeHandle(mDataH);
}

void TFastHandleStream::SetLength(int32_t length)
{
    length = std::max<int32_t>(length, 0);
    const int64_t wanted = (int64_t(length) / mStep + 1) * mStep; // always above the length
    if (wanted > mAllocatedSize) {
        if (wanted > INT32_MAX)
            ThrowError(err_MemoryShort);
        SetHandleSize(mDataH, Size(wanted));
        const OSErr error = MemError();
        mAllocatedSize = GetHandleSize(mDataH);
        if (error != noErr)
            ThrowError(error);
    }
    LStream::SetLength(length);
}

ExceptionCode TFastHandleStream::PutBytes(const void* buffer, int32_t& ioByteCount)
{
    ExceptionCode result = 0;
    int32_t count = std::max<int32_t>(ioByteCount, 0);
    const int64_t end = int64_t(GetMarker()) + count;
    if (end > mAllocatedSize) {
        try {
            if (end > INT32_MAX)
                ThrowError(err_MemoryShort);
            SetLength(int32_t(end));
        } catch (const LException& e) {
            count = GetLength() - GetMarker();
            result = e.GetErrorCode();
        }
    } else if (end > GetLength()) {
        LStream::SetLength(int32_t(end));
    }
    if (count > 0) {
        std::memmove(*mDataH + GetMarker(), buffer, size_t(count));
        SetMarker(count, streamFrom_Marker);
    }
    ioByteCount = std::max<int32_t>(count, 0);
    return result;
}

ExceptionCode TFastHandleStream::GetBytes(void* buffer, int32_t& ioByteCount)
{
    const int32_t wanted = std::max<int32_t>(ioByteCount, 0);
    ioByteCount = std::min(wanted, GetLength() - GetMarker());
    if (ioByteCount > 0) {
        std::memmove(buffer, *mDataH + GetMarker(), size_t(ioByteCount));
        SetMarker(ioByteCount, streamFrom_Marker);
    }
    return ioByteCount < wanted ? err_ReadPastEnd : 0;
}

Handle TFastHandleStream::DetachDataHandle()
{
    SetHandleSize(mDataH, GetLength()); // shrinking does not fail
    mAllocatedSize = GetHandleSize(mDataH);
    Handle fresh = NewEmptyHandle();    // when this throws the stream keeps its handle
    Handle detached = mDataH;
    mDataH = fresh;
    mAllocatedSize = 0;
    mMarker = 0;
    mLength = 0;
    return detached;
}
