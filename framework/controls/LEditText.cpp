// The edit text field.

#include "framework/controls/LEditText.h"


#include "foundation/streams/LStream.h"
#include "framework/panes/LView.h"
#include "framework/resources/FontCache.h"
#include "framework/resources/ScreenUtilities.h"
#include "framework/shell/LApplication.h"
#include "platform/quicktime/Menus.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinEditStyles.h"
#include "platform/win32/WinUser.h"

#include <string>

namespace {
LONG_PTR sClassProcToken = 0;
LEditText::CursorRefreshHook sCursorRefresh = nullptr;
} // namespace

WNDPROC SavedEditClassProc()
{
    return reinterpret_cast<WNDPROC>(sClassProcToken);
}

void SaveEditClassProc(LONG_PTR token)
{
    if (token != 0 && sClassProcToken == 0)
        sClassProcToken = token;
}

void LEditText::SetCursorRefreshHook(CursorRefreshHook hook)
{
    sCursorRefresh = hook;
}

uint8_t FunctionKeyCode(int vk)
{
    static const uint8_t kCodes[15] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64,
                                       0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71};
    return vk >= VK_F1 && vk < VK_F1 + 15 ? kCodes[vk - VK_F1] : 0;
}

uint8_t DefaultKeyFilter(const FrameworkEvent& event)
{
    const uint8_t c = uint8_t(event.message & 0xFF);
    const uint8_t key = uint8_t((event.message >> 8) & 0xFF);
    if (c == 8)
        return kKeyActionDelete;
    if (c >= 28 && c <= 31)
        return kKeyActionCursor;
    if (c == 1 || c == 4 || c == 11 || c == 12 || c == 127 || (c == 27 && key == 0x47))
        return kKeyActionEdit;
    if (c >= 32)
        return kKeyActionInsert;
    return kKeyActionPassUp;
}

constexpr uint8_t kPasswordAttribute = 0x10;

uint8_t MultiLineKeyFilter(const FrameworkEvent& event)
{
    return uint8_t(event.message & 0xFF) == 13 ? uint8_t(kKeyActionInsert) : DefaultKeyFilter(event);
}

LEditText::LEditText(LStream* stream)
    : LWin32Control(stream), LCommander(LCommander::GetDefaultCommander()), LPeriodical(false)
{
    stream->ReadSInt16();
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadPString(mInitialText);
    mInitialText.TranslateFromFile();
    mMaxChars = stream->ReadSInt16();
    mAttributes = stream->ReadUInt8();
    mFilterCode = stream->ReadSInt8();
}

LEditText::LEditText(const PaneSettings& settings, LCommander* super, MessageT valueMessage, int16_t textTraitsID,
                     uint8_t attributes, KeyFilterFunc filter)
    : LWin32Control(settings, valueMessage, 0, 0, 0), LCommander(super), LPeriodical(false), mAttributes(attributes),
      mKeyFilter(filter), mTextTraitsID(textTraitsID)
{
}

LEditText::~LEditText()
{
    // Later messages go straight to the class procedure.
    if (mNativeWindow != nullptr)
        SetWindowLongPtrA(mNativeWindow, GWL_USERDATA, 0);
}

LRegisteredObject* LEditText::CreateFromStream(LStream* stream)
{
    return new LEditText(stream);
}

void LEditText::AdjustNativeFrame(TPoint16& ioLocation, int16_t)
{
    ioLocation.v = int16_t(ioLocation.v + 2);
    mFrameHeight = int16_t(mFrameHeight - 5);
}

void LEditText::CreateNativeWindow()
{
    if (mNativeWindow == nullptr) {
        const bool multi = (mAttributes & kMultiLine) != 0;
        DWORD style = WS_TABSTOP;
        if (multi)
            style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        else if (mAttributes & kAutoScroll)
            style |= ES_AUTOHSCROLL;
        // Attribute 0x10: a password, shown masked and never copied.
        if (!multi && (mAttributes & kPasswordAttribute))
            style |= ES_PASSWORD | ES_AUTOHSCROLL;
        if (mEnabled != TriState::On)
            style |= WS_DISABLED;
        TPoint16 at;
        GetLocationInHostWindow(at);
        AdjustNativeFrame(at, mFrameHeight);
        if (MakeNativeControl(WS_EX_CLIENTEDGE, WC_EDITA, nullptr, style, at.h, at.v, mFrameWidth, mFrameHeight,
                              kEditTextControlID) != nullptr) {
            SaveEditClassProc(SetWindowLongPtrA(mNativeWindow, GWL_WNDPROC,
                                                reinterpret_cast<LONG_PTR>(&LEditText::EditSubclassProc)));
        }
    }
    SetTextTraitsID(mTextTraitsID);
    LPane::SetText(mInitialText);
    SetMaxChars(mMaxChars);
    if (mKeyFilter == nullptr)
        mKeyFilter = (mAttributes & kMultiLine) ? MultiLineKeyFilter : DefaultKeyFilter;
}

void LEditText::SetMaxChars(int16_t count)
{
    mMaxChars = count;
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, EM_LIMITTEXT, WPARAM(uint16_t(count)), 0);
}

void LEditText::SetTextTraitsID(int16_t id)
{
    mTextTraitsID = id;
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontForTextTraits(id)), FALSE);
}

void LEditText::SetKeyFilter(KeyFilterFunc filter)
{
    mKeyFilter = filter;
}

int32_t LEditText::GetValue() const
{
    LStr255 text;
    LPane::GetText(text);
    long value = 0;
    StringToNum(text.ConstTextPtr(), &value);
    return int32_t(value);
}

void LEditText::SetValue(int32_t value)
{
    LStr255 text(value);
    LPane::SetText(text);
}

void LEditText::SelectAllAndFocus()
{
    if (mNativeWindow == nullptr)
        return;
    if (mVisible == TriState::On)
        SetFocus(mNativeWindow);
    SendMessageA(mNativeWindow, EM_SETSEL, 0, -1);
}

void LEditText::TextChanged()
{
    if (mValueMessage == 0)
        return;
    TMessage changed(mValueMessage, 0, this);
    BroadcastMessage(changed);
}

void LEditText::DrawSelf()
{
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_PAINT, 0, 0);
}

void LEditText::OnHidden()
{
    if (IsOnDuty())
        SwitchTarget(GetSuperCommander());
}

void LEditText::OnDisabled()
{
    if (IsOnDuty())
        SwitchTarget(GetSuperCommander());
}

void LEditText::OnBecameTarget()
{
    LCommander::OnBecameTarget();
    if (mNativeWindow != nullptr && GetFocus() != mNativeWindow)
        SetFocus(mNativeWindow);
}

bool LEditText::TabSelectable() const
{
    if (mVisible != TriState::On || mSuperView == nullptr)
        return false;
    TRect16 frame, revealed;
    if (!GetFrameInPort(frame) || !mSuperView->GetRevealedRect(revealed))
        return false;
    const bool meets = frame.left < revealed.right && revealed.left < frame.right && frame.top < revealed.bottom &&
                       revealed.top < frame.bottom;
    return meets && IsEnabledAndVisible();
}

bool LEditText::DoCommand(CommandT command, void* ioParam)
{
    if (command == 116) {
        SelectAllAndFocus();
        return true;
    }
    if (command == 201) {
        if (!TabSelectable())
            return false;
        SelectAllAndFocus();
        return true;
    }
    return LCommander::DoCommand(command, ioParam);
}

void LEditText::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                 unsigned char* outName)
{
    if (command == 116) {
        outEnabled = true;
        return;
    }
    LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

bool LEditText::HandleKey(const FrameworkEvent& event)
{
    const uint8_t c = uint8_t(event.message & 0xFF);
    if (c == 1 || c == 3 || c == 22 || c == 24 || c == 26)
        return false; // select all, copy, paste, cut and undo: the native control's
    uint8_t action = kKeyActionInsert;
    if (c < 32 || c == 127)
        action = kKeyActionPassUp;
    // Alt characters go up the chain; with Control too it is AltGr, which types text.
    const bool altGr = (event.modifiers & kModifierAlt) && (event.modifiers & kModifierControl);
    if ((event.modifiers & kModifierAlt) && !altGr)
        action = kKeyActionPassUp;
    else if (mKeyFilter != nullptr)
        action = mKeyFilter(event);
    if (action == kKeyActionPassUp)
        return LCommander::HandleKey(event);
    if (action == kKeyActionReject) {
        SysBeep(1);
        return true;
    }
    return false;
}

LRESULT LEditText::EditSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* pane = reinterpret_cast<LPane*>(GetWindowLongPtrA(hwnd, GWL_USERDATA));
    auto* field = dynamic_cast<LEditText*>(pane);
    if (field != nullptr)
        return field->EditWindowProc(hwnd, message, wParam, lParam);
    return CallWindowProcA(SavedEditClassProc(), hwnd, message, wParam, lParam);
}

LRESULT LEditText::EditKeyDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    FrameworkEvent& current = LApplication::CurrentEvent();
    current.kind = kEventKeyDown;
    const int vk = int(wParam);
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_SPACE) {
        // Typing a space still works: it arrives as a character. The typed space reaches the sky
        // view where it enters the command chain, so only the cursor is refreshed here.
        if (sCursorRefresh != nullptr)
            sCursorRefresh();
        return 0;
    }
    if (const uint8_t code = FunctionKeyCode(vk)) {
        if (LCommander* target = LCommander::GetTarget()) {
            current.message = int32_t(0x10 | (uint32_t(code) << 8));
            target->DispatchKey(current);
        }
        return 0;
    }
    return CallWindowProcA(SavedEditClassProc(), hwnd, message, wParam, lParam);
}

LRESULT LEditText::EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        return EditKeyDown(hwnd, message, wParam, lParam);
    case WM_CHAR: {
        FrameworkEvent event;
        event.kind = kEventKeyDown;
        event.message = int32_t(uint8_t(wParam)) | int32_t((uint32_t(lParam) >> 16 & 0xFF) << 8);
        event.modifiers = GetModifierKeys();
        const bool consumed = HandleKey(event);
        // The key's handling may have deleted the field.
        auto* again = dynamic_cast<LEditText*>(reinterpret_cast<LPane*>(GetWindowLongPtrA(hwnd, GWL_USERDATA)));
        if (again != this)
            return 0;
        if (consumed) {
            Draw(nullptr, true, true);
            return 0;
        }
        const LRESULT result = CallWindowProcA(SavedEditClassProc(), hwnd, message, wParam, lParam);
        AfterCharTyped();
        return result;
    }
    case WM_COMMAND:
        if (LCommander* target = LCommander::GetTarget()) {
            LCommander::SetMenusNeedUpdate(true);
            target->DispatchCommand(CommandT(int16_t(LOWORD(wParam))), nullptr);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        LWindow* owner = GetOwnerWindow();
        if (owner == nullptr)
            return 0;
        // Left to the owner window once windows exist.
        return 0;
    }
    default:
        return CallWindowProcA(SavedEditClassProc(), hwnd, message, wParam, lParam);
    }
}
