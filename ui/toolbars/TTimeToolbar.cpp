// The time tool bar.
#include "ui/toolbars/TTimeToolbar.h"

#include "framework/panes/PaneArithmetic.h"
#include "platform/powerplant/TMessage.h"

TTimeToolbar::TTimeToolbar(LStream* stream) : TNCToolbarView(stream) {}

LRegisteredObject* TTimeToolbar::CreateFromStream(LStream* stream) { return new TTimeToolbar(stream); }

void TTimeToolbar::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    TNCToolbarView::ResizeBy(dw, dh, refresh);
    if (LPane* centre = FindPaneByID(int32_t(FourCC("Cent"))); centre != nullptr && centre != this)
        centre->MoveBy(dw / 2, 0, refresh);
}

void TTimeToolbar::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != msg_SidePanelFrameChanged) {
        TNCToolbarView::ListenToMessage(message);
        return;
    }
    auto* pane = static_cast<LPane*>(message.GetData2());
    TRect16 paneFrame{};
    TRect16 ownFrame{};
    if (pane == nullptr || !pane->GetFrameInPort(paneFrame) || !GetFrameInPort(ownFrame))
        return;
    // Only a side-panel area beside the bar pushes it: one that starts below it leaves it whole.
    if (paneFrame.top >= ownFrame.bottom || paneFrame.bottom <= ownFrame.top)
        return;
    const int32_t paneRight = pane->GetVisibleState() == TriState::On ? paneFrame.right : paneFrame.left;
    // The distance in full, saturated to what a frame can move.
    const int16_t d = SaturateTo16(int64_t(ownFrame.left) - paneRight);
    if (d == 0)
        return;
    MoveBy(-d, 0, false);
    ResizeBy(d, 0, true);
}
