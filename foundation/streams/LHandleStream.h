#pragma once
// A stream over a memory handle that it owns; the handle is resized to exactly the stream's
// length on every write that extends it. The handle can be adopted and handed back.

#include "foundation/streams/LStream.h"
#include "platform/quicktime/MacTypes.h"

class LHandleStream : public LStream {
public:
    // An empty handle; throws the memory error (or -108) when none can be made.
    LHandleStream();
    // Adopts the handle (disposed of by this stream) and takes its size as the length.
    explicit LHandleStream(Handle dataHandle);
    ~LHandleStream() override;

    // Resizes the handle to exactly length bytes; throws the memory error when it cannot.
    void SetLength(int32_t length) override;
    // Grows the handle when the write passes the end; a failed growth cuts the write to the
    // bytes before the end and gives the memory error.
    ExceptionCode PutBytes(const void* buffer, int32_t& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override;

    Handle GetDataHandle() const { return mDataH; }
    // Disposes of the current handle and adopts another (null allowed); marker 0.
    void SetDataHandle(Handle dataHandle);
    // Hands the handle to the caller and starts again empty.
    Handle DetachDataHandle();

    // Reads up to and including the next line feed when that line fits in maximum bytes, else
    // maximum bytes; gives the count read.
    int32_t ReadLine(void* buffer, int32_t maximum);

private:
    Handle mDataH = nullptr; // owned
};

// A new block (AllocBlock, freed with std::free) holding the handle's bytes, or null when the
// handle is empty or cannot be read whole. The handle is disposed of in every case.
void* HandleToBlock(Handle dataHandle);
