#pragma once
// A stream over an owned memory handle that grows in whole steps, for streams written in many
// small pieces: the bytes between the length and the allocation are spare room.

#include "foundation/streams/LStream.h"
#include "platform/quicktime/MacTypes.h"

class TFastHandleStream : public LStream {
public:
    static constexpr int32_t kMinimumStep = 20;
    static constexpr int32_t kMaximumStep = 1000000;

    // The step is clamped to 20 .. 1000000 bytes. Throws the memory error (or -108) when no
    // handle can be made.
    explicit TFastHandleStream(int32_t step);
    ~TFastHandleStream() override;

    // Grows the allocation to just above length in whole steps (never shrinks it); throws the
    // memory error when it cannot.
    void SetLength(int32_t length) override;
    ExceptionCode PutBytes(const void* buffer, int32_t& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override;

    int32_t GetStep() const { return mStep; }
    int32_t GetAllocatedSize() const { return mAllocatedSize; }
    Handle GetDataHandle() const { return mDataH; }
    // Drops the spare room and hands the handle to the caller; the stream starts again empty.
    Handle DetachDataHandle();

private:
    int32_t mStep;
    int32_t mAllocatedSize = 0;
    Handle mDataH = nullptr; // owned
};
