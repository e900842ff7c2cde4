// The native controls' reports turned into pane actions.

#include "framework/controls/NativeControlMessages.h"

#include "framework/controls/LCheckBox.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LPopupButton.h"
#include "framework/controls/LPushButton.h"
#include "framework/controls/LRadioButton.h"
#include "framework/controls/LScrollBar.h"
#include "framework/controls/LTextEditView.h"
#include "platform/win32/WinGdi.h"

#include <string>
#include <vector>

namespace {

LPane* PaneOf(HWND control)
{
    return control == nullptr ? nullptr : reinterpret_cast<LPane*>(GetWindowLongPtrA(control, GWL_USERDATA));
}

bool OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    LPane* pane = PaneOf(control);
    if (pane == nullptr)
        return false;
    const int id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    switch (id) {
    case kPopupControlID:
    case kSmallPopupControlID: {
        auto* popup = dynamic_cast<LPopupButton*>(pane);
        if (popup == nullptr || (code != CBN_SELCHANGE && code != CBN_EDITCHANGE))
            return popup != nullptr;
        if (code == CBN_SELCHANGE && dynamic_cast<TComboBox*>(popup) != nullptr) {
            const LRESULT s = SendMessageA(control, CB_GETCURSEL, 0, 0);
            LStr255 text;
            popup->GetItemText(int16_t(s + 1), text);
            popup->SetText(text);
        }
        popup->SelectionChanged();
        return true;
    }
    case kPushButtonControlID:
        if (auto* button = dynamic_cast<LPushButton*>(pane); button != nullptr && code == BN_CLICKED)
            button->OnHotSpotReleased(10);
        return true;
    case kRadioButtonControlID:
        if (auto* radio = dynamic_cast<LRadioButton*>(pane); radio != nullptr && code == BN_CLICKED)
            radio->SetValue(1);
        return true;
    case kCheckBoxControlID:
        if (auto* check = dynamic_cast<LCheckBox*>(pane); check != nullptr && code == BN_CLICKED)
            check->SetValue(check->GetValue() == 1 ? 0 : 1);
        return true;
    case kEditTextControlID:
        if (auto* field = dynamic_cast<LEditText*>(pane); field != nullptr && code == EN_UPDATE)
            field->TextChanged();
        return true;
    case kTextEditViewControlID:
        if (auto* view = dynamic_cast<LTextEditView*>(pane); view != nullptr && code == EN_UPDATE)
            view->TextChanged();
        return true;
    default:
        return false;
    }
}

bool OnScroll(WPARAM wParam, LPARAM lParam)
{
    HWND control = reinterpret_cast<HWND>(lParam);
    if (control == nullptr || GetDlgCtrlID(control) != kScrollBarControlID)
        return false;
    auto* bar = dynamic_cast<LScrollBar*>(PaneOf(control));
    if (bar == nullptr)
        return false;
    bar->HandleScrollRequest(LOWORD(wParam), int16_t(HIWORD(wParam)));
    return true;
}

bool IsPopupID(UINT id)
{
    return id == UINT(kPopupControlID) || id == UINT(kSmallPopupControlID);
}

void DrawPopupItem(const DRAWITEMSTRUCT& d)
{
    if (d.itemID == UINT(-1))
        return; // an empty selection field
    // The message carries no size: ask the length, keep at most 255 characters.
    const LRESULT length = SendMessageA(d.hwndItem, CB_GETLBTEXTLEN, d.itemID, 0);
    std::string text;
    if (length > 0) {
        std::vector<char> buffer(size_t(length) + 1, '\0');
        SendMessageA(d.hwndItem, CB_GETLBTEXT, d.itemID, reinterpret_cast<LPARAM>(buffer.data()));
        text.assign(buffer.data(), size_t(std::min<LRESULT>(length, 255)));
    }
    RECT r = d.rcItem;
    const bool selected = (d.itemState & ODS_SELECTED) != 0;
    HBRUSH fill = selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    FillRect(d.hDC, &r, fill);
    const COLORREF ink = selected ? RGB(255, 255, 255) : RGB(8, 0, 0);
    if (text == "-") {
        // A separator: exactly "-" (an item "-5" is text).
        HPEN pen = CreatePen(PS_SOLID, 1, ink);
        HGDIOBJ old = SelectObject(d.hDC, pen);
        const int y = (r.top + r.bottom) / 2;
        MoveToEx(d.hDC, r.left, y, nullptr);
        LineTo(d.hDC, r.right, y);
        SelectObject(d.hDC, old);
        DeleteObject(pen);
        return;
    }
    SetBkMode(d.hDC, TRANSPARENT);
    SetTextColor(d.hDC, ink);
    TextOutA(d.hDC, r.left + 5, r.top, text.data(), int(text.size()));
}

} // namespace

bool HandleNativeControlMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& outResult)
{
    outResult = 0;
    switch (message) {
    case WM_COMMAND:
        return lParam != 0 && OnCommand(wParam, lParam);
    case WM_VSCROLL:
    case WM_HSCROLL:
        return OnScroll(wParam, lParam);
    case WM_MEASUREITEM: {
        auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (m == nullptr || m->CtlType != ODT_COMBOBOX || !IsPopupID(m->CtlID))
            return false;
        m->itemHeight = m->CtlID == UINT(kSmallPopupControlID) ? 12 : 16;
        outResult = TRUE;
        return true;
    }
    case WM_DRAWITEM: {
        auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (d == nullptr || d->CtlType != ODT_COMBOBOX || !IsPopupID(d->CtlID))
            return false;
        DrawPopupItem(*d);
        outResult = TRUE;
        return true;
    }
    default:
        return false;
    }
}

namespace {

bool CommandHandler(int16_t id, WORD code, HWND control)
{
    return OnCommand(MAKEWPARAM(WORD(id), code), reinterpret_cast<LPARAM>(control));
}

LRESULT DrawItemHandler(HWND window, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleNativeControlMessage(window, WM_DRAWITEM, wParam, lParam, result))
        return result;
    return DefWindowProcA(window, WM_DRAWITEM, wParam, lParam);
}

LRESULT MeasureItemHandler(HWND window, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (HandleNativeControlMessage(window, WM_MEASUREITEM, wParam, lParam, result))
        return result;
    return DefWindowProcA(window, WM_MEASUREITEM, wParam, lParam);
}

} // namespace

void InstallNativeControlHandlers()
{
    ControlMessageHandlers handlers;
    handlers.command = CommandHandler;
    handlers.drawItem = DrawItemHandler;
    handlers.measureItem = MeasureItemHandler;
    SetControlMessageHandlers(handlers);
}
