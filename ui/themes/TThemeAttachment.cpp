// The theme attachment.
#include "ui/themes/TThemeAttachment.h"

#include "foundation/streams/LStream.h"
#include "framework/panes/LPane.h"
#include "platform/powerplant/LException.h"

namespace {
constexpr int32_t kRecordBytes = 14;
}

TThemeAttachment::TThemeAttachment(LStream* stream) : LStreamAttachment(msg_DrawOrPrint, true)
{
    if (stream == nullptr || stream->GetLength() - stream->GetMarker() < kRecordBytes)
        ThrowError(err_ReadPastEnd, "the theme attachment's record is shorter than 14 bytes");
    stream->ReadSInt32(); // the message: always the draw message
    const bool executeHost = stream->ReadUInt8() != 0;
    const bool hostOwns = stream->ReadUInt8() != 0;
    for (int16_t& value : mValues)
        value = stream->ReadSInt16();
    SetExecuteHost(executeHost);
    SetMessage(msg_DrawOrPrint);
    if (LAttachable* host = LAttachable::GetDefaultAttachable())
        host->AddAttachment(this, nullptr, hostOwns);
}

LRegisteredObject* TThemeAttachment::CreateFromStream(LStream* stream) { return new TThemeAttachment(stream); }

bool TThemeAttachment::Execute(MessageT message, void*)
{
    if (message != msg_DrawOrPrint)
        return true;
    return mExecuteHost;
}
