#include "skyview/undo/TMultiUndoer.h"

#include "framework/shell/LAction.h"

#include <cstring>
#include <memory>

LStr255 TMultiUndoer::sLastUndoText;
LStr255 TMultiUndoer::sLastRedoText;

namespace {

constexpr int16_t kEmptyUndoTexts = 11001;

// Writes text, then the suffix, into the status record's 255-character name.
void SetStatusName(SCommandStatus& status, const LString& text, const char* suffix)
{
    LStr255 name(text);
    name.AppendCString(suffix); // AppendBytes cuts at 255 characters
    if (status.name != nullptr)
        std::memcpy(status.name, name.ConstTextPtr(), size_t(name.Length()) + 1);
}

void FinalizeAndDelete(LAction* action)
{
    std::unique_ptr<LAction> holder(action);
    holder->Finalize();
}

} // namespace

TMultiUndoer::TMultiUndoer(int32_t reserve) : LAttachment(msg_AnyMessage, true)
{
    (void)reserve; // the array grows as needed; the reserve is no limit
}

TMultiUndoer::~TMultiUndoer()
{
    ClearActions();
}

LAction* TMultiUndoer::GetActionAt(int32_t position) const
{
    if (position < 1 || position > mActions.GetCount())
        return nullptr;
    return mActions[position];
}

void TMultiUndoer::ExecuteSelf(MessageT message, void* ioParam)
{
    mExecuteHost = true;
    switch (message) {
    case cmd_Undo:
        DoUndo();
        mExecuteHost = false;
        break;
    case cmd_Redo:
        DoRedo();
        mExecuteHost = false;
        break;
    case msg_CommandStatus: {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        if (status == nullptr)
            break;
        if (status->command == cmd_Undo) {
            FindUndoStatus(*status);
            mExecuteHost = false;
        } else if (status->command == cmd_Redo) {
            FindRedoStatus(*status);
            mExecuteHost = false;
        }
        break;
    }
    case msg_PostAction:
        PostAction(static_cast<LAction*>(ioParam));
        mExecuteHost = false;
        break;
    case msg_ClearUndo:
        ClearActions();
        mExecuteHost = false;
        break;
    default:
        break;
    }
}

void TMultiUndoer::DoUndo()
{
    LAction* action = GetActionAt(mCurrent);
    if (action == nullptr)
        return;
    if (action->CanUndo())
        action->Undo(); // an error leaves the position where it was
    --mCurrent;
    LCommander::SetMenusNeedUpdate(true);
}

void TMultiUndoer::DoRedo()
{
    LAction* action = GetActionAt(mCurrent + 1);
    if (action == nullptr)
        return;
    if (action->CanRedo())
        action->Redo();
    ++mCurrent;
    LCommander::SetMenusNeedUpdate(true);
}

void TMultiUndoer::DropActionsAfter(int32_t position)
{
    while (mActions.GetCount() > position) {
        LAction* action = mActions[mActions.GetCount()];
        mActions.RemoveItemsAt(1, mActions.GetCount());
        FinalizeAndDelete(action);
    }
}

void TMultiUndoer::ClearActions()
{
    DropActionsAfter(0);
    mCurrent = 0;
}

void TMultiUndoer::PostAction(LAction* action)
{
    if (action == nullptr) {
        ClearActions();
        return;
    }
    LCommander::SetMenusNeedUpdate(true);
    DropActionsAfter(mCurrent);
    mActions.AddItem(action);
    action->Redo();
    mCurrent = mActions.GetCount();
}

void TMultiUndoer::FindUndoStatus(SCommandStatus& status)
{
    bool enabled = false;
    LStr255 name;
    LAction* action = GetActionAt(mCurrent);
    if (action != nullptr && action->CanUndo()) {
        enabled = true;
        name = action->GetUndoText();
    }
    if (!enabled)
        name = LStr255(kEmptyUndoTexts, int16_t(1));
    if (status.enabled != nullptr)
        *status.enabled = enabled;
    sLastUndoText = name;
    SetStatusName(status, name, "\tCtrl+Z");
}

void TMultiUndoer::FindRedoStatus(SCommandStatus& status)
{
    bool enabled = false;
    LStr255 name;
    LAction* action = GetActionAt(mCurrent + 1);
    if (action != nullptr && action->CanRedo()) {
        enabled = true;
        name = action->GetRedoText();
    }
    if (!enabled)
        name = LStr255(kEmptyUndoTexts, int16_t(2));
    if (status.enabled != nullptr)
        *status.enabled = enabled;
    sLastRedoText = name;
    SetStatusName(status, name, "\tCtrl+Shift+Z");
}
