#pragma once
// As many steps of undo and redo as the user has made changes: an attachment of a situation that
// keeps the actions submitted to it (message 816) in a stack with a current position, carries
// out the Undo (111) and Redo (128) commands, answers their menu state (815) and clears the
// stack on message 10700. Actions 1..current are done; those after current have been undone.

#include "foundation/strings/LString.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/LAttachment.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>

class LAction;

constexpr CommandT cmd_Redo = 128;
constexpr MessageT msg_ClearUndo = 10700;

class TMultiUndoer : public LAttachment {
public:
    // The reserve (the undo-depth preference) only sizes the first allocation; the stack has no
    // limit.
    explicit TMultiUndoer(int32_t reserve = 50);
    ~TMultiUndoer() override;

    void ExecuteSelf(MessageT message, void* ioParam) override;

    // Null clears the stack. Otherwise the redo steps are dropped, the action appended and
    // performed (Redo: an action made already done is only marked done).
    virtual void PostAction(LAction* action);
    virtual void FindUndoStatus(SCommandStatus& status);
    virtual void FindRedoStatus(SCommandStatus& status);
    void ClearActions();

    void DoUndo();
    void DoRedo();

    int32_t GetCurrent() const { return mCurrent; }
    int32_t CountActions() const { return mActions.GetCount(); }
    LAction* GetActionAt(int32_t position) const;

    // The last Undo and Redo menu texts without their shortcut (the tool bar's tooltips).
    static LStr255 sLastUndoText;
    static LStr255 sLastRedoText;

private:
    void DropActionsAfter(int32_t position);

    int32_t mCurrent = 0;
    TArray<LAction*> mActions; // owned; finalised and deleted when dropped
};
