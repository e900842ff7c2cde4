#pragma once
// The 432-byte header of the bright-star catalogue file: the meta-chunked header, then where the
// auxiliary block, the nearby-star table and the fast-moving table lie, their bounds, and 176
// reserved bytes written as zeros.

#include "layers/catalogue/MetaChunkedHeader.h"

#include <cstdint>

class LStream;

class THTHeader : public MetaChunkedHeader {
public:
    static constexpr int32_t kSize = 432;
    static constexpr uint8_t kFileKind = 10;

    THTHeader();
    // Reads from the stream's position; fields a short stream cannot supply read as 0.
    explicit THTHeader(LStream& stream);
    ~THTHeader() override;

    // Writes the whole header; the reserved fields are set to zero first.
    virtual void Write(LStream& stream);
    // The same 432 bytes without touching the object (the catalogue builders write through it).
    void WriteToStream(LStream& stream) const override;

    int32_t auxiliaryBlockSize = 0;
    int32_t auxiliaryBlockOffset = 0;
    int32_t nearbyTableSize = 0;
    int32_t nearbyTableOffset = 0;
    double nearbyMagnitudeBound = 0.0;
    double nearbyParallaxBound = 0.0;
    int32_t fastTableSize = 0;
    int32_t fastTableOffset = 0;
    double fastMotionThreshold = 0.0;
    double largestMotion = 0.0;

private:
    int32_t mReserved1 = 0;
    uint32_t mReserved2 = 0;
    double mReserved3 = 0.0;
    uint8_t mReserved4[256] = {};
};

// A double of the header times 2.5 in proper-motion units, truncated: NaN gives 0 and the value
// is held to 0..2147483647.
int32_t MotionUnitsFromHeader(double milliarcsecondsPerYear);
