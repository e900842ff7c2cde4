// The theme-brush attachment and the theme services.
#include "framework/windows/LWindowThemeAttachment.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LPane.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/ThemeServices.h"

namespace {

constexpr MessageT kFinishCreate = 817;

} // namespace

LWindowThemeAttachment::LWindowThemeAttachment(LPane* hostPane, int16_t activeBrush,
                                               int16_t inactiveBrush)
    : LStreamAttachment(msg_AnyMessage, true), mHostPane(hostPane), mActiveBrush(activeBrush),
      mInactiveBrush(inactiveBrush)
{
    SetMessage(kFinishCreate);
}

LWindowThemeAttachment::LWindowThemeAttachment(LStream* stream)
    : LStreamAttachment(msg_AnyMessage, true)
{
    const MessageT message = stream->ReadSInt32();
    const bool executeHost = stream->ReadUInt8() != 0;
    const bool hostOwns = stream->ReadUInt8() != 0;
    mActiveBrush = stream->ReadSInt16();
    mInactiveBrush = stream->ReadSInt16();
    mReserved1 = stream->ReadSInt16();
    mReserved2 = stream->ReadSInt16();
    SetMessage(message);
    SetExecuteHost(executeHost);
    SetMessage(kFinishCreate);
    if (LAttachable* host = LAttachable::GetDefaultAttachable())
        host->AddAttachment(this, nullptr, hostOwns);
}

LRegisteredObject* LWindowThemeAttachment::CreateFromStream(LStream* stream)
{
    return new LWindowThemeAttachment(stream);
}

bool LWindowThemeAttachment::Execute(MessageT message, void* ioParam)
{
    if (message == msg_DrawOrPrint) {
        if (mHostPane != nullptr && ioParam != nullptr)
            mHostPane->EraseWithBackground(*static_cast<const TRect16*>(ioParam));
        return mExecuteHost;
    }
    if (message != kFinishCreate)
        return true;
    mHostPane = static_cast<LPane*>(ioParam);
    if (mHostPane == nullptr)
        return true;
    const bool isWindow = dynamic_cast<LWindow*>(mHostPane) != nullptr;
    if (!ThemeUsesAlternateColours()) {
        mHostPane->SetThemeBackgrounds(mActiveBrush, mInactiveBrush);
        const bool executeHost = mExecuteHost;
        // A window needs its brushes only once.
        if (isWindow)
            delete this;
        return executeHost;
    }
    if (isWindow && !GetThemeServices().isOpenGLDrawingOn())
        delete this;
    return true;
}
