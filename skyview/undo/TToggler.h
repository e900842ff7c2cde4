#pragma once
// The base of the sky view's undoable actions. An action holds the state on the other side of
// its change; undoing and redoing are the same operation, Toggle, which swaps the held state with
// the target's current state. Every action answers a four-character kind, which the situation
// records for the last action posted to it so that a run of zoom or scroll steps is one undo step.

#include "framework/shell/LAction.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

class TToggler : public LAction {
public:
    static constexpr OSType kKind = FourCC("TOGG");

    TToggler(const LString& redoText, const LString& undoText, bool alreadyDone)
        : LAction(redoText, undoText, alreadyDone)
    {
    }
    // The undo text from item index of listId, the redo text from the same item of listId + 1.
    TToggler(int16_t listId, int16_t index, bool alreadyDone) : LAction(listId, index, alreadyDone) {}

    virtual OSType GetKind() const { return kKind; }
    // Swaps the held state with the target's; two calls in a row leave everything as it was.
    virtual void Toggle() = 0;

    // Called after every undo: the situation of the current scene forgets the kind of its last
    // posted action. The sky view installs it; without it nothing happens.
    using UndoHook = void (*)();
    static void SetUndoHook(UndoHook hook) { sUndoHook = hook; }

protected:
    void RedoSelf() override { Toggle(); }
    void UndoSelf() override;

private:
    static UndoHook sUndoHook;
};
