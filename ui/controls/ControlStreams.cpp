// Strict readers for the controls' view records.
#include "ui/controls/ControlStreams.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

namespace controlstream {
namespace {
constexpr ExceptionCode kReadError = -19;

void Require(LStream& stream, int32_t byteCount)
{
    if (stream.GetLength() - stream.GetMarker() < byteCount)
        ThrowError(kReadError, "control record ends early");
}
} // namespace

int8_t ReadSInt8(LStream& stream)
{
    Require(stream, 1);
    return stream.ReadSInt8();
}

bool ReadFlag(LStream& stream) { return ReadSInt8(stream) != 0; }

int16_t ReadSInt16(LStream& stream)
{
    Require(stream, 2);
    return stream.ReadSInt16();
}

int32_t ReadSInt32(LStream& stream)
{
    Require(stream, 4);
    return stream.ReadSInt32();
}

uint32_t ReadUInt32(LStream& stream)
{
    Require(stream, 4);
    return stream.ReadUInt32();
}

void ReadText(LStream& stream, LString& outText)
{
    Require(stream, 1);
    // ReadPString raises -19 itself when the bytes run short.
    stream.ReadPString(outText);
}

double ReadNumberText(LStream& stream)
{
    LStr255 text;
    ReadText(stream, text);
    return text.ToDouble();
}
} // namespace controlstream
