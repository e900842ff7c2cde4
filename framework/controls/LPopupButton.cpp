// The popup button and the combo box.

#include "framework/controls/LPopupButton.h"

#include "foundation/streams/LStream.h"
#include "framework/controls/LStaticText.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "framework/resources/FontCache.h"
#include "framework/resources/TextTraits.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <vector>

LPopupButton::LPopupButton(LStream* stream) : LWin32Control(stream)
{
    mMenuID = int16_t(uint32_t(mMinValue) & 0xFFFF);
    mTitleWidth = int16_t(uint32_t(mMaxValue) & 0xFFFF);
    mFixedWidth = (stream->ReadSInt16() & 1) != 0;
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadPString(mTitle);
    mTitle.TranslateFromFile();
    stream->ReadSInt32();
    const int16_t initial = stream->ReadSInt16();
    InitMenu(initial);
}

LPopupButton::LPopupButton(const PaneSettings& settings, MessageT valueMessage, int16_t menuID, int16_t titleWidth,
                           int16_t options, int16_t textTraitsID, const LString& title, int16_t initialItem)
    : LWin32Control(settings, valueMessage, 0, 0, 0), mTextTraitsID(textTraitsID), mTitle(title), mMenuID(menuID),
      mTitleWidth(titleWidth), mFixedWidth((options & 1) != 0)
{
    InitMenu(initialItem);
}

LPopupButton::~LPopupButton()
{
    if (mOwnsTitlePane && mTitlePane != nullptr && mTitlePane->GetSuperView() == nullptr)
        delete mTitlePane;
}

LRegisteredObject* LPopupButton::CreateFromStream(LStream* stream)
{
    return new LPopupButton(stream);
}

void LPopupButton::InitMenu(int16_t initialItem)
{
    mValue = initialItem == 0 ? 1 : initialItem;
    if (mMenuID == kPopupWithoutMenu)
        return;
    MenuHandle menu = ::GetMenu(mMenuID);
    BuildFromMenu(menu);
    DisposeMenu(menu);
}

int32_t LPopupButton::TextWidthInTraits(const LString& text) const
{
    StTextStateSaver saved;
    SetPortTextTraits(mTextTraitsID);
    return TCorvaneGDI::Instance().TextWidth(text);
}

int16_t LPopupButton::CalcTitleWidth()
{
    if (mTitle.Length() == 0)
        return 0;
    return int16_t(std::min<int32_t>(TextWidthInTraits(mTitle) + 8, 32767));
}

void LPopupButton::CalcTitleRect(TRect16& r)
{
    if (mTitle.Length() == 0) {
        r = TRect16{0, 0, 0, 0};
        return;
    }
    StTextStateSaver saved;
    SetPortTextTraits(mTextTraitsID);
    FontMetrics metrics;
    TCorvaneGDI::Instance().GetFontMetrics(metrics);
    GetFrameInLocal(r);
    r.right = int16_t(r.left + mTitleWidth - 2);
    r.top = int16_t(r.top + 2);
    r.bottom = int16_t(r.bottom - 2);
    r.top = int16_t(r.top + ((r.bottom - r.top) - metrics.ascent) / 2 - 2);
    r.bottom = int16_t(r.top + metrics.ascent + metrics.descent);
}

void LPopupButton::BuildFromMenu(MenuHandle menu, int32_t)
{
    std::vector<std::string> items;
    const int16_t n = CountMenuItems(menu);
    for (int16_t i = 1; i <= n; ++i) {
        Str255 text;
        GetMenuItemText(menu, i, text);
        items.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
    }
    BuildFromItems(items);
}

void LPopupButton::BuildFromNativeMenu(HMENU menu, int32_t)
{
    BuildFromItems(NativeMenuItemTexts(menu));
}

std::vector<std::string> LPopupButton::NativeMenuItemTexts(HMENU menu)
{
    std::vector<std::string> items;
    const int count = menu == nullptr ? 0 : GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        char buffer[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_TYPE;
        info.dwTypeData = buffer;
        info.cch = sizeof buffer;
        if (!GetMenuItemInfoA(menu, UINT(position), TRUE, &info))
            info.cch = 0;
        if ((info.fType & MFT_SEPARATOR) != 0) {
            items.emplace_back("-");
            continue;
        }
        // "&&" is a literal "&", a single "&" marks the mnemonic; a tab starts the shortcut.
        std::string text;
        const size_t length = std::min<size_t>(info.cch, sizeof buffer - 1);
        for (size_t i = 0; i < length && buffer[i] != '\t'; ++i) {
            if (buffer[i] == '&' && i + 1 < length)
                ++i;
            else if (buffer[i] == '&')
                break;
            text.push_back(buffer[i]);
        }
        items.push_back(text.substr(0, 255));
    }
    return items;
}

void LPopupButton::TakeItemRange(int32_t count)
{
    mMinValue = 1;
    mMaxValue = count;
    SendMessageA(mNativeWindow, CB_SETCURSEL, WPARAM(mValue >= 1 && mValue <= count ? mValue - 1 : -1), 0);
}

void LPopupButton::SetItemsFromNativeMenu(HMENU menu)
{
    if (mNativeWindow == nullptr)
        return;
    for (int32_t i = CountItems(); i >= 1; --i)
        SendMessageA(mNativeWindow, CB_DELETESTRING, WPARAM(i - 1), 0);
    for (const std::string& item : NativeMenuItemTexts(menu))
        AddItem(item);
    TakeItemRange(CountItems());
}

void LPopupButton::BuildFromItems(const std::vector<std::string>& items)
{
    if (mNativeWindow != nullptr)
        return; // built once
    const bool editable = mUserValue == 100;
    if (mTitleWidth == -1)
        mTitleWidth = CalcTitleWidth();
    TRect16 r;
    if (!GetFrameInPort(r))
        r = TRect16{0, 0, mFrameHeight, mFrameWidth};
    r.left = int16_t(r.left + mTitleWidth);
    const int32_t n = int32_t(items.size());
    int32_t widest = 0;
    if (!mFixedWidth)
        for (const std::string& item : items)
            widest = std::max(widest, TextWidthInTraits(LStr255(item.data(), uint8_t(std::min<size_t>(item.size(), 255)))));
    if (!mFixedWidth) {
        const int32_t w = widest + GetSystemMetrics(SM_CXVSCROLL) + 20;
        if (w < r.right - r.left)
            r.right = int16_t(r.left + w);
    }
    if (mTitle.Length() != 0) {
        TRect16 t;
        CalcTitleRect(t);
        // The title pane sits at the title rectangle, in the popup's superview.
        TRect16 local;
        GetFrameInLocal(local);
        PaneSettings s;
        s.paneID = int32_t(FourCC("CoTi"));
        s.width = int16_t(t.right - t.left - 5);
        s.height = int16_t(t.bottom - t.top);
        s.visible = mVisible == TriState::On;
        s.enabled = true;
        s.userCon = 0;
        s.superView = 0;
        auto* title = new (std::nothrow) LStaticText(s, mTitle, mTextTraitsID);
        if (title != nullptr && mSuperView != nullptr) {
            title->PutInside(mSuperView, false);
            int32_t superH = 0, superV = 0;
            mSuperView->GetFrameLocation(superH, superV);
            title->MoveToInSuperFrame(mFrameH - superH + (t.left - local.left), mFrameV - superV + (t.top - local.top),
                                      false);
        }
        mTitlePane = title;
        mOwnsTitlePane = title != nullptr && mSuperView == nullptr;
    }
    DWORD style = WS_VSCROLL | WS_TABSTOP | CBS_HASSTRINGS | CBS_OWNERDRAWFIXED;
    if (mVisible == TriState::On)
        style |= WS_VISIBLE;
    if (mEnabled != TriState::On)
        style |= WS_DISABLED;
    if (editable) {
        style |= CBS_DROPDOWN;
        r.top = int16_t(r.top + 2);
        r.bottom = int16_t(r.bottom + 2);
    } else {
        style |= CBS_DROPDOWNLIST;
        r.top = int16_t(r.top - 1);
        r.bottom = int16_t(r.bottom - 1);
    }
    const int id = r.bottom - r.top < 16 ? kSmallPopupControlID : kPopupControlID;
    if (MakeNativeControl(0, WC_COMBOBOXA, nullptr, style, r.left, r.top, r.right - r.left, r.bottom - r.top + 300,
                          id) == nullptr)
        return;
    SendMessageA(mNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontForTextTraits(mTextTraitsID)), FALSE);
    for (const std::string& item : items)
        AddItem(item);
    TakeItemRange(n);
}

void LPopupButton::AddItem(const std::string& text)
{
    SendMessageA(mNativeWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (mFixedWidth)
        return;
    const int32_t w = GetSystemMetrics(SM_CXVSCROLL) +
                      TextWidthInTraits(LStr255(text.data(), uint8_t(std::min<size_t>(text.size(), 255)))) + 20;
    RECT box{};
    GetWindowRect(mNativeWindow, &box);
    POINT corner{box.left, box.top};
    ScreenToClient(GetParent(mNativeWindow), &corner);
    if (w <= mFrameWidth - mTitleWidth && w > box.right - box.left)
        MoveWindow(mNativeWindow, corner.x, corner.y, w, box.bottom - box.top, TRUE);
}

int32_t LPopupButton::CountItems() const
{
    return mNativeWindow == nullptr ? 0 : int32_t(SendMessageA(mNativeWindow, CB_GETCOUNT, 0, 0));
}

int32_t LPopupButton::AppendItem(const LString& text)
{
    if (mNativeWindow != nullptr)
        AddItem(std::string(text.Chars(), text.Length()));
    const int32_t n = CountItems();
    LWin32Control::SetMaxValue(n);
    LWin32Control::SetMinValue(1);
    return n;
}

void LPopupButton::RemoveItem(int16_t item)
{
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, CB_DELETESTRING, WPARAM(item - 1), 0);
    LWin32Control::SetMaxValue(CountItems());
    LWin32Control::SetMinValue(1);
}

void LPopupButton::RemoveAllItems()
{
    for (int32_t i = CountItems(); i >= 1; --i)
        SendMessageA(mNativeWindow, CB_DELETESTRING, WPARAM(i - 1), 0);
    LWin32Control::SetMaxValue(0);
    LWin32Control::SetMinValue(1);
}

LString& LPopupButton::GetItemText(int16_t item, LString& outText) const
{
    outText.AssignCString("");
    if (mNativeWindow == nullptr || item < 1 || item > CountItems())
        return outText;
    // The message has no size: ask the length first and keep at most 255 characters.
    const LRESULT length = SendMessageA(mNativeWindow, CB_GETLBTEXTLEN, WPARAM(item - 1), 0);
    if (length <= 0)
        return outText;
    std::vector<char> buffer(size_t(length) + 1, '\0');
    SendMessageA(mNativeWindow, CB_GETLBTEXT, WPARAM(item - 1), reinterpret_cast<LPARAM>(buffer.data()));
    outText.AssignBytes(buffer.data(), uint8_t(std::min<LRESULT>(length, 255)));
    return outText;
}

void LPopupButton::SetValue(int32_t value)
{
    value = value < mMinValue ? mMinValue : (value > mMaxValue ? mMaxValue : value);
    if (value != mValue)
        LControl::SetValue(value);
    if (mNativeWindow != nullptr && SendMessageA(mNativeWindow, CB_GETCURSEL, 0, 0) != mValue - 1)
        SendMessageA(mNativeWindow, CB_SETCURSEL, WPARAM(mValue - 1), 0);
}

void LPopupButton::SelectionChanged()
{
    if (mNativeWindow == nullptr)
        return;
    const LRESULT s = SendMessageA(mNativeWindow, CB_GETCURSEL, 0, 0);
    if (s < 0)
        return;
    LStr255 text;
    GetItemText(int16_t(s + 1), text);
    int32_t value = int32_t(s) + 1;
    if (text.Length() == 1 && text[1] == '-') {
        const int32_t p = int32_t(s) + 1;
        const int32_t v = mValue;
        if (p > v && p < mMaxValue)
            value = p + 1;
        else if (p < v && p >= mMinValue + 2)
            value = p - 1;
        else
            value = v;
    }
    SetValue(value);
}

void LPopupButton::PlaceNativeControl(bool repaint)
{
    if (mNativeWindow == nullptr)
        return;
    TRect16 r;
    if (!GetFrameInPort(r))
        r = TRect16{-32768, -32768, int16_t(-32768 + mFrameHeight), int16_t(-32768 + mFrameWidth)};
    r.bottom = int16_t(r.bottom - 2);
    r.left = int16_t(r.left + mTitleWidth);
    TRect16 revealed;
    bool meets = false;
    if (mSuperView != nullptr && mSuperView->GetRevealedRect(revealed))
        meets = r.left < revealed.right && revealed.left < r.right && r.top < revealed.bottom && revealed.top < r.bottom;
    if (!meets)
        ShowWindow(mNativeWindow, SW_HIDE);
    RECT box{};
    GetWindowRect(mNativeWindow, &box);
    MoveWindow(mNativeWindow, r.left, r.top, r.right - r.left, r.bottom - r.top, repaint);
    if (meets && !IsWindowVisible(mNativeWindow) && mVisible == TriState::On)
        ShowWindow(mNativeWindow, SW_SHOW);
}

void LPopupButton::OnShown()
{
    if (mTitlePane != nullptr)
        mTitlePane->Show();
}

void LPopupButton::OnHidden()
{
    if (mTitlePane != nullptr)
        mTitlePane->Hide();
}

LRegisteredObject* TComboBox::CreateFromStream(LStream* stream)
{
    return new TComboBox(stream);
}

void TComboBox::SelectAllText()
{
    if (mNativeWindow == nullptr)
        return;
    if (mVisible == TriState::On)
        SetFocus(mNativeWindow);
    SendMessageA(mNativeWindow, CB_SETEDITSEL, 0, MAKELPARAM(0, WORD(-1)));
}
