// The pane divider: its record, the layout at an offset, setting and animating, the drag with
// its snap, the cursor and the drawing.

#include "ui/divider/TDividerControl.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/LView.h"

#include <algorithm>
#include <cstdlib>

namespace {

TDividerControl::AnimationQuery sAnimationQuery = nullptr;
TDividerControl::StepObserver sStepObserver = nullptr;

int16_t Clamp16(int64_t value) { return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

constexpr uint32_t kCursorWestEast = 17;
constexpr uint32_t kCursorNorthSouth = 299;

} // namespace

void TDividerControl::SetAnimationQuery(AnimationQuery query) { sAnimationQuery = query; }
TDividerControl::AnimationQuery TDividerControl::GetAnimationQuery() { return sAnimationQuery; }
void TDividerControl::SetStepObserver(StepObserver observer) { sStepObserver = observer; }

TDividerControl::TDividerControl(LStream* stream) : LControl(stream)
{
    // Outside data: a record short of its 12 bytes makes no divider.
    if (stream == nullptr || int64_t(stream->GetLength()) - stream->GetMarker() < 12)
        ThrowError(err_ReadPastEnd, "a divider needs its panes' minimums and ids");
    mFirstPaneMinimum = stream->ReadSInt16();
    mSecondPaneMinimum = stream->ReadSInt16();
    mFirstPaneID = stream->ReadSInt32();
    mSecondPaneID = stream->ReadSInt32();
    mSnapPosition = Clamp16(GetUserValue());
    mVertical = mFrameHeight > mFrameWidth;
}

LRegisteredObject* TDividerControl::CreateFromStream(LStream* stream) { return new TDividerControl(stream); }

TDividerControl::~TDividerControl() = default;

void TDividerControl::OnCreationComplete()
{
    LControl::OnCreationComplete();
    LPane* root = GetRootPane();
    mFirstPane = mFirstPaneID != 0 ? root->FindPaneByID(mFirstPaneID) : nullptr;
    mSecondPane = mSecondPaneID != 0 ? root->FindPaneByID(mSecondPaneID) : nullptr;
}

void TDividerControl::TakeStartGeometry()
{
    GetFrameInLocal(mStartFrame);
    if (mFirstPane != nullptr) {
        mFirstPane->GetFrameLocation(mFirstStartLocation.h, mFirstStartLocation.v);
        mFirstPane->GetFrameSize(mFirstStartWidth, mFirstStartHeight);
    }
    if (mSecondPane != nullptr) {
        mSecondPane->GetFrameLocation(mSecondStartLocation.h, mSecondStartLocation.v);
        mSecondPane->GetFrameSize(mSecondStartWidth, mSecondStartHeight);
    }
}

void TDividerControl::LayOutPane(LPane* pane, const SPoint32& startLocation, int16_t startWidth,
                                 int16_t startHeight, int32_t sizeChange, int32_t move)
{
    const int16_t width = mVertical ? Clamp16(int32_t(startWidth) + sizeChange) : startWidth;
    const int16_t height = mVertical ? startHeight : Clamp16(int32_t(startHeight) + sizeChange);
    const bool first = pane == mFirstPane;
    pane->SetFrameSize(std::max<int16_t>(width, 0), std::max<int16_t>(height, 0), first);
    if (AxisSize(width, height) <= 0)
        pane->Hide();
    else if (!pane->IsVisible())
        pane->Show();
    if (first)
        return;
    // The second pane moves with the divider, placed relative to its superview.
    int32_t superH = 0;
    int32_t superV = 0;
    if (LView* super = pane->GetSuperView())
        super->GetFrameLocation(superH, superV);
    const int32_t h = startLocation.h + (mVertical ? move : 0) - superH;
    const int32_t v = startLocation.v + (mVertical ? 0 : move) - superV;
    pane->MoveToInSuperFrame(h, v, true);
}

void TDividerControl::ApplyOffset(int32_t offset)
{
    const int32_t firstSize = AxisSize(mFirstStartWidth, mFirstStartHeight);
    const int32_t secondSize = AxisSize(mSecondStartWidth, mSecondStartHeight);
    if (offset + firstSize < mFirstPaneMinimum)
        offset = mFirstPaneMinimum - firstSize;
    else if (secondSize - offset < mSecondPaneMinimum)
        offset = secondSize - mSecondPaneMinimum;
    // Panes smaller together than their minimums: the first pane still gets its minimum.
    if (offset + firstSize < mFirstPaneMinimum)
        offset = mFirstPaneMinimum - firstSize;

    // The divider within its superview: its start corner moved along the axis.
    TRect16 frame{};
    GetFrameInLocal(frame);
    const int32_t dh = mVertical ? int32_t(mStartFrame.left) + offset - frame.left : 0;
    const int32_t dv = mVertical ? 0 : int32_t(mStartFrame.top) + offset - frame.top;
    if (dh != 0 || dv != 0)
        MoveBy(dh, dv, true);
    if (mFirstPane != nullptr)
        LayOutPane(mFirstPane, mFirstStartLocation, mFirstStartWidth, mFirstStartHeight, offset, 0);
    if (mSecondPane != nullptr)
        LayOutPane(mSecondPane, mSecondStartLocation, mSecondStartWidth, mSecondStartHeight, -offset,
                   offset);
}

int16_t TDividerControl::GetPosition() const
{
    if (mFirstPane == nullptr)
        return 0;
    int16_t width = 0;
    int16_t height = 0;
    mFirstPane->GetFrameSize(width, height);
    return AxisSize(width, height);
}

void TDividerControl::DrawPanesNow()
{
    if (mFirstPane != nullptr)
        mFirstPane->Draw(nullptr);
    if (mSecondPane != nullptr)
        mSecondPane->Draw(nullptr);
    Draw(nullptr);
}

void TDividerControl::SetPosition(int16_t position, bool animate)
{
    const bool animated = animate && sAnimationQuery != nullptr && sAnimationQuery() && IsVisible();
    if (position > kSmallestOpenSize)
        mOpenSize = position;
    if (mFirstPane != nullptr) {
        if (position == 0)
            mFirstPane->Hide();
        else if (!mFirstPane->IsVisible())
            mFirstPane->Show();
    }
    TakeStartGeometry();
    int32_t remaining = int32_t(position) - AxisSize(mFirstStartWidth, mFirstStartHeight);
    if (!animated) {
        ApplyOffset(remaining);
        return;
    }
    const int32_t direction = remaining > 0 ? 1 : -1;
    while (std::abs(remaining) > kAnimationStep) {
        TakeStartGeometry();
        ApplyOffset(direction * kAnimationStep);
        if (sStepObserver != nullptr)
            sStepObserver(direction * kAnimationStep);
        remaining -= direction * kAnimationStep;
        DrawPanesNow();
    }
    TakeStartGeometry();
    ApplyOffset(remaining);
    if (sStepObserver != nullptr)
        sStepObserver(remaining);
}

void TDividerControl::CollapseToMinimum(bool)
{
    TakeStartGeometry();
    ApplyOffset(int32_t(mFirstPaneMinimum) - AxisSize(mFirstStartWidth, mFirstStartHeight));
}

void TDividerControl::SetControlsHidden(bool hidden)
{
    mControlsHidden = hidden;
    Refresh();
}

void TDividerControl::ClickSelf(MouseDownRecord& record)
{
    TakeStartGeometry();
    mClickPoint = record.localPoint;
    mLastDragOffset = 0;
    LControl::ClickSelf(record);
    if (mFirstPane == nullptr)
        return;
    int16_t width = 0;
    int16_t height = 0;
    mFirstPane->GetFrameSize(width, height);
    if (AxisSize(width, height) > kSmallestOpenSize)
        mOpenSize = AxisSize(width, height);
}

void TDividerControl::ShowHotSpotFeedback(int16_t, bool, bool)
{
    PrepareDrawing();
    TPoint16 mouse;
    GetMouseLocation(mouse);
    int16_t offset = mVertical ? int16_t(mouse.h - mClickPoint.h) : int16_t(mouse.v - mClickPoint.v);
    const int16_t leading = LeadingEdge(mStartFrame);
    if (std::abs(int32_t(leading) + offset - mSnapPosition) < kSnapDistance)
        offset = int16_t(mSnapPosition - leading);
    if (offset == mLastDragOffset)
        return;
    ApplyOffset(offset);
    DrawPanesNow();
    mLastDragOffset = offset;
}

void TDividerControl::AdjustCursorSelf(const TPoint16&, const FrameworkEvent&, RgnHandle)
{
    SetThemeCursor(mVertical ? kCursorWestEast : kCursorNorthSouth);
}

void TDividerControl::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenSize(FPoint{1.0f, 1.0f});
    TRect16 frame{};
    GetFrameInLocal(frame);
    const int16_t number = mControlsHidden ? (mVertical ? 6 : 5) : (mVertical ? 4 : 3);
    LStr255 name;
    if (TButtonImage* image = GetInterfaceImageTexture(number, name)) {
        if (!image->IsLoaded())
            image->LoadByName(name);
        if (image->IsLoaded())
            image->DrawInRect(frame, srcCopy, 1.0f);
    }
    if (mVertical) {
        const int g = frame.top + (frame.bottom - frame.top) / 2 - 10;
        port.SetForeColour(RGBColor{0x8787, 0x8787, 0x8787});
        port.MoveTo(frame.left + 3, g);
        port.LineTo(frame.left + 3, g + 20);
        port.SetForeColour(RGBColor{0x8989, 0x8989, 0x8989});
        port.MoveTo(frame.left + 5, g);
        port.LineTo(frame.left + 5, g + 20);
    } else {
        const int g = frame.left + (frame.right - frame.left) / 2 - 10;
        port.SetForeColour(RGBColor{0x8787, 0x8787, 0x8787});
        port.MoveTo(g, frame.top + 4);
        port.LineTo(g + 20, frame.top + 4);
        port.SetForeColour(RGBColor{0x8989, 0x8989, 0x8989});
        port.MoveTo(g, frame.top + 6);
        port.LineTo(g + 20, frame.top + 6);
    }
}
