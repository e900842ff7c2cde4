#include "app/documents/TEditNotesDialog.h"

#include "framework/controls/LTextEditView.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/situation/TSituation.h"

#include <cstdlib>

namespace {

constexpr MessageT msg_NotesOK = 900;
constexpr MessageT msg_NotesCancel = 901;
constexpr OSType kNotePane = FourCC("Note");

} // namespace

LRegisteredObject* TEditNotesDialog::CreateFromStream(LStream* stream)
{
    return new TEditNotesDialog(stream);
}

TEditNotesDialog* TEditNotesDialog::Open(TSituation& situation, LWindow* owner)
{
    LWindow* made = LWindow::CreateFromResource(kViewID, nullptr);
    auto* dialog = dynamic_cast<TEditNotesDialog*>(made);
    if (dialog == nullptr) {
        delete made;
        return nullptr;
    }
    LinkListenerToBroadcasters(dialog, dialog, kViewID);
    dialog->SetOwnerWindow(owner);
    try {
        dialog->SetSituation(&situation); // notes longer than the pane holds raise '32k '
    } catch (...) {
        delete dialog;
        throw;
    }
    dialog->Show();
    return dialog;
}

void TEditNotesDialog::SetSituation(TSituation* situation)
{
    mSituation = situation;
    auto* note = dynamic_cast<LTextEditView*>(FindPaneByID(int32_t(kNotePane)));
    if (note == nullptr || situation == nullptr)
        return;
    const std::string& notes = situation->GetNotes();
    note->SetTextPtr(notes.data(), int32_t(notes.size()));
    LCommander::SwitchTarget(note);
    note->SelectAll();
}

void TEditNotesDialog::ReceiveMessage(TMessage& message)
{
    const MessageT number = message.GetMessage();
    if (number == msg_NotesOK) {
        auto* note = dynamic_cast<LTextEditView*>(FindPaneByID(int32_t(kNotePane)));
        if (note != nullptr && mSituation != nullptr) {
            int32_t length = 0;
            // A text that cannot be copied out (memory short) keeps the old notes.
            if (char* text = note->CopyText(&length)) {
                mSituation->SetNotes(std::string(text, size_t(length)));
                std::free(text);
                mSituation->SetModified(true);
            }
        }
        AttemptClose(); // may delete this dialog: nothing follows
        return;
    }
    if (number == msg_NotesCancel) {
        AttemptClose();
        return;
    }
    LDialogBox::ReceiveMessage(message);
}
