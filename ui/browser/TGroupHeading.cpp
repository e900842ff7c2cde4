// Group heading rows: the bar, the title, the popup icon and the button.

#include "ui/browser/TGroupHeading.h"

#include "framework/draw/ThemeImages.h"
#include "framework/menus/TPopupHelper.h"
#include "framework/panes/ButtonImage.h"
#include "framework/shell/TWindowsOS.h"
#include "platform/win32/WinProcess.h"
#include "ui/browser/BrowserRowDrawing.h"
#include "ui/databrowser/TDataBrowser.h"

namespace {

constexpr int16_t kActiveBar = 7;
constexpr int16_t kInactiveBar = 8;
constexpr int16_t kPopupIcon = 11;

bool Inside(const TPoint16& point, const TRect16& rect)
{
    return point.h >= rect.left && point.h < rect.right && point.v >= rect.top && point.v < rect.bottom;
}

void PaneMouseLocation(LPane* pane, TPoint16& outPoint) { pane->GetMouseLocation(outPoint); }

} // namespace

// ---- TGroupHeading ----

TGroupHeading::TGroupHeading(const LString& title, uint32_t titleColumn)
    : TDataBrowserItem(true), mTitle(title), mTitleColumn(titleColumn)
{
}

int16_t TGroupHeading::CellMargin() const { return mBrowser != nullptr ? mBrowser->mCellPaddingH : 7; }

int32_t TGroupHeading::GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont, int16_t& ioTruncation,
                                   TRect16& ioRect, int16_t& ioJustification)
{
    if (columnId != mTitleColumn)
        return TDataBrowserItem::GetCellText(columnId, outText, ioFont, ioTruncation, ioRect, ioJustification);
    ioJustification = 0;
    outText = mTitle;
    return 0;
}

bool TGroupHeading::DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow)
{
    outDrewWholeRow = false;
    TRect16 bar = rect;
    bar.bottom = int16_t(bar.top + GetRowHeight(rect));
    LStr255 name;
    if (TButtonImage* image = GetInterfaceImageTexture(active ? kActiveBar : kInactiveBar, name))
        image->DrawInRect(bar, 0, 1.0f);
    return true;
}

// ---- TGroupHeadingPopup ----

TGroupHeadingPopup::TGroupHeadingPopup(const LString& title, uint32_t titleColumn, TPopupHelper* helper)
    : TGroupHeading(title, titleColumn), mPopupHelper(helper)
{
    LStr255 name;
    mPopupIcon = GetInterfaceImageTexture(kPopupIcon, name);
    if (mPopupIcon != nullptr && mPopupIcon->IsValid()) {
        const TPoint16 size = mPopupIcon->GetOriginalSize();
        mIconHeight = size.v;
        mIconWidth = size.h;
    } else {
        mPopupIcon = nullptr;
    }
}

TGroupHeadingPopup::~TGroupHeadingPopup() { delete mPopupHelper; }

TRect16 TGroupHeadingPopup::GetIconRect(const TRect16& row) const
{
    TRect16 icon{};
    icon.top = int16_t(row.top + (row.bottom - row.top - mIconHeight) / 2);
    icon.right = int16_t(row.right - CellMargin());
    icon.left = int16_t(icon.right - mIconWidth);
    icon.bottom = int16_t(icon.top + mIconHeight);
    return icon;
}

void TGroupHeadingPopup::DrawCell(uint32_t columnId, bool selected, const TRect16& rect)
{
    if (mPopupIcon == nullptr)
        return;
    if (columnId != kEntireRowColumn) {
        TDataBrowserItem::DrawCell(columnId, selected, rect);
        return;
    }
    mPopupIcon->DrawInRect(GetIconRect(rect), 258, 1.0f);
}

int32_t TGroupHeadingPopup::ClickCell(uint32_t columnId, const TRect16& rect, const TPoint16& point, int16_t modifiers)
{
    if (columnId != kEntireRowColumn)
        return TDataBrowserItem::ClickCell(columnId, rect, point, modifiers);
    if (Inside(point, GetIconRect(rect))) {
        PreparePopup();
        if (mPopupHelper != nullptr && mBrowser != nullptr) {
            mPopupHelper->Popup(mBrowser, TPoint16{int16_t(rect.top + 4), rect.right});
            mBrowser->Refresh();
        }
    }
    return -1;
}

// ---- TGroupHeadingButton ----

TGroupHeadingButton::TGroupHeadingButton(const LString& title, uint32_t titleColumn, const LString& buttonText)
    : TGroupHeading(title, titleColumn), mButtonText(buttonText),
      mButtonWidth(GetCaptionFrameWidth(mButtonText, 0, 1))
{
}

TRect16 TGroupHeadingButton::GetButtonRect(const TRect16& row) const
{
    TRect16 button{};
    button.right = int16_t(row.right - CellMargin());
    button.left = int16_t(button.right - mButtonWidth);
    button.top = int16_t(row.top + 2);
    button.bottom = int16_t(button.top + 18);
    return button;
}

void TGroupHeadingButton::DrawCell(uint32_t columnId, bool selected, const TRect16& rect)
{
    if (columnId != kEntireRowColumn) {
        TDataBrowserItem::DrawCell(columnId, selected, rect);
        return;
    }
    TRect16 face{int16_t(rect.top + 2), rect.left, int16_t(rect.top + 20), int16_t(rect.right - CellMargin())};
    const uint32_t state = mBrowser != nullptr && mBrowser->IsActiveAndVisible() ? 1u : 8u;
    DrawCaptionInFrameImage(mButtonText, 0, state, face, -1);
}

int32_t TGroupHeadingButton::ClickCell(uint32_t columnId, const TRect16& rect, const TPoint16& point,
                                       int16_t modifiers)
{
    if (columnId != kEntireRowColumn)
        return TDataBrowserItem::ClickCell(columnId, rect, point, modifiers);
    if (mBrowser == nullptr)
        return -1;
    const uint32_t state = mBrowser->IsActiveAndVisible() ? 1u : 8u;
    const TRect16 button = GetButtonRect(rect);
    bool pressed = Inside(point, button);
    if (pressed)
        DrawCaptionInFrameImage(mButtonText, 1, state, button, -1);
    TWindowsOS::SetPaneMouseLocation(PaneMouseLocation);
    for (;;) {
        TPoint16 mouse{};
        uint16_t result = kMouseReleased;
        gOS.PollMouse(mBrowser, mouse, result);
        if (result == kMouseReleased)
            break;
        mBrowser->GetMouseLocation(mouse);
        const bool now = Inside(mouse, button);
        if (now != pressed) {
            pressed = now;
            DrawCaptionInFrameImage(mButtonText, pressed ? 1 : 0, state, button, -1);
        }
        Sleep(1);
    }
    NotifyBrowser(0);
    if (pressed)
        OnButtonClicked();
    return -1;
}
