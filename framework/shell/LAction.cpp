#include "framework/shell/LAction.h"

LAction::LAction(const LString& redoText, const LString& undoText, bool alreadyDone)
    : mRedoText(redoText), mUndoText(undoText), mIsDone(alreadyDone)
{
}

LAction::LAction(int16_t listId, int16_t index, bool alreadyDone)
    : mRedoText(static_cast<int16_t>(listId + 1), index), mUndoText(listId, index),
      mIsDone(alreadyDone)
{
}

void LAction::Redo()
{
    if (CanRedo())
        RedoSelf();
    mIsDone = true;
}

void LAction::Undo()
{
    if (CanUndo())
        UndoSelf();
    mIsDone = false;
}

void LAction::GetDescription(LString& outRedoText, LString& outUndoText) const
{
    outRedoText = mRedoText;
    outUndoText = mUndoText;
}
