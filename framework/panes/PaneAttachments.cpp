// Erase, colour-erase, border and paint attachments.

#include "framework/panes/PaneAttachments.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LPane.h"

namespace {

SAttachmentPen NormalPen()
{
    SAttachmentPen pen;
    pen.pen.pnLoc = Point{0, 0};
    pen.pen.pnSize = Point{1, 1};
    pen.pen.pnMode = 8; // copy
    pen.pen.pnPat = qd.black;
    return pen;
}

void ReadPen(LStream* stream, SAttachmentPen& outPen)
{
    outPen = NormalPen();
    if (stream == nullptr)
        return;
    outPen.pen.pnSize.v = stream->ReadSInt16();
    outPen.pen.pnSize.h = stream->ReadSInt16();
    outPen.pen.pnMode = stream->ReadSInt16();
    for (uint8_t& row : outPen.pen.pnPat.pat)
        row = stream->ReadUInt8();
    stream->ReadRGBColor(outPen.foreground);
    stream->ReadRGBColor(outPen.background);
}

// The rectangle a drawing host hands with message 811.
const TRect16* DrawnRect(MessageT message, void* ioParam)
{
    return message == msg_DrawOrPrint ? static_cast<const TRect16*>(ioParam) : nullptr;
}

// The port's pen and colours, saved for an attachment's drawing and given back after it.
class StAttachmentPen {
public:
    explicit StAttachmentPen(const SAttachmentPen& pen)
    {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        port.GetPenState(mPen);
        port.GetForeColour(mForeground);
        port.GetBackColour(mBackground);
        port.SetPenState(&pen.pen);
        port.SetForeColour(pen.foreground);
        port.SetBackColour(pen.background);
    }
    ~StAttachmentPen()
    {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        port.SetPenState(&mPen);
        port.SetForeColour(mForeground);
        port.SetBackColour(mBackground);
    }
    StAttachmentPen(const StAttachmentPen&) = delete;
    StAttachmentPen& operator=(const StAttachmentPen&) = delete;

private:
    PenState mPen{};
    RGBColor mForeground{};
    RGBColor mBackground{};
};

} // namespace

LStreamAttachment::LStreamAttachment(MessageT message, bool executeHost)
    : LAttachment(message, executeHost)
{
}

LStreamAttachment::LStreamAttachment(LStream* stream) : LAttachment(msg_DrawOrPrint, true)
{
    if (stream == nullptr)
        return;
    // Read in record order: the message, then the execute-host flag.
    const MessageT message = stream->ReadSInt32();
    const bool executeHost = stream->ReadUInt8() != 0;
    SetMessage(message);
    SetExecuteHost(executeHost);
    if (LAttachable* host = LAttachable::GetDefaultAttachable())
        host->AddAttachment(this);
}

// ---- Erasing ----

LEraseAttachment::LEraseAttachment(bool executeHost)
    : LStreamAttachment(msg_DrawOrPrint, executeHost)
{
}

LRegisteredObject* LEraseAttachment::CreateFromStream(LStream* stream)
{
    return new LEraseAttachment(stream);
}

void LEraseAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    const TRect16* rect = DrawnRect(message, ioParam);
    if (auto* pane = dynamic_cast<LPane*>(mOwnerHost); pane != nullptr && rect != nullptr)
        pane->EraseWithBackground(*rect);
}

LColorEraseAttachment::LColorEraseAttachment(const RGBColor& colour, bool executeHost)
    : LStreamAttachment(msg_DrawOrPrint, executeHost), mColour(colour)
{
}

LColorEraseAttachment::LColorEraseAttachment(LStream* stream) : LStreamAttachment(stream)
{
    if (stream != nullptr)
        stream->ReadRGBColor(mColour);
}

LRegisteredObject* LColorEraseAttachment::CreateFromStream(LStream* stream)
{
    return new LColorEraseAttachment(stream);
}

void LColorEraseAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    const TRect16* rect = DrawnRect(message, ioParam);
    if (rect == nullptr)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    RGBColor saved{};
    port.GetBackColour(saved);
    port.SetBackColour(mColour);
    // The port's erase reaches one row further; keep to the rectangle.
    port.EraseRect(FRect(rect->top, rect->left, float(rect->bottom - 1), rect->right));
    port.SetBackColour(saved);
}

// ---- Border and paint ----

LBorderAttachment::LBorderAttachment(const SAttachmentPen* pen, bool executeHost)
    : LStreamAttachment(msg_DrawOrPrint, executeHost), mPen(pen != nullptr ? *pen : NormalPen())
{
}

LBorderAttachment::LBorderAttachment(LStream* stream) : LStreamAttachment(stream)
{
    ReadPen(stream, mPen);
}

LRegisteredObject* LBorderAttachment::CreateFromStream(LStream* stream)
{
    return new LBorderAttachment(stream);
}

void LBorderAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    if (const TRect16* rect = DrawnRect(message, ioParam)) {
        StAttachmentPen pen(mPen);
        TCorvaneGDI::Instance().FrameRect(FRect(*rect));
    }
}

LRegisteredObject* LPaintAttachment::CreateFromStream(LStream* stream)
{
    return new LPaintAttachment(stream);
}

void LPaintAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    if (const TRect16* rect = DrawnRect(message, ioParam)) {
        StAttachmentPen pen(mPen);
        TCorvaneGDI::Instance().PaintRect(FRect(*rect));
    }
}
