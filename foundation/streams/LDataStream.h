#pragma once
// A stream over a buffer that the caller owns, of fixed length: writes past the end are cut
// (-20), reads past it too (-19). It never throws and never frees the buffer.

#include "foundation/streams/LStream.h"

class LDataStream : public LStream {
public:
    LDataStream();
    LDataStream(void* buffer, int32_t length);
    ~LDataStream() override;

    ExceptionCode PutBytes(const void* buffer, int32_t& ioByteCount) override;
    ExceptionCode GetBytes(void* buffer, int32_t& ioByteCount) override;

    virtual void SetBuffer(void* buffer, int32_t length);
    virtual void* GetBuffer();

private:
    unsigned char* mBuffer = nullptr; // the caller's, not owned
};
