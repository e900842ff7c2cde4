// Fixed-point vectors through a stream.

#include "math/TFixedVector.h"

#include "foundation/streams/LDataStream.h"

#include <gtest/gtest.h>

namespace {

TEST(FixedVectorStreams, BigEndianRoundTrip)
{
    unsigned char bytes[12] = {};
    LDataStream out(bytes, sizeof bytes);
    const TFixedVector v{2147483647, -2, 256};
    v.WriteToStream(out);
    EXPECT_EQ(bytes[0], 0x7F);
    EXPECT_EQ(bytes[7], 0xFE);
    EXPECT_EQ(bytes[10], 0x01);
    LDataStream in(bytes, sizeof bytes);
    TFixedVector back;
    back.ReadFromStream(in);
    EXPECT_EQ(back, v);
}

} // namespace
