#pragma once
// The notes dialog (view class 'DocN', view resource 1090): the notes kept with a situation in a
// text pane 'Note'. OK stores the edited text as the situation's notes and marks it modified;
// Cancel leaves them as they were.

#include "framework/dialogs/LDialogBox.h"

class LWindow;
class TSituation;

class TEditNotesDialog : public LDialogBox {
public:
    static constexpr OSType kClassID = FourCC("DocN");
    static constexpr int16_t kViewID = 1090;

    explicit TEditNotesDialog(LStream* stream) : LDialogBox(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Makes the dialog from its view resource, its buttons heard, owned by the window, editing
    // the situation's notes, and shows it. Null when the resource gives no notes dialog (anything
    // else it gave is deleted).
    static TEditNotesDialog* Open(TSituation& situation, LWindow* owner);

    // Puts the situation's notes into the 'Note' pane, makes that pane the target and selects
    // its whole text.
    void SetSituation(TSituation* situation);
    TSituation* GetSituation() const { return mSituation; }

    // 900 stores the text (kept as it was when the text cannot be copied out) and closes, 901
    // closes; others go to the dialog box.
    void ReceiveMessage(TMessage& message) override;

private:
    TSituation* mSituation = nullptr; // not owned
};
