// The notes dialog of a document, from its view resource: it shows the situation's notes, OK
// stores the edited text (byte for byte) and marks the document modified, Cancel changes nothing.

#include "app/TXApplication.h"
#include "app/documents/TEditNotesDialog.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/documents/DocumentsApplication.h"
#include "foundation/files/FileTypes.h"
#include "foundation/strings/LString.h"
#include "framework/controls/LTextEditView.h"
#include "framework/resources/ClassCreator.h"
#include "platform/powerplant/LBroadcaster.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"

#include <gtest/gtest.h>

using namespace scene_test;

namespace {

constexpr CommandT cmd_EditNotes = 4050;

class NotesDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mApplication = apptest::MakeDocumentsApplication();
        RegisterClassID(TEditNotesDialog::kClassID, kClassFamilyPane, CreatePaneFromStream<TEditNotesDialog>);
        document = new TNocturoDoc(mApplication.get());
        document->MakeWindow();
        document->GetSituation().SetNotes("first \xE9toile");
        document->SetModified(false);
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
            if (dynamic_cast<TEditNotesDialog*>(window) != nullptr)
                delete window;
        apptest::CloseDocumentsAndServices();
    }

    // The dialog the notes command opened.
    TEditNotesDialog* OpenDialog()
    {
        bool enabled = false, usesMark = false;
        uint16_t mark = 0;
        document->GetCommandStatus(cmd_EditNotes, enabled, usesMark, mark, nullptr);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(document->GetSituation().DispatchCommand(cmd_EditNotes, nullptr));
        for (LWindow* window : LWindow::GetWindowList())
            if (auto* dialog = dynamic_cast<TEditNotesDialog*>(window))
                return dialog;
        return nullptr;
    }
    static LTextEditView* NotePane(TEditNotesDialog& dialog)
    {
        return dynamic_cast<LTextEditView*>(dialog.FindPaneByID(int32_t(FourCC("Note"))));
    }
    static std::string Text(const LTextEditView& pane)
    {
        LStr255 text;
        pane.GetText(text);
        return text.ToStdString();
    }
    // A click of the button: its message reaches the dialog through the resource's links.
    static void Click(TEditNotesDialog& dialog, int32_t buttonID, MessageT message)
    {
        auto* button = dynamic_cast<LBroadcaster*>(dialog.FindPaneByID(buttonID));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->HasListener(&dialog));
        button->BroadcastMessage(message);
    }
    static size_t CountDialogs()
    {
        size_t count = 0;
        for (LWindow* window : LWindow::GetWindowList())
            count += dynamic_cast<TEditNotesDialog*>(window) != nullptr;
        return count;
    }

    StSceneWorld mWorld;
    std::unique_ptr<TXApplication> mApplication;
    TNocturoDoc* document = nullptr;
};

TEST_F(NotesDialogTest, TheNotesAreShownAndOKStoresTheEditedTextAndMarksTheDocument)
{
    TEditNotesDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(&document->GetSituation(), dialog->GetSituation());
    EXPECT_TRUE(dialog->IsVisible());
    LTextEditView* note = NotePane(*dialog);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ("first \xE9toile", Text(*note));
    EXPECT_TRUE(note->IsTarget());

    const std::string edited = "second line\r\nwith \xFC and \xE9";
    note->SetTextPtr(edited.data(), int32_t(edited.size()));
    Click(*dialog, 1, 900);
    EXPECT_EQ(edited, document->GetSituation().GetNotes());
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(0u, CountDialogs());
}

TEST_F(NotesDialogTest, OKWithAnEmptyTextEmptiesTheNotesAndCancelChangesNothing)
{
    TEditNotesDialog* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    NotePane(*dialog)->SetTextPtr("changed", 7);
    Click(*dialog, 2, 901);
    EXPECT_EQ("first \xE9toile", document->GetSituation().GetNotes());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(0u, CountDialogs());

    dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    NotePane(*dialog)->SetTextPtr("", 0);
    Click(*dialog, 1, 900);
    EXPECT_EQ("", document->GetSituation().GetNotes());
    EXPECT_TRUE(document->IsModified());
}

} // namespace
