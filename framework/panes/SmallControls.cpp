// The tabs control, the disclosure triangle and the triangle's drawing.

#include "framework/panes/SmallControls.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/panes/ThemePrimitive.h"
#include "framework/resources/TextTraits.h"

#include <algorithm>

// ---- LTabsControl ----

LTabsControl::LTabsControl(LStream* stream) : LControl(stream)
{
    if (stream != nullptr) {
        mTextTraitsID = stream->ReadSInt16();
        mTitlesListID = stream->ReadSInt16();
    }
    if (mMinValue < 1)
        mMinValue = 1;
    if (mValue < mMinValue)
        mValue = mMinValue;
}

LRegisteredObject* LTabsControl::CreateFromStream(LStream* stream)
{
    return new LTabsControl(stream);
}

TRect16 LTabsControl::GetTabRect(int16_t tab) const
{
    TRect16 frame;
    GetFrameInLocal(frame);
    const int count = GetTabCount() > 0 ? GetTabCount() : 1;
    const int width = (frame.right - frame.left) / count;
    const int16_t left = int16_t(frame.left + (tab - 1) * width);
    return TRect16{frame.top, left, frame.bottom, int16_t(left + width)};
}

void LTabsControl::SetTabEnabled(int16_t tab, bool enabled)
{
    if (tab < 1 || tab > GetTabCount() || IsTabEnabled(tab) == enabled)
        return;
    if (enabled) {
        mDisabledTabs.erase(std::find(mDisabledTabs.begin(), mDisabledTabs.end(), tab));
    } else {
        mDisabledTabs.push_back(tab);
        if (mValue == tab)
            for (int16_t other = 1; other <= GetTabCount(); ++other)
                if (IsTabEnabled(other)) {
                    SetValue(other);
                    break;
                }
    }
    Refresh();
}

bool LTabsControl::IsTabEnabled(int16_t tab) const
{
    return std::find(mDisabledTabs.begin(), mDisabledTabs.end(), tab) == mDisabledTabs.end();
}

int16_t LTabsControl::FindHotSpot(const TPoint16& localPoint) const
{
    for (int16_t tab = 1; tab <= GetTabCount(); ++tab)
        if (IsTabEnabled(tab) && GetTabRect(tab).Contains(localPoint))
            return tab;
    return 0;
}

bool LTabsControl::PointInHotSpot(const TPoint16& localPoint, int16_t hotSpot) const
{
    return GetTabRect(hotSpot).Contains(localPoint);
}

void LTabsControl::OnHotSpotReleased(int16_t hotSpot) { SetValue(hotSpot); }

void LTabsControl::DrawSelf()
{
    StTextStateSaver textSaver;
    StColourSaver colourSaver;
    const int16_t justification = SetPortTextTraits(mTextTraitsID);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (int16_t tab = 1; tab <= GetTabCount(); ++tab) {
        const TRect16 rect = GetTabRect(tab);
        port.SetForeColour(RGBColor{0, 0, 0});
        port.FrameRect(FRect(rect));
        if (tab == mValue)
            port.FrameRect(FRect(rect.top + 1, rect.left + 1, rect.bottom - 1, rect.right - 1));
        LStr255 title;
        title.AssignIndexedString(mTitlesListID, tab);
        port.SetForeColour(IsTabEnabled(tab) ? RGBColor{0, 0, 0} : RGBColor{0x8000, 0x8000, 0x8000});
        DrawTextBox(reinterpret_cast<const char*>(title.ConstTextPtr() + 1), title.Length(), rect,
                    justification, false);
    }
}

// ---- LDisclosureTriangle ----

LDisclosureTriangle::LDisclosureTriangle(LStream* stream) : LControl(stream)
{
    mMinValue = 0;
    mMaxValue = 1;
    mValue = mValue != 0 ? 1 : 0;
}

LRegisteredObject* LDisclosureTriangle::CreateFromStream(LStream* stream)
{
    return new LDisclosureTriangle(stream);
}

void LDisclosureTriangle::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    DrawDisclosureTriangleState(frame, mValue != 0, false, 0, 0, this);
}

void LDisclosureTriangle::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow == insideBefore)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    EraseWithBackground(frame);
    DrawDisclosureTriangleState(frame, mValue != 0, insideNow, 0, 0, this);
}

void LDisclosureTriangle::OnHotSpotReleased(int16_t) { SetValue(mValue != 0 ? 0 : 1); }

// ---- Drawing ----

void DrawDisclosureTriangle(const TRect16& rect, bool open, uint8_t highlight,
                            int32_t callerValue, const LPane* pane)
{
    DrawDisclosureTriangleState(rect, open, false, highlight, callerValue, pane);
}

void DrawDisclosureTriangleState(const TRect16& rect, bool open, bool pressed, uint8_t highlight,
                                 int32_t callerValue, const LPane* pane)
{
    SThemeRequest request;
    request.value = open ? 1 : 0;
    request.state = pressed ? 2 : 1;
    request.adornment = 0;
    SThemeContext context;
    context.highlight = highlight;
    context.callerValue = callerValue;
    context.active = pane != nullptr && pane->IsActiveAndVisible();
    DrawThemePrimitive(kThemePrimitiveDisclosureTriangle, rect, request, context);
}
