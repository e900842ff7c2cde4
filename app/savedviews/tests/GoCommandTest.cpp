// The Go commands on a document: a saved view read into it as one undo step under its item's
// text, a command that no item carries, a file that cannot be read, and the refresh command.

#include "app/documents/tests/DocumentTestSupport.h"

#include "app/savedviews/TGoMenu.h"
#include "framework/menus/LMenu.h"
#include "framework/shell/LAction.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace document_test;

namespace {

std::string SavedView(int32_t field)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
           "<Value key=\"FakeViewField\" value=\"" +
           std::to_string(field) + "\">\r\n</NocturoValues>\r\n";
}

class GoCommands : public ::testing::Test {
protected:
    GoCommands()
    {
        gNextGoCommand = kFirstGoCommand;
        world.folder.Write("Go/Orion.NCF", SavedView(42));
        world.folder.Write("Go/Damaged.NCF", "<?xml version=\"1.0\"?>\r\n<NocturoValues>\r\n<Value key=\"x");
        world.folder.Write("Go/Order.txt", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
                                           "<Value key=\"Orion.NCF Name\" value=\"Orion in Winter\">\r\n"
                                           "</NocturoValues>\r\n");
        goMenu.BuildMenu(&menu, 0, 0, LStr255((world.folder.Path("Go") + "/").c_str()));
        GetDocumentServices().obeyGoCommand = [this](CommandT command, TNocturoDoc& target) {
            goMenu.OpenItemForCommand(command, target);
        };
        GetDocumentServices().refreshGoMenu = [this] { ++refreshes; };
        document = std::make_unique<TNocturoDoc>(nullptr);
        view = std::make_unique<FakeView>(&document->GetSituation());
        world.views.push_back(view.get());
        document->SetWindow(&window);
        document->SetModified(false);
    }
    ~GoCommands() override { document.reset(); }

    int32_t Steps() const { return document->GetSituation().GetUndoer()->CountActions(); }

    StDocumentWorld world;
    LMenu menu{CreatePopupMenu(), nullptr, 0};
    TGoMenu goMenu;
    FakeWindow window;
    std::unique_ptr<TNocturoDoc> document;
    std::unique_ptr<FakeView> view;
    int refreshes = 0;
};

TEST_F(GoCommands, ASavedViewIsReadAsOneUndoStepUnderItsItemsText)
{
    ASSERT_EQ(2u, goMenu.GetTranslationItems().size()); // Damaged 11100, Orion 11101
    const int32_t steps = Steps();
    EXPECT_TRUE(document->DoCommand(11101, nullptr));
    EXPECT_EQ(42, view->field);
    EXPECT_EQ("Orion in Winter", window.title);
    EXPECT_TRUE(document->IsModified());
    ASSERT_EQ(steps + 1, Steps());
    EXPECT_EQ(LStr255(int16_t(11000), int16_t(58)).ToStdString(),
              document->GetSituation().GetUndoer()->GetActionAt(1)->GetUndoText().ToStdString());

    document->GetSituation().GetUndoer()->DoUndo();
    EXPECT_EQ(7, view->field);
    document->GetSituation().GetUndoer()->DoRedo();
    EXPECT_EQ(42, view->field);
}

TEST_F(GoCommands, ACommandWithoutAnItemOrAFileThatFailsChangesNothing)
{
    const int32_t steps = Steps();
    EXPECT_TRUE(document->DoCommand(11150, nullptr));
    EXPECT_TRUE(document->DoCommand(11100, nullptr)); // Damaged.NCF: the reader refuses it
    EXPECT_EQ(7, view->field);
    EXPECT_EQ("", window.title);
    EXPECT_EQ(steps, Steps());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(GoCommands, RefreshFavouritesRebuildsTheMenuAndListsTheBrowserAgain)
{
    struct Browser : TDocumentFavourites {
        void AddFavourite(TNocturoDoc&) override {}
        void AddFolder() override {}
        void SaveFavourite(TNocturoDoc&) override {}
        bool HoldsSavedView(const FSSpec&) const override { return false; }
        void ShowFolderAgain() override { ++shown; }
        int shown = 0;
    } browser;
    document->SetFavouritesBrowser(&browser);
    EXPECT_TRUE(document->DoCommand(7916, nullptr));
    EXPECT_EQ(1, refreshes);
    EXPECT_EQ(1, browser.shown);
    document->SetFavouritesBrowser(nullptr);
}

} // namespace
