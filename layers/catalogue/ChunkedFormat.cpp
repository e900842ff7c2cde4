// Magnitude codes and packed words of chunk index entries.

#include "layers/catalogue/ChunkedFormat.h"

namespace chunked {

uint32_t MagnitudeCode(int32_t magnitudeHundredths)
{
    int64_t code = (int64_t(magnitudeHundredths) + 400) / 4;
    if (magnitudeHundredths + int64_t(400) < 0)
        code = 0;
    return code > 1023 ? 1023u : uint32_t(code);
}

int32_t MagnitudeOfCode(uint32_t code)
{
    return int32_t(code & 1023u) * 4 - 400;
}

uint32_t PackChunkWord(int32_t magnitudeHundredths, uint32_t lengthBytes)
{
    return (MagnitudeCode(magnitudeHundredths) << 22) | (lengthBytes & kMaxChunkLength);
}

} // namespace chunked
