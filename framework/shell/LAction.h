#pragma once
// The base of undoable actions as the commander chain hands them on: an action is performed
// (redone), finalised when it can no longer be undone, and deleted by its last holder. The undo
// keeper and the program's actions build on it.

class LAction {
public:
    LAction() = default;
    LAction(const LAction&) = delete;
    LAction& operator=(const LAction&) = delete;
    virtual ~LAction() = default;

    virtual void Redo() {}
    virtual void Undo() {}
    virtual void Finalize() {}
};
