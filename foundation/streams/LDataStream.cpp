// A stream over a caller's buffer.

#include "foundation/streams/LDataStream.h"

#include <algorithm>
#include <cstring>

LDataStream::LDataStream() = default;

LDataStream::LDataStream(void* buffer, int32_t length)
{
    SetBuffer(buffer, length);
}

LDataStream::~LDataStream() = default;

void LDataStream::SetBuffer(void* buffer, int32_t length)
{
    mBuffer = static_cast<unsigned char*>(buffer);
    SetLength(buffer ? length : 0);
}

void* LDataStream::GetBuffer() { return mBuffer; }

ExceptionCode LDataStream::PutBytes(const void* buffer, int32_t& ioByteCount)
{
    const int32_t wanted = std::max<int32_t>(ioByteCount, 0);
    const int32_t room = GetLength() - GetMarker();
    ioByteCount = std::min(wanted, room);
    if (ioByteCount > 0) {
        std::memmove(mBuffer + GetMarker(), buffer, size_t(ioByteCount));
        SetMarker(ioByteCount, streamFrom_Marker);
    }
    return ioByteCount < wanted ? err_WritePastEnd : 0;
}

ExceptionCode LDataStream::GetBytes(void* buffer, int32_t& ioByteCount)
{
    const int32_t wanted = std::max<int32_t>(ioByteCount, 0);
    const int32_t left = GetLength() - GetMarker();
    ioByteCount = std::min(wanted, left);
    if (ioByteCount > 0) {
        std::memmove(buffer, mBuffer + GetMarker(), size_t(ioByteCount));
        SetMarker(ioByteCount, streamFrom_Marker);
    }
    return ioByteCount < wanted ? err_ReadPastEnd : 0;
}
