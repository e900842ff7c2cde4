// The text edit view.

#include "framework/controls/LTextEditView.h"

#include "foundation/media/StHandleLock.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LStream.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LWin32Control.h"
#include "framework/resources/FontCache.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/Menus.h"
#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinProcess.h"

#include <cstdlib>
#include <cstring>
#include <vector>

LTextEditView::LTextEditView(LStream* stream) : LView(stream), LCommander(LCommander::GetDefaultCommander())
{
    mTextAttributes = stream->ReadUInt16();
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadSInt16();
}

LTextEditView::~LTextEditView()
{
    if (mNativeWindow != nullptr)
        SetWindowLongPtrA(mNativeWindow, GWL_USERDATA, 0);
}

LRegisteredObject* LTextEditView::CreateFromStream(LStream* stream)
{
    return new LTextEditView(stream);
}

void LTextEditView::CreateNativeWindow()
{
    if (mNativeWindow == nullptr) {
        DWORD style = WS_CHILD | WS_TABSTOP;
        const bool wrap = (mTextAttributes & kMultiLineWrapping) != 0;
        const bool scroll = (mTextAttributes & kMultiLineScrolling) != 0;
        if (scroll && !wrap)
            style |= ES_AUTOHSCROLL;
        if (scroll || wrap)
            style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (mEnabled != TriState::On)
            style |= WS_DISABLED;
        style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
        const DWORD exStyle = (mTextAttributes & kClientEdge) ? WS_EX_CLIENTEDGE : 0;
        TPoint16 at;
        GetLocationInHostWindow(at);
        HWND parent = mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
        HWND hwnd = CreateWindowExA(exStyle, WC_EDITA, nullptr, style, at.h, at.v, mFrameWidth, mFrameHeight, parent,
                                    reinterpret_cast<HMENU>(uintptr_t(kTextEditViewControlID)),
                                    GetModuleHandleA(nullptr), nullptr);
        if (hwnd == nullptr)
            return;
        SetHWND(hwnd);
        SaveEditClassProc(SetWindowLongPtrA(hwnd, GWL_WNDPROC,
                                            reinterpret_cast<LONG_PTR>(&LTextEditView::EditViewSubclassProc)));
        SetWindowLongPtrA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
    }
    SetTextTraits(mTextTraitsID);
    SendMessageA(mNativeWindow, EM_LIMITTEXT, kTextEditViewLimit, 0);
}

LRESULT LTextEditView::EditViewSubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* view = dynamic_cast<LTextEditView*>(reinterpret_cast<LPane*>(GetWindowLongPtrA(hwnd, GWL_USERDATA)));
    if (view != nullptr)
        return view->WindowProc(hwnd, message, wParam, lParam);
    return CallWindowProcA(SavedEditClassProc(), hwnd, message, wParam, lParam);
}

LRESULT LTextEditView::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        MouseDownRecord record;
        ClickSelf(record);
        if (!IsWindow(hwnd))
            return 0;
    }
    return CallWindowProcA(SavedEditClassProc(), hwnd, message, wParam, lParam);
}

void LTextEditView::ClickSelf(MouseDownRecord&)
{
    if ((mTextAttributes & kSelectable) && !IsTarget())
        SwitchTarget(this);
}

void LTextEditView::SimulateClick()
{
    MouseDownRecord record;
    ClickSelf(record);
}

bool LTextEditView::DoCommand(CommandT command, void* ioParam)
{
    if (command == 116) {
        SelectAll();
        return true;
    }
    if (command == 201) {
        TRect16 frame, revealed;
        if (mVisible != TriState::On || mSuperView == nullptr || !GetFrameInPort(frame) ||
            !mSuperView->GetRevealedRect(revealed))
            return false;
        const bool meets = frame.left < revealed.right && revealed.left < frame.right && frame.top < revealed.bottom &&
                           revealed.top < frame.bottom;
        if (!meets || !IsEnabledAndVisible())
            return false;
        SelectAll();
        return true;
    }
    return LCommander::DoCommand(command, ioParam);
}

void LTextEditView::GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                                     unsigned char* outName)
{
    outUsesMark = false;
    if (command == 116) {
        outEnabled = true;
        return;
    }
    LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void LTextEditView::SetTextPtr(const char* text, int32_t length)
{
    if (length < 0 || text == nullptr)
        length = 0;
    if (length > kTextEditViewLimit) {
        SysBeep(1);
        ThrowError(kTextTooLongError, "the text is longer than 31744 characters");
    }
    std::vector<char> buffer(size_t(length) + 1, '\0');
    if (length > 0)
        std::memcpy(buffer.data(), text, size_t(length));
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    SelectAll();
    Refresh();
}

void LTextEditView::SetText(const LString& text)
{
    SetTextPtr(text.Chars(), text.Length());
}

void LTextEditView::SetTextHandle(Handle text)
{
    if (text == nullptr) {
        SetTextPtr(nullptr, 0);
        return;
    }
    StHandleLock lock(text);
    SetTextPtr(*text, int32_t(GetHandleSize(text)));
}

LString& LTextEditView::GetText(LString& outText) const
{
    return LPane::GetText(outText);
}

void LTextEditView::SetValue(int32_t value)
{
    SetText(LStr255(value));
}

int32_t LTextEditView::GetValue() const
{
    LStr255 text;
    GetText(text);
    long value = 0;
    StringToNum(text.ConstTextPtr(), &value);
    return int32_t(value);
}

char* LTextEditView::CopyText(int32_t* outLength) const
{
    if (outLength != nullptr)
        *outLength = 0;
    // One byte more than the control holds, so that a full text keeps its last character.
    auto* block = static_cast<char*>(AllocBlock(kTextEditViewLimit + 1));
    if (block == nullptr)
        return nullptr;
    block[0] = '\0';
    LRESULT n = 0;
    if (mNativeWindow != nullptr)
        n = SendMessageA(mNativeWindow, WM_GETTEXT, kTextEditViewLimit + 1, reinterpret_cast<LPARAM>(block));
    if (outLength != nullptr)
        *outLength = int32_t(std::strlen(block) < size_t(n) ? std::strlen(block) : size_t(n));
    return block;
}

void LTextEditView::SetTextTraits(int16_t id)
{
    mTextTraitsID = id;
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontForTextTraits(id)), FALSE);
}

void LTextEditView::SelectAll()
{
    if (!(mTextAttributes & kSelectable) || mNativeWindow == nullptr)
        return;
    if (mVisible == TriState::On)
        SetFocus(mNativeWindow);
    SendMessageA(mNativeWindow, EM_SETSEL, 0, -1);
}

void LTextEditView::SetSelection(int16_t start, int16_t end)
{
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, EM_SETSEL, WPARAM(start), LPARAM(end));
}

void LTextEditView::DrawSelf()
{
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, WM_PAINT, 0, 0);
}

void LTextEditView::OnHidden()
{
    if (IsOnDuty())
        SwitchTarget(GetSuperCommander());
}
