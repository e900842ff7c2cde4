#pragma once
// The window class of the program's dialogs: a window that listens to its controls, clicks its
// default button on Return or Enter and its cancel button on Escape, closes on message 104,
// turns negative control messages into commands, and keeps its owner window busy while shown.

#include "framework/windows/LWindow.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>

class LStream;

// The message a control broadcasts to close its dialog.
constexpr MessageT msg_CloseDialog = 104;
// The hot spot a simulated click of the default or cancel button uses.
constexpr int16_t kDialogKeyHotSpot = 10;
// The size of the dialog record that follows the window record in a view resource.
constexpr int32_t kDialogRecordSize = 8;

class LDialogBox : public LWindow, public LListener {
public:
    static constexpr OSType kClassID = FourCC("dlog");

    // From a view resource stream positioned after the class id: the window record, then the
    // default button id and the cancel button id (int32 each; -1 none). The only constructor.
    explicit LDialogBox(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Hidden through the window manager; the owner's link to this dialog is cleared.
    ~LDialogBox() override;

    // ---- Overrides ----
    void OnCreationComplete() override;
    void OnShown() override;
    // Shows the window, then gives the default button the keyboard focus.
    void Show() override;
    void OnHidden() override;
    bool HandleKey(const FrameworkEvent& event) override;
    // A dialog closes through message 104, a command or its owner's code, never by request.
    void RequestClose() override {}

    // ---- The dialog's own operations ----
    virtual void SetDefaultButtonID(int32_t paneID);
    virtual void SetCancelButtonID(int32_t paneID);
    // Return or Enter clicks the default button, Escape the cancel button; other keys (and
    // those keys without their button) go up the command chain.
    virtual bool HandleDialogKey(const FrameworkEvent& event);
    // 104 closes the dialog; a negative message becomes a command of the dialog's chain.
    virtual void ReceiveMessage(TMessage& message);
    void ListenToMessage(TMessage& message) override { ReceiveMessage(message); }
    virtual void ShowAsDefaultButton(int32_t paneID, bool on);
    virtual void ShowAsCancelButton(int32_t paneID, bool on);
    // The window the dialog belongs to (not owned; null: none). While the dialog is shown the
    // owner reports itself busy.
    virtual void SetOwnerWindow(LWindow* owner);

    int32_t GetDefaultButtonID() const { return mDefaultButtonID; }
    int32_t GetCancelButtonID() const { return mCancelButtonID; }
    bool IsAttachedToOwner() const { return mAttachedToOwner; }
    LWindow* GetDialogOwner() const { return mOwnerWindow; }
    // Called by a window that is being destroyed while dialogs still name it as their owner.
    void ForgetOwnerWindow(const LWindow* owner);

private:
    int32_t mDefaultButtonID = -1;
    int32_t mCancelButtonID = -1;
    bool mAttachedToOwner = false;
    LWindow* mOwnerWindow = nullptr; // not owned
};
