// Text buttons and toggle buttons.

#include "framework/panes/LTextButton.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/resources/TextTraits.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/draw/QDDrawing.h"

// ---- LTextButton ----

LTextButton::LTextButton(LStream* stream) : LControl(stream)
{
    if (stream == nullptr)
        return;
    stream->ReadPString(mTitle);
    mTextTraitsID = int16_t(stream->ReadSInt32());
    mSelectedStyle = stream->ReadSInt16();
}

LRegisteredObject* LTextButton::CreateFromStream(LStream* stream)
{
    return new LTextButton(stream);
}

void LTextButton::SetValue(int32_t value)
{
    const int32_t before = mValue;
    LControl::SetValue(value);
    if (value != before)
        Refresh();
    if (value == 1)
        BroadcastMessage(msg_ControlClicked, mValue, this);
}

LString& LTextButton::GetText(LString& outText) const
{
    outText.AssignString(mTitle);
    return outText;
}

void LTextButton::SetText(const LString& text)
{
    mTitle.AssignString(text);
    Refresh();
}

void LTextButton::DrawSelf()
{
    StTextStateSaver textSaver;
    StColourSaver colourSaver;
    const int16_t justification = SetPortTextTraits(mTextTraitsID);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mValue != 0) {
        TextTraitsRecord traits;
        ReadTextTraits(mTextTraitsID, traits);
        port.SetTextStyle(uint8_t((traits.style ^ mSelectedStyle) & 0xFF));
    }
    TRect16 frame;
    GetFrameInLocal(frame);
    DrawTextBox(reinterpret_cast<const char*>(mTitle.ConstTextPtr() + 1), mTitle.Length(), frame,
                justification, false);
    mInverted = false;
}

void LTextButton::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow == insideBefore)
        return;
    // Inversions come in pairs: the frame is inverted only to show or to end the pressed look.
    if (insideNow == mInverted)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    const FRect r(frame);
    TCorvaneGDI::Instance().InvertRect(FRect(r.top, r.left, r.bottom - 1, r.right - 1));
    mInverted = insideNow;
}

void LTextButton::OnHotSpotReleased(int16_t hotSpot)
{
    if (mValue == 0) {
        SetValue(1);
        return;
    }
    // Already on: the frame goes back to its pressed look and nothing is sent.
    ShowHotSpotFeedback(hotSpot, true, false);
}

// ---- LToggleButton ----

LToggleButton::LToggleButton(LStream* stream) : LControl(stream)
{
    if (stream == nullptr)
        return;
    mGraphicsKind = stream->ReadUInt32();
    mOnID = stream->ReadSInt16();
    mOnPressedID = stream->ReadSInt16();
    mOffID = stream->ReadSInt16();
    mOffPressedID = stream->ReadSInt16();
    mTransitionID = stream->ReadSInt16();
}

LRegisteredObject* LToggleButton::CreateFromStream(LStream* stream)
{
    return new LToggleButton(stream);
}

void LToggleButton::SetGraphics(int16_t on, int16_t onPressed, int16_t off, int16_t offPressed,
                                int16_t transition)
{
    mOnID = on;
    mOnPressedID = onPressed;
    mOffID = off;
    mOffPressedID = offPressed;
    mTransitionID = transition;
}

void LToggleButton::SetValue(int32_t value)
{
    if (value == mValue)
        return;
    LControl::SetValue(value);
    Refresh();
}

int16_t LToggleButton::GetShownGraphic() const
{
    if (mValue == 0)
        return mOffID;
    return IsEnabledAndVisible() && IsActiveAndVisible() ? mOnID : mOffPressedID;
}

void LToggleButton::DrawSelf() { DrawGraphic(GetShownGraphic()); }

void LToggleButton::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow == insideBefore)
        return;
    const int16_t id = insideNow ? (mValue != 0 ? mOnPressedID : mOffPressedID)
                                 : (mValue != 0 ? mOnID : mOffID);
    if (id == 32767)
        return;
    PrepareDrawing(nullptr);
    DrawGraphic(id);
}

void LToggleButton::OnHotSpotReleased(int16_t)
{
    if (mTransitionID != 32767) {
        PrepareDrawing(nullptr);
        DrawGraphic(mTransitionID);
        uint32_t finalTicks = 0;
        Delay(6, &finalTicks);
        DrawGraphic(mValue != 0 ? mOffPressedID : mOnPressedID);
    }
    SetValue(1 - GetValue());
}

void LToggleButton::DrawGraphic(int16_t id)
{
    mLastDrawn = id;
    TRect16 frame;
    GetFrameInLocal(frame);
    ResetPortDrawingState();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (id == 32767) {
        port.FillRectWithPattern(FRect(frame), qd.ltGray);
        port.FrameRect(FRect(frame));
        return;
    }
    if (mGraphicsKind == FourCC("ICN#"))
        port.PlotIcon(id, FRect(frame), IsEnabledAndVisible() && IsActiveAndVisible() ? 0 : 1);
    else if (mGraphicsKind == FourCC("ICON"))
        port.PlotIcon(id, FRect(frame), 0);
    else if (mGraphicsKind == FourCC("PICT")) {
        if (Handle picture = GetPicture(id)) {
            port.DrawPicture(picture, FRect(frame));
            ReleaseResource(picture);
        }
    }
}
