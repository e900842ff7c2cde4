// The dialog window: its two key buttons, the messages of its controls and the owner link.

#include "framework/dialogs/LDialogBox.h"

#include "foundation/streams/LStream.h"
#include "framework/controls/LPushButton.h"
#include "framework/panes/LControl.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/windows/WindowManager.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr uint8_t kCharEnter = 3;
constexpr uint8_t kCharReturn = 13;
constexpr uint8_t kCharEscape = 27;
constexpr uint8_t kKeyCodeEscape = 0x35;

int32_t Big32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

} // namespace

LDialogBox::LDialogBox(LStream* stream) : LWindow(stream)
{
    uint8_t record[kDialogRecordSize] = {};
    if (stream != nullptr)
        stream->ReadData(record, kDialogRecordSize); // a short record reads zeros
    mDefaultButtonID = Big32(record);
    mCancelButtonID = Big32(record + 4);
}

LRegisteredObject* LDialogBox::CreateFromStream(LStream* stream)
{
    return new LDialogBox(stream);
}

LDialogBox::~LDialogBox()
{
    HideWindowManaged(this);
    if (mAttachedToOwner && mOwnerWindow != nullptr && mOwnerWindow->GetAttachedDialog() == this)
        mOwnerWindow->SetAttachedDialog(nullptr);
    mOwnerWindow = nullptr;
}

void LDialogBox::ForgetOwnerWindow(const LWindow* owner)
{
    if (mOwnerWindow == owner)
        mOwnerWindow = nullptr;
}

void LDialogBox::OnCreationComplete()
{
    LWindow::OnCreationComplete();
    ShowAsDefaultButton(mDefaultButtonID, true);
    ShowAsCancelButton(mCancelButtonID, true);
}

void LDialogBox::OnShown()
{
    LWindow::OnShown();
    if (mAttachedToOwner && mOwnerWindow != nullptr)
        mOwnerWindow->SetAttachedDialog(this);
}

void LDialogBox::Show()
{
    const bool wasHidden = !IsVisible();
    LWindow::Show();
    // The default button takes the focus once its native window shows with the window's.
    if (!wasHidden || !IsVisible() || mDefaultButtonID == 0)
        return;
    if (LPane* button = FindPaneByID(mDefaultButtonID)) {
        if (HWND focus = button->GetHWND(); focus != nullptr && IsWindowEnabled(GetOwnHWND()))
            SetFocus(focus);
    }
}

void LDialogBox::OnHidden()
{
    if (mAttachedToOwner && mOwnerWindow != nullptr && mOwnerWindow->GetAttachedDialog() == this)
        mOwnerWindow->SetAttachedDialog(nullptr);
    LWindow::OnHidden();
}

bool LDialogBox::HandleKey(const FrameworkEvent& event)
{
    return HandleDialogKey(event);
}

void LDialogBox::SetDefaultButtonID(int32_t paneID)
{
    if (paneID == mDefaultButtonID)
        return;
    ShowAsDefaultButton(mDefaultButtonID, false);
    ShowAsDefaultButton(paneID, true);
    mDefaultButtonID = paneID;
}

void LDialogBox::SetCancelButtonID(int32_t paneID)
{
    if (paneID == mCancelButtonID)
        return;
    ShowAsCancelButton(mCancelButtonID, false);
    ShowAsCancelButton(paneID, true);
    mCancelButtonID = paneID;
}

bool LDialogBox::HandleDialogKey(const FrameworkEvent& event)
{
    const uint8_t character = uint8_t(event.message & 0xFF);
    const uint8_t keyCode = uint8_t((event.message >> 8) & 0xFF);
    int32_t buttonID = -1;
    if (character == kCharEnter || character == kCharReturn)
        buttonID = mDefaultButtonID;
    else if (character == kCharEscape && keyCode == kKeyCodeEscape)
        buttonID = mCancelButtonID;
    LControl* button = buttonID == -1 ? nullptr : dynamic_cast<LControl*>(FindPaneByID(buttonID));
    if (button != nullptr) {
        button->SimulateClick(kDialogKeyHotSpot);
        return true;
    }
    return LCommander::HandleKey(event);
}

void LDialogBox::ReceiveMessage(TMessage& message)
{
    const MessageT number = message.GetMessage();
    if (number == msg_CloseDialog) {
        AttemptClose(); // may delete this dialog: nothing follows
        return;
    }
    if (number < 0 && GetSuperCommander() != nullptr) {
        struct {
            LDialogBox* dialog;
            int32_t zero;
        } parameter{this, 0};
        DispatchCommand(number, &parameter);
    }
}

void LDialogBox::ShowAsDefaultButton(int32_t paneID, bool on)
{
    if (paneID == -1)
        return;
    auto* control = dynamic_cast<LControl*>(FindPaneByID(paneID));
    if (control == nullptr)
        return;
    if (auto* push = dynamic_cast<LPushButton*>(control))
        push->SetDefaultButton(on, true);
    if (on && !control->HasListener(this))
        control->AddListener(this);
}

void LDialogBox::ShowAsCancelButton(int32_t paneID, bool on)
{
    if (paneID == -1)
        return;
    auto* control = dynamic_cast<LControl*>(FindPaneByID(paneID));
    if (control != nullptr && on && !control->HasListener(this))
        control->AddListener(this);
}

void LDialogBox::SetOwnerWindow(LWindow* owner)
{
    mAttachedToOwner = true;
    mOwnerWindow = owner;
}
