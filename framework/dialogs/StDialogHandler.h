#pragma once
// A modal question run by its caller: the handler builds the dialog from a view resource, hears
// its controls and processes one message a step (DoDialog) until the caller has the answer it
// waits for. Closing the dialog window acts as Cancel (901).

#include "framework/shell/LCommander.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>

class LWindow;

// The messages of the dialogs' OK and Cancel buttons.
constexpr MessageT msg_DialogOK = 900;
constexpr MessageT msg_DialogCancel = 901;
// The message of a radio button turned on by its group: it never counts as the last on-message.
constexpr MessageT msg_RadioTurnedOn = 203;
// An empty step sleeps this many units of 16 ms (about 96 ms).
constexpr int32_t kDefaultDialogSleepUnits = 6;

class StDialogHandler : public LCommander, public LListener {
public:
    // Builds the dialog (its window shows itself when its attributes say so) and listens to the
    // controls the listener-link resource of the same id lists. A missing resource raises the
    // resource error; nothing built is kept then.
    StDialogHandler(int16_t viewResourceID, LCommander* superCommander);
    StDialogHandler(const StDialogHandler&) = delete;
    StDialogHandler& operator=(const StDialogHandler&) = delete;
    // Deletes the dialog window with its panes, then leaves the chain.
    ~StDialogHandler() override;

    // Processes at most one message and answers the number of the message heard meanwhile
    // (0: none). An empty queue waits up to the sleep time or until input arrives.
    virtual int32_t DoDialog();
    void ListenToMessage(TMessage& message) override;
    // The last message heard with the value 1 (203 excepted); 0 until one arrives.
    virtual int32_t GetLastOnMessage() const { return mLastOnMessage; }

    // The dialog window hides instead of closing, and the next step answers 901.
    bool MayCloseSub(LCommander* sub) override;
    // Only About (101) is enabled while the handler is in the chain.
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override;

    // Whether a handler exists, i.e. a modal question runs.
    static bool IsAnyRunning() { return sRunning > 0; }

    LWindow* GetDialog() const { return mDialog; }
    int32_t GetMessage() const { return mMessage; }
    int32_t GetSleepUnits() const { return mSleepUnits; }
    void SetSleepUnits(int32_t units) { mSleepUnits = units; }

private:
    static inline int sRunning = 0;
    LWindow* mDialog = nullptr; // owned (a sub-commander), deleted first in the destructor
    int32_t mMessage = 0;
    int32_t mSleepUnits = kDefaultDialogSleepUnits;
    int32_t mLastOnMessage = 0;
    bool mClosePending = false;
};
