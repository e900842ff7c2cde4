// The stream form of fixed-point vectors: three big-endian signed 32-bit integers.

#include "math/TFixedVector.h"

#include "foundation/streams/LStream.h"

void TFixedVector::ReadFromStream(LStream& stream)
{
    x = stream.ReadSInt32();
    y = stream.ReadSInt32();
    z = stream.ReadSInt32();
}

void TFixedVector::WriteToStream(LStream& stream) const
{
    stream.WriteSInt32(x);
    stream.WriteSInt32(y);
    stream.WriteSInt32(z);
}
