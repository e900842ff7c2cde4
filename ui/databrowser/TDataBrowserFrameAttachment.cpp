// The grey frame around a side panel's browser area.

#include "ui/databrowser/TDataBrowserFrameAttachment.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LPane.h"

TDataBrowserFrameAttachment::TDataBrowserFrameAttachment(TDataBrowser* browser)
    : LAttachment(msg_DrawOrPrint, true), mBrowser(browser)
{
}

void TDataBrowserFrameAttachment::ExecuteSelf(MessageT message, void* ioParam)
{
    if (message == msg_DrawOrPrint && ioParam != nullptr)
        DrawFrame(message, *static_cast<const TRect16*>(ioParam));
}

void TDataBrowserFrameAttachment::DrawFrame(MessageT message, const TRect16& rect)
{
    if (message != msg_DrawOrPrint)
        return;
    TRect16 frame{int16_t(rect.top + 9), int16_t(rect.left + 9), int16_t(rect.bottom - 9),
                  int16_t(rect.right - 9)};
    StPenColourSaver saver;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0x7777, 0x7777, 0x7777});
    port.FrameRect(FRect(frame));
}
