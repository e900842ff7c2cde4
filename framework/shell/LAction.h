#pragma once
// The base of undoable actions as the commander chain hands them on: an action holds the texts
// of its Undo and Redo menu items and whether its change is in force (done). Redo performs the
// change when it is not done, Undo takes it back when it is; an action is finalised when it can
// no longer be undone and deleted by its last holder. The undo keeper and the program's actions
// build on it.

#include "foundation/strings/LString.h"

#include <cstdint>

class LAction {
public:
    LAction() = default;
    // The two texts are cut to 255 characters.
    LAction(const LString& redoText, const LString& undoText, bool alreadyDone);
    // The undo text is item index of string list listId and the redo text the same item of
    // list listId + 1 (the program keeps its undo texts in 11000 and its redo texts in 11001).
    LAction(int16_t listId, int16_t index, bool alreadyDone);
    LAction(const LAction&) = delete;
    LAction& operator=(const LAction&) = delete;
    virtual ~LAction() = default;

    virtual void Finalize() {}
    // Calls RedoSelf when CanRedo answers true; then the action is done.
    virtual void Redo();
    // Calls UndoSelf when CanUndo answers true; then the action is not done.
    virtual void Undo();
    virtual bool IsPostable() const { return true; }
    virtual bool CanRedo() const { return !mIsDone; }
    virtual bool CanUndo() const { return mIsDone; }
    virtual void GetDescription(LString& outRedoText, LString& outUndoText) const;

    bool IsDone() const { return mIsDone; }
    const LStr255& GetUndoText() const { return mUndoText; }
    const LStr255& GetRedoText() const { return mRedoText; }

protected:
    virtual void RedoSelf() {}
    virtual void UndoSelf() {}

    LStr255 mRedoText;
    LStr255 mUndoText;
    bool mIsDone = false;
};
