// The vertical tab button.
#include "ui/tabs/TVerticalTabButton.h"

#include <algorithm>

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeImages.h"
#include "framework/panes/ButtonImage.h"
#include "framework/product/TProduct.h"
#include "framework/resources/TextTraits.h"
#include "platform/powerplant/TMessage.h"
#include "ui/tabs/TVerticalTabsView.h"
#include "ui/tabs/TabServices.h"

#include <memory>

namespace {
constexpr int16_t kImageFileList = 10174;
constexpr int16_t kTabStripItem = 25;
constexpr int16_t kTabDrawMode = 258;
constexpr int16_t kTabCellSize = 5;
} // namespace

RGBColor LightenHalfwayToWhite(const RGBColor& colour)
{
    auto half = [](uint16_t c) { return uint16_t((uint32_t(c) + 65535u) / 2u); };
    return RGBColor{half(colour.red), half(colour.green), half(colour.blue)};
}

TButtonImage* TVerticalTabButton::GetTabBackgroundTexture()
{
    static std::unique_ptr<TButtonImage> texture;
    if (texture == nullptr)
        texture = MakeButtonImage();
    return texture.get();
}

TVerticalTabButton::TVerticalTabButton(const PaneSettings& pane, MessageT valueMessage,
                                       int32_t value, int32_t minValue, int32_t maxValue,
                                       const LString& title, uint16_t panelWidth, bool resizable,
                                       uint16_t minPanelWidth, uint16_t maxPanelWidth,
                                       TVerticalTabsView* tabsView, int16_t titleTraits,
                                       int16_t helpList, int16_t helpIndex)
    : LControl(pane, valueMessage, value, minValue, maxValue), mTitle(title),
      mTitleTraits(titleTraits), mResizable(resizable), mPanelWidth(panelWidth),
      mMinPanelWidth(minPanelWidth), mMaxPanelWidth(maxPanelWidth), mTabsView(tabsView),
      mNaturalLength(pane.height)
{
    if (helpList != 0x7FFF && helpIndex != 0x7FFF)
        SetHelpText(helpList, helpIndex);
}

TVerticalTabButton::~TVerticalTabButton() = default;

LString& TVerticalTabButton::GetText(LString& outText) const
{
    outText = mTitle;
    return outText;
}

void TVerticalTabButton::SetText(const LString& text)
{
    mTitle = text;
    Refresh();
}

uint16_t TVerticalTabButton::GetMinPanelWidth() const
{
    return UsesUniformPanelWidth() ? uint16_t(kUniformPanelWidth) : mMinPanelWidth;
}

void TVerticalTabButton::RedrawNow()
{
    if (PrepareDrawing())
        DrawSelf();
}

void TVerticalTabButton::OnActivated()
{
    if (GetActiveState() == TriState::On)
        Refresh();
}

void TVerticalTabButton::OnDeactivated()
{
    if (GetActiveState() != TriState::On)
        Refresh();
}

void TVerticalTabButton::OnEnabled()
{
    if (IsVisible())
        RedrawNow();
}

void TVerticalTabButton::OnDisabled()
{
    if (IsVisible())
        RedrawNow();
}

void TVerticalTabButton::SetValue(int32_t value)
{
    LControl::SetValue(value);
    if (IsVisible())
        RedrawNow();
}

void TVerticalTabButton::SetPressed(bool pressed)
{
    if (pressed == mPressed)
        return;
    mPressed = pressed;
    if (IsVisible())
        RedrawNow();
}

void TVerticalTabButton::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow == insideBefore)
        return;
    SetPressed(insideNow && !IsSelected());
}

void TVerticalTabButton::FinishTracking(int16_t, bool releasedInside)
{
    TMessage ended(msg_TabClickEnded);
    BroadcastMessage(ended);
    if (releasedInside && IsSelected()) {
        TMessage toggle(msg_TabClickedWhileSelected);
        BroadcastMessage(toggle);
    }
    const bool wasPressed = mPressed;
    mPressed = false;
    if (wasPressed && !IsSelected())
        SetValue(1);
}

void TVerticalTabButton::DrawSelf()
{
    StPenColourSaver saved;
    ResetPortDrawingState();
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    const bool selectedLook = IsSelected() && !(mTabsView != nullptr && mTabsView->IsPanelAreaClosed());
    if (selectedLook)
        DrawSelectedBackground();
    else
        DrawBackground();
    if (mTitle.Length() != 0)
        DrawTitle();
}

void TVerticalTabButton::DrawTabBackground(int32_t state)
{
    TRect16 rect{};
    if (!GetFrameInLocal(rect))
        return;
    EraseWithBackground(rect);
    rect.bottom = int16_t(rect.bottom - 1);
    DrawThemeSlicedGroup(GetTabBackgroundTexture(), LStr255(kImageFileList, kTabStripItem), rect,
                         kTabDrawMode, state, false, true, true, kTabCellSize);
}

void TVerticalTabButton::ComputeTitleRect(TRect16& outRect)
{
    SetPortTextTraits(mTitleTraits);
    FontMetrics metrics;
    TCorvaneGDI::Instance().GetFontMetrics(metrics);
    GetFrameInLocal(outRect);
    outRect.left = int16_t(outRect.left + 4 - metrics.descent);
    outRect.right = int16_t(outRect.left + metrics.ascent + metrics.descent + 1);
}

RGBColor TVerticalTabButton::TitleColour() const
{
    RGBColor colour{0, 0, 0};
    if (mPressed) {
        colour = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    } else if (IsSelected()) {
        if (const TProduct* product = GetProduct(true))
            product->GetTabTextColour(colour);
    } else {
        TCorvaneGDI::Instance().GetForeColour(colour);
    }
    if (!IsActiveAndVisible() || !IsEnabledAndVisible())
        colour = LightenHalfwayToWhite(colour);
    return colour;
}

void TVerticalTabButton::DrawTitle()
{
    TRect16 rect{};
    ComputeTitleRect(rect);
    SetPortTextTraits(mTitleTraits);
    TCorvaneGDI& gdi = TCorvaneGDI::Instance();
    gdi.SetForeColour(TitleColour());
    FontMetrics metrics;
    gdi.GetFontMetrics(metrics);
    // 11 pixels below the top at the natural length; a shortened tab keeps the title in the
    // middle of what margin is left.
    const int32_t margin = int32_t(rect.bottom - rect.top) - mNaturalLength + TVerticalTabsView::kTabMargin;
    const int32_t offset = std::clamp<int32_t>(margin / 2 + 1, 1, TVerticalTabsView::kTabMargin / 2 + 1);
    gdi.DrawStringAngled(FPoint{float(rect.top + offset), float(rect.left + metrics.descent)}, mTitle, 90.0);
}
