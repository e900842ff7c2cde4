// The document's commands and their status, the closing question with each answer, and the
// document's part of the quit.

#include "app/documents/tests/DocumentTestSupport.h"

#include "app/documents/TConfirmCloseCompletion.h"
#include "app/documents/TSaveAsFavouriteOrTextFileCompletion.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace document_test;

namespace {

class DocumentCommands : public ::testing::Test {
protected:
    DocumentCommands()
    {
        auto& services = GetDocumentServices();
        services.askCloseQuestion = [this](const std::string& message, const std::string& explanation,
                                           const std::shared_ptr<TConfirmCloseCompletion>& completion) {
            questions.push_back(message + " | " + explanation);
            pending = completion;
            if (answer != 0)
                completion->Answer(answer);
        };
        services.cancelQuit = [this] { ++quitCancels; };
        services.exitProgram = [this] { ++exits; };
        services.isQuitting = [this] { return quitting; };
        services.askToSave = [this] { return askToSave; };
        services.askOpenDocument = [this](FSSpec& outFile) {
            ++openDialogs;
            outFile = world.folder.Spec("Other.NCF");
            return openChoice;
        };
        LDocument::AskSaveFileHook() = [this](const std::string& proposed, FSSpec& outFile) {
            saveDialogs.push_back(proposed);
            outFile = world.folder.Spec("Chosen.NCF");
            if (whileSaveDialogIsUp)
                whileSaveDialogIsUp();
            return saveChoice;
        };
    }
    ~DocumentCommands() override
    {
        LDocument::AskSaveFileHook() = nullptr;
        for (TNocturoDoc* document : std::vector<TNocturoDoc*>(TNocturoDoc::GetDocuments()))
            delete document;
    }

    // A heap document (closing deletes it) with its view, changed, with or without a file.
    TNocturoDoc* MakeDocument(bool withFile, bool modified)
    {
        auto* document = new TNocturoDoc(nullptr);
        views.push_back(std::make_unique<FakeView>(&document->GetSituation()));
        world.views.push_back(views.back().get());
        if (withFile) {
            EXPECT_TRUE(document->SaveAs(world.folder.Spec("Mine.NCF"), FourCC("****")));
        }
        document->SetModified(modified);
        return document;
    }

    static bool IsOpen(TNocturoDoc* document)
    {
        const auto& open = TNocturoDoc::GetDocuments();
        return std::find(open.begin(), open.end(), document) != open.end();
    }

    StDocumentWorld world;
    std::vector<std::unique_ptr<FakeView>> views;
    std::vector<std::string> questions, saveDialogs;
    std::shared_ptr<TConfirmCloseCompletion> pending;
    std::function<void()> whileSaveDialogIsUp;
    OSType answer = 0;
    bool saveChoice = true, openChoice = true, askToSave = true, quitting = false;
    int quitCancels = 0, exits = 0, openDialogs = 0;
};

// A favourites browser that records what it is asked.
class FakeFavourites : public TDocumentFavourites {
public:
    void AddFavourite(TNocturoDoc&) override { calls.push_back("add"); }
    void AddFolder() override { calls.push_back("folder"); }
    void SaveFavourite(TNocturoDoc& document) override
    {
        calls.push_back("save");
        saved = &document;
    }
    bool HoldsSavedView(const FSSpec&) const override { return savedView; }
    bool savedView = true;
    std::vector<std::string> calls;
    TNocturoDoc* saved = nullptr;
};

} // namespace

TEST_F(DocumentCommands, AskToSaveChangesAnswersWhetherTheChangesMayGoAndNeverCloses)
{
    struct Case {
        bool askToSave, withFile, modified;
        OSType answer; // 0: left pending
        bool saveChoice;
        bool mayGo, stillModified;
        size_t questions, saveDialogs;
        int quitCancels;
    } cases[] = {
        {true, true, false, kAnswerSave, true, true, false, 0, 0, 0},      // unchanged
        {false, true, true, kAnswerSave, true, true, true, 0, 0, 0},       // not asked
        {true, true, true, kAnswerSave, true, true, false, 1, 0, 0},       // saved in place
        {true, false, true, kAnswerSave, true, true, false, 1, 1, 0},      // through the dialog
        {true, false, true, kAnswerSave, false, false, true, 1, 1, 1},     // dialog cancelled
        {true, true, true, kAnswerDontSave, true, true, true, 1, 0, 0},    // the changes may go
        {true, true, true, kAnswerCancel, true, false, true, 1, 0, 1},     // cancelled
        {true, true, true, 0, true, false, true, 1, 0, 0},                 // not answered yet
    };
    for (const Case& c : cases) {
        TNocturoDoc* document = MakeDocument(c.withFile, c.modified);
        askToSave = c.askToSave;
        answer = c.answer;
        saveChoice = c.saveChoice;
        questions.clear();
        saveDialogs.clear();
        quitCancels = 0;
        const std::string row = std::to_string(&c - cases);
        EXPECT_EQ(c.mayGo, document->AskToSaveChanges()) << row;
        ASSERT_TRUE(IsOpen(document)) << row;
        EXPECT_EQ(c.stillModified, document->IsModified()) << row;
        EXPECT_EQ(c.questions, questions.size()) << row;
        EXPECT_EQ(c.saveDialogs, saveDialogs.size()) << row;
        EXPECT_EQ(c.quitCancels, quitCancels) << row;
        if (c.answer == 0) {
            // A second call while the question is pending asks nothing and lets nothing go.
            EXPECT_FALSE(document->AskToSaveChanges());
            EXPECT_EQ(1u, questions.size());
            pending->Answer(kAnswerDontSave); // too late for the caller: nothing happens to it
            EXPECT_TRUE(IsOpen(document));
            EXPECT_FALSE(document->IsQuestionPending());
        }
        delete document;
    }
    EXPECT_EQ(0, exits);
}

TEST_F(DocumentCommands, SaveWithAFavouritesBrowserAsksHowAnUntitledDocumentIsSaved)
{
    std::vector<std::string> favouriteQuestions;
    std::shared_ptr<TSaveAsFavouriteOrTextFileCompletion> favouritePending;
    GetDocumentServices().askFavouriteQuestion =
        [&](const std::string& message, const std::string& explanation,
            const std::shared_ptr<TSaveAsFavouriteOrTextFileCompletion>& completion) {
            favouriteQuestions.push_back(message + " | " + explanation);
            favouritePending = completion;
        };
    FakeFavourites favourites;
    struct Case {
        OSType answer;
        bool browserGoneFirst;
        std::vector<std::string> calls;
        size_t saveDialogs;
    } cases[] = {
        {kAnswerSave, false, {"save"}, 0},
        {kAnswerDontSave, false, {}, 1},
        {kAnswerCancel, false, {}, 0},
        {kAnswerSave, true, {}, 0}, // the browser went while the question was asked
    };
    for (const Case& c : cases) {
        TNocturoDoc* document = MakeDocument(false, true);
        document->SetFavouritesBrowser(&favourites);
        favourites.calls.clear();
        favouriteQuestions.clear();
        saveDialogs.clear();
        document->DoCommand(cmd_Save, nullptr);
        ASSERT_EQ(1u, favouriteQuestions.size());
        EXPECT_TRUE(saveDialogs.empty());
        EXPECT_TRUE(document->IsQuestionPending());
        document->DoCommand(cmd_Save, nullptr); // pending: only brings the window forward
        EXPECT_EQ(1u, favouriteQuestions.size());
        if (c.browserGoneFirst)
            document->SetFavouritesBrowser(nullptr);
        favouritePending->Answer(c.answer);
        EXPECT_FALSE(document->IsQuestionPending());
        EXPECT_EQ(c.calls, favourites.calls) << c.answer;
        EXPECT_EQ(c.saveDialogs, saveDialogs.size()) << c.answer;
        if (!c.calls.empty()) {
            EXPECT_EQ(document, favourites.saved);
        }
        delete document;
    }
}

TEST_F(DocumentCommands, TheFavouritesCommandsGoToTheBrowser)
{
    TNocturoDoc* document = MakeDocument(true, true);
    FakeFavourites favourites;
    auto enabled = [&](CommandT command) {
        bool on = false, usesMark = false;
        uint16_t mark = 0;
        unsigned char name[256] = {};
        document->GetCommandStatus(command, on, usesMark, mark, name);
        return on;
    };
    EXPECT_FALSE(enabled(7911));
    EXPECT_FALSE(enabled(7912));
    document->DoCommand(7911, nullptr);
    document->SetFavouritesBrowser(&favourites);
    EXPECT_TRUE(enabled(7911));
    EXPECT_TRUE(enabled(7912));
    document->DoCommand(7911, nullptr);
    document->DoCommand(7912, nullptr);
    document->DoCommand(7914, nullptr);
    // A document of its own file saves into it; a favourite's file goes back through the browser.
    document->DoCommand(cmd_Save, nullptr);
    EXPECT_FALSE(document->IsModified());
    document->SetFile(*document->GetFile(), 1);
    document->SetModified(true);
    document->DoCommand(cmd_Save, nullptr);
    EXPECT_EQ((std::vector<std::string>{"add", "folder", "save", "save"}), favourites.calls);
    // An opened file outside the saved views carries the flag too, and is saved into itself.
    favourites.savedView = false;
    document->SetModified(true);
    document->DoCommand(cmd_Save, nullptr);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(4u, favourites.calls.size());
}

TEST_F(DocumentCommands, EachAnswerOfTheCloseQuestion)
{
    struct Case {
        bool withFile;
        OSType answer;
        bool saveChoice;
        bool closed;
        int saveDialogs;
        int quitCancels;
    } cases[] = {
        {true, kAnswerSave, true, true, 0, 0},       {false, kAnswerSave, true, true, 1, 0},
        {false, kAnswerSave, false, false, 1, 1},    {true, kAnswerDontSave, true, true, 0, 0},
        {false, kAnswerDontSave, true, true, 0, 0},  {true, kAnswerCancel, true, false, 0, 1},
        {false, kAnswerCancel, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        TNocturoDoc* keep = MakeDocument(false, false); // so that no close is the last
        TNocturoDoc* document = MakeDocument(c.withFile, true);
        answer = c.answer;
        saveChoice = c.saveChoice;
        saveDialogs.clear();
        quitCancels = 0;
        document->AttemptClose(true);
        EXPECT_EQ(c.closed, !IsOpen(document)) << c.withFile << " " << c.answer;
        EXPECT_EQ(c.saveDialogs, int(saveDialogs.size()));
        EXPECT_EQ(c.quitCancels, quitCancels);
        if (IsOpen(document)) {
            EXPECT_FALSE(document->IsQuestionPending());
            EXPECT_TRUE(document->IsModified());
            delete document;
        }
        delete keep;
    }
    EXPECT_EQ(0, exits);
}

TEST_F(DocumentCommands, AnUnchangedDocumentOrTheSwitchOffClosesWithoutAQuestion)
{
    MakeDocument(false, false);
    TNocturoDoc* unchanged = MakeDocument(false, false);
    unchanged->AttemptClose(true);
    EXPECT_FALSE(IsOpen(unchanged));
    askToSave = false;
    TNocturoDoc* changed = MakeDocument(true, true);
    changed->AttemptClose(true);
    EXPECT_FALSE(IsOpen(changed));
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(saveDialogs.empty());
}

TEST_F(DocumentCommands, ASecondCloseOrQuitWhileAQuestionIsPendingChangesNothing)
{
    TNocturoDoc* document = MakeDocument(true, true);
    document->AttemptClose(true);
    ASSERT_TRUE(document->IsQuestionPending());
    document->AttemptClose(true);
    EXPECT_FALSE(document->ConfirmQuitSelf(FourCC("ask ")));
    EXPECT_TRUE(IsOpen(document));
    EXPECT_EQ(1u, questions.size());

    // A forced quit closes the document; the pending answer then only releases the window.
    EXPECT_TRUE(document->ConfirmQuitSelf(FourCC("no  ")));
    EXPECT_EQ(nullptr, pending->GetDocument());
    pending->Answer(kAnswerSave);
    EXPECT_EQ(0, exits);
}

TEST_F(DocumentCommands, WhileTheSaveAnswersDialogIsUpTheQuestionStaysPending)
{
    // The quit asks again from inside the save dialog's loop: nothing is asked a second time,
    // and the answer still follows the dialog.
    for (const bool chosen : {false, true}) {
        MakeDocument(false, false); // so that no close is the last
        TNocturoDoc* document = MakeDocument(false, true);
        questions.clear();
        quitCancels = 0;
        answer = kAnswerSave;
        saveChoice = chosen;
        whileSaveDialogIsUp = [&] {
            EXPECT_TRUE(document->IsQuestionPending());
            EXPECT_FALSE(document->ConfirmQuitSelf(FourCC("ask ")));
            document->AttemptClose(true);
            pending->Answer(kAnswerDontSave); // a second answer to the same question
        };
        EXPECT_FALSE(document->ConfirmQuitSelf(FourCC("ask ")));
        EXPECT_EQ(1u, questions.size()) << chosen;
        EXPECT_EQ(chosen, !IsOpen(document));
        EXPECT_EQ(chosen ? 0 : 1, quitCancels);
        if (IsOpen(document)) {
            EXPECT_FALSE(document->IsQuestionPending());
        }
    }
    // The document goes while the dialog is up (a forced quit, which cancels the dialog): the
    // answer touches nothing.
    TNocturoDoc* document = MakeDocument(false, true);
    saveChoice = false;
    whileSaveDialogIsUp = [&] { EXPECT_TRUE(document->ConfirmQuitSelf(FourCC("no  "))); };
    quitCancels = 0;
    document->ConfirmQuitSelf(FourCC("ask "));
    EXPECT_FALSE(IsOpen(document));
    EXPECT_EQ(0, quitCancels);
    whileSaveDialogIsUp = nullptr;
}

TEST_F(DocumentCommands, TheQuitOptions)
{
    TNocturoDoc* saved = MakeDocument(true, true);
    EXPECT_TRUE(saved->ConfirmQuitSelf(FourCC("yes ")));
    EXPECT_TRUE(questions.empty());
    TNocturoDoc* asked = MakeDocument(false, true);
    answer = kAnswerDontSave;
    EXPECT_FALSE(asked->ConfirmQuitSelf(FourCC("ask ")));
    EXPECT_FALSE(IsOpen(asked));
    ASSERT_EQ(1u, questions.size());
    EXPECT_EQ(std::string("Save this document before quitting? | Your changes will be lost if you don't save them."),
              questions[0]);
}

TEST_F(DocumentCommands, ClosingTheLastDocumentQuitsOnce)
{
    TNocturoDoc* first = MakeDocument(false, false);
    TNocturoDoc* second = MakeDocument(false, false);
    first->Close();
    EXPECT_EQ(0, exits);
    second->Close();
    EXPECT_EQ(1, exits);
    quitting = true;
    MakeDocument(false, false)->Close();
    EXPECT_EQ(1, exits);
}

TEST_F(DocumentCommands, CommandStatusAndEffects)
{
    TNocturoDoc* document = MakeDocument(false, false);
    auto status = [&](CommandT command) {
        bool enabled = true, usesMark = true;
        uint16_t mark = 99;
        unsigned char name[256] = {};
        document->GetCommandStatus(command, enabled, usesMark, mark, name);
        return std::to_string(enabled) + std::to_string(usesMark) + (usesMark ? std::to_string(mark) : "");
    };
    struct Case {
        CommandT command;
        const char* answer;
    } cases[] = {{105, "10"}, {106, "10"}, {107, "00"}, {108, "10"}, {109, "10"}, {117, "10"},
                 {118, "10"}, {4006, "00"}, {4010, "110"}, {4011, "110"}, {4040, "10"},
                 {6132, "110"}, {7911, "00"}, {7914, "10"}, {11100, "10"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.answer, status(c.command)) << c.command;

    // Save of an untitled document opens the dialog; a pending question only selects.
    document->DoCommand(cmd_Save, nullptr);
    EXPECT_EQ((std::vector<std::string>{".NCF"}), saveDialogs);
    EXPECT_TRUE(document->IsSpecified());

    // White Sky is one undo step, Invert Sky none.
    TMultiUndoer& undoer = *document->GetSituation().GetUndoer();
    const int32_t steps = undoer.CountActions();
    document->SetModified(false);
    document->DoCommand(4010, nullptr);
    EXPECT_TRUE(document->GetSituation().GetOptions().IsWhiteSky());
    EXPECT_EQ(steps + 1, undoer.CountActions());
    EXPECT_EQ("1118", status(4010));
    document->SetModified(false);
    document->DoCommand(4011, nullptr);
    EXPECT_TRUE(document->GetSituation().GetOptions().IsInvertedPicture());
    EXPECT_EQ(steps + 1, undoer.CountActions());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ("00", status(107)); // Revert needs a changed document
}

TEST_F(DocumentCommands, RevertThenUndoReturnsToBefore)
{
    TNocturoDoc* document = MakeDocument(true, false);
    auto& view = *views.back();
    view.field = 99;
    document->SetModified(true);
    document->DoCommand(cmd_Revert, nullptr);
    EXPECT_EQ(7, view.field);
    EXPECT_TRUE(document->IsModified());
    document->GetSituation().GetUndoer()->DoUndo();
    EXPECT_EQ(99, view.field);

    // Without a file: an undo step that changes nothing.
    TNocturoDoc* untitled = MakeDocument(false, false);
    const int32_t steps = untitled->GetSituation().GetUndoer()->CountActions();
    untitled->DoCommand(cmd_Revert, nullptr);
    EXPECT_EQ(steps + 1, untitled->GetSituation().GetUndoer()->CountActions());
    EXPECT_TRUE(untitled->IsModified());
}

TEST_F(DocumentCommands, OpeningIntoAChangedDocumentAsksFirst)
{
    TNocturoDoc* document = MakeDocument(true, true);
    auto& view = *views.back();
    world.folder.Write("Other.NCF",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<NocturoValues>\n"
        "<Value key=\"FakeViewField\" value=\"31\">\n</NocturoValues>\n");
    answer = kAnswerCancel;
    document->DoCommand(4040, nullptr);
    EXPECT_EQ(1u, questions.size());
    EXPECT_EQ(0, openDialogs);
    EXPECT_TRUE(IsOpen(document));
    answer = kAnswerDontSave;
    document->DoCommand(4040, nullptr);
    EXPECT_EQ(1, openDialogs);
    EXPECT_EQ(31, view.field);
    EXPECT_EQ("Other", document->GetTitle());
    EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentCommands, TheLastCloseSavesTheDefaultsAndTheGatewayForgetsOnlyItsDocument)
{
    int defaultsSaved = 0;
    GetDocumentServices().lastDocumentClosed = [&](TSituation&) { ++defaultsSaved; };
    TNocturoDoc* first = MakeDocument(false, false);
    TNocturoDoc* second = MakeDocument(false, false);
    EXPECT_EQ(first, TNocturoDoc::GetFrontDocument()); // no current view: the first made
    GetDocumentServices().currentView = [&] { return views.back().get(); };
    EXPECT_EQ(second, TNocturoDoc::GetFrontDocument());
    const int32_t made = TNocturoDoc::CountDocumentsMade();

    gWebGatewayDocument = second;
    first->Close();
    EXPECT_EQ(second, gWebGatewayDocument);
    EXPECT_EQ(0, defaultsSaved);
    GetDocumentServices().currentView = nullptr;
    second->Close();
    EXPECT_EQ(nullptr, gWebGatewayDocument);
    EXPECT_EQ(1, defaultsSaved);
    EXPECT_EQ(nullptr, TNocturoDoc::GetFrontDocument());
    EXPECT_EQ(made, TNocturoDoc::CountDocumentsMade()); // the count only grows
}
