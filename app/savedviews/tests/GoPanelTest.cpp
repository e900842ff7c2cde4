// The saved-views panel: file names made from typed names, the folder listed in its order, rows
// renamed and deleted on disk, the order written back only when it changed, new saved views and
// folders, the replace question, and the summary reader and delayed opener stepped on a clock of
// the test's own.

#include "app/documents/tests/DocumentTestSupport.h"
#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "app/savedviews/GoFolderFiles.h"
#include "app/savedviews/GoIdleWork.h"
#include "app/savedviews/GoItemPopups.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/savedviews/TGoFileBrowser.h"
#include "app/savedviews/TGoFilePanel.h"
#include "app/ClassRegistration.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/dragdrop/LDropArea.h"
#include "framework/dragdrop/TCorvaneDataObject.h"
#include "framework/menus/LMenu.h"
#include "framework/panes/ViewResources.h"
#include "platform/win32/WinOle.h"
#include "platform/win32/WinShell.h"
#include "ui/ClassRegistration.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TInlineEditText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace document_test;

namespace {

std::string SavedView(int32_t field, const std::string& extra = "")
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
           "<Value key=\"FakeViewField\" value=\"" +
           std::to_string(field) + "\">\r\n" + extra + "</NocturoValues>\r\n";
}

std::string Ordering(const std::string& values)
{
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n" + values + "</NocturoValues>\r\n";
}

TEST(GoFileNames, TypedNamesBecomeFileNamesThatStayInTheirFolder)
{
    const std::string ending = ".NCF";
    struct Case {
        std::string typed;
        std::string expected;
    };
    const std::vector<Case> cases{
        {"Orion: A/B", "Orion- A-B.NCF"},
        {"Back\\slash", "Back-slash.NCF"},
        {std::string("Tab\tand\x01nul\0", 12), "Tab-and-nul-.NCF"},
        {"Zeta", "Zeta.NCF"},
        {".hidden", ""},
        {".", ""},
        {"..", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, MakeGoFileName(c.typed, ending)) << c.typed;
    // Cut to 255 bytes with the ending, never inside a character.
    const std::string longName = MakeGoFileName(std::string(300, 'a'), ending);
    EXPECT_EQ(255u, longName.size());
    const std::string accented = MakeGoFileName(std::string(250, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9", ending);
    EXPECT_LE(accented.size(), 255u);
    EXPECT_EQ(std::string(250, 'a') + ending, accented);
}

class GoPanel : public ::testing::Test {
protected:
    GoPanel()
    {
        world.folder.Write("Go/01_Orion (winter).NCF", SavedView(42, "<Value key=\"Notes\" value=\"Look south.\">\r\n<Value key=\"FlowMode\" value=\"2\">\r\n"));
        world.folder.Write("Go/Summer.NCF", SavedView(43));
        world.folder.Write("Go/-.NCF", SavedView(1));
        world.folder.Write("Go/Settings.nco", "not listed as a saved view's summary");
        world.folder.Write("Go/Readme.txt", "not listed");
        world.folder.Write("Go/Planets/Jupiter.NCF", SavedView(44));
        world.folder.Write("Go/Planets/Mars.NCF", SavedView(45));
        world.folder.Write("Go/Order.txt", Ordering("<Value key=\"Summer.NCF Order\" value=\"1\">\r\n"
                                                    "<Value key=\"Planets Order\" value=\"2\">\r\n"
                                                    "<Value key=\"01_Orion (winter).NCF Name\" value=\"Orion\">\r\n"));
        SetGoFolderForTesting(world.folder.Path("Go") + "/");
        SetGoClockForTesting([this] { return now; });
        ForgetGoExpandedStates(); // each case starts as a first run
        previousAlerts = SetAlertHandler([this](const AlertRequest& request) {
            alerts.push_back(request.message.ToStdString());
            return answer;
        });
        windowtest::EnsureFramework();
        application = std::make_unique<windowtest::TestApplication>();
        LCommander::SwitchTarget(application.get());
        window = LWindow::CreateFromResource(windowtest::kDocument, application.get());
        window->Show();
        document = std::make_unique<TNocturoDoc>(nullptr);
        view = std::make_unique<FakeView>(&document->GetSituation());
        world.views.push_back(view.get());
        document->SetWindow(&docWindow);
        document->SetModified(false);
    }
    ~GoPanel() override
    {
        delete window; // the browser with it
        document.reset();
        TDataReader::DeleteReader();
        TDelayedFileOpener::CancelPending();
        SetAlertHandler(previousAlerts);
        SetGoClockForTesting(nullptr);
        SetGoFolderForTesting("");
        ForgetGoExpandedStates();
        application.reset();
    }

    TGoFileBrowser* MakeBrowser()
    {
        std::vector<uint8_t> bytes = browsertest::BrowserRecord(400, 300, "Favourites");
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        auto* made = new TGoFileBrowser(&stream);
        made->PutInside(window);
        made->CompleteCreation();
        made->AddColumn(browsertest::Column(kGoNameColumn, 150), false);
        made->AddColumn(browsertest::Column(kGoLocationColumn, 150), false);
        made->FindColumn(kGoNameColumn)->mClickToEdit = true;
        made->SetOutlineColumn(kGoNameColumn);
        made->ShowGoFolder();
        return made;
    }
    static std::vector<std::string> Names(const TDataBrowserRows* rows)
    {
        std::vector<std::string> names;
        for (int32_t i = 1; rows != nullptr && i <= rows->GetCount(); ++i)
            names.push_back(static_cast<TGoItem*>((*rows)[i])->GetName().ToStdString());
        return names;
    }
    TGoItem* Row(TGoFileBrowser* browser, const std::string& name)
    {
        for (int32_t i = 1; i <= browser->GetRows().GetCount(); ++i)
            if (auto* row = static_cast<TGoItem*>(browser->GetRows()[i]); row->GetName().ToStdString() == name)
                return row;
        return nullptr;
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(world.folder.Path(relative)); }

    StDocumentWorld world;
    std::unique_ptr<windowtest::TestApplication> application;
    LWindow* window = nullptr;
    FakeWindow docWindow;
    std::unique_ptr<TNocturoDoc> document;
    std::unique_ptr<FakeView> view;
    double now = 1000.0;
    OSType answer = kAlertAnswerOK;
    std::vector<std::string> alerts;
    AlertHandler previousAlerts;
};

TEST_F(GoPanel, TheFolderIsListedInItsOrderAndAFolderListsItsEntriesWhenFirstExpanded)
{
    TGoFileBrowser* browser = MakeBrowser();
    // Ordered 1, 2, then the default; "-" and files of other kinds are left out.
    EXPECT_EQ((std::vector<std::string>{"Summer", "Planets", "Orion", "Settings"}), Names(&browser->GetRows()));
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    ASSERT_NE(planets, nullptr);
    EXPECT_FALSE(planets->WasListed());
    browser->ToggleExpansion(planets);
    EXPECT_EQ((std::vector<std::string>{"Jupiter", "Mars"}), Names(planets->mChildren));
    // Listing writes nothing: no ordering file appears in the sub-folder.
    EXPECT_FALSE(Exists("Go/Planets/Order.txt"));
    const std::string before = world.folder.Read("Go/Order.txt");
    delete browser; // unchanged: the stored order stays as it is
    EXPECT_EQ(before, world.folder.Read("Go/Order.txt"));
}

TEST_F(GoPanel, RenamesActOnDiskWithoutReplacingAndTheOrderIsWrittenWhenTheBrowserGoes)
{
    TGoFileBrowser* browser = MakeBrowser();
    TGoItem* orion = Row(browser, "Orion");
    ASSERT_NE(orion, nullptr);
    orion->SetCellText(kGoNameColumn, LStr255("Orion/Nebula"));
    EXPECT_TRUE(Exists("Go/Orion-Nebula.NCF"));
    EXPECT_FALSE(Exists("Go/01_Orion (winter).NCF"));
    EXPECT_EQ("Orion/Nebula", orion->GetName().ToStdString());
    // An existing name gets a number: nothing is replaced.
    TGoItem* summer = Row(browser, "Summer");
    summer->SetCellText(kGoNameColumn, LStr255("Orion-Nebula"));
    EXPECT_TRUE(Exists("Go/Orion-Nebula1.NCF"));
    EXPECT_TRUE(Exists("Go/Orion-Nebula.NCF"));
    // A refused name leaves the row and the file.
    summer->SetCellText(kGoNameColumn, LStr255(".hidden"));
    EXPECT_TRUE(Exists("Go/Orion-Nebula1.NCF"));
    // A folder keeps its children below its new name.
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    planets->SetCellText(kGoNameColumn, LStr255("Worlds"));
    EXPECT_TRUE(Exists("Go/Worlds/Mars.NCF"));
    EXPECT_EQ((std::vector<std::string>{"Jupiter", "Mars"}), Names(planets->mChildren));
    delete browser;
    // The top level's order and names under the files' new names, listed back the same.
    TGoFileBrowser* again = MakeBrowser();
    EXPECT_EQ((std::vector<std::string>{"Orion-Nebula", "Worlds", "Orion/Nebula", "Settings"}),
              Names(&again->GetRows()));
}

TEST_F(GoPanel, WriteFolderOrderRoundTripsAndDropsKeysOfFilesThatAreGone)
{
    world.folder.Write("Go2/x.NCF", SavedView(1));
    world.folder.Write("Go2/y.NCF", SavedView(2));
    const LStr255 path((world.folder.Path("Go2") + "/").c_str());
    ASSERT_EQ(noErr, WriteFolderOrder(path, {{LStr255("y.NCF"), LStr255("Why")}, {LStr255("x.NCF"), LStr255("")},
                                             {LStr255("gone.NCF"), LStr255("Gone")}}));
    std::filesystem::remove(world.folder.Path("Go2/gone.NCF"));
    std::vector<std::string> names;
    for (const SGoEntry& entry : ListGoLevel(path))
        names.push_back(entry.name.ToStdString());
    // An empty name keeps the file's own.
    EXPECT_EQ((std::vector<std::string>{"Why", "x"}), names);
    // Written again without the missing file, its keys are gone.
    ASSERT_EQ(noErr, WriteFolderOrder(path, {{LStr255("y.NCF"), LStr255("Why")}, {LStr255("x.NCF"), LStr255("x")}}));
    EXPECT_EQ(std::string::npos, world.folder.Read("Go2/Order.txt").find("gone.NCF"));
}

TEST_F(GoPanel, UniqueNamesAreNumberedWithoutASeparator)
{
    world.folder.Write("Go/Orion.NCF", SavedView(1));
    FSSpec spec{};
    ASSERT_EQ(noErr, PathToFSSpec(world.folder.Path("Go/Orion.NCF").c_str(), spec, true));
    FSSpec first = spec;
    ASSERT_TRUE(MakeUniqueDocumentSpec(first, ".NCF"));
    LStr255 name;
    GetFSSpecName(first, name);
    EXPECT_EQ("Orion1.NCF", name.ToStdString());
    world.folder.Write("Go/Orion1.NCF", SavedView(1));
    FSSpec second = spec;
    ASSERT_TRUE(MakeUniqueDocumentSpec(second, ".NCF"));
    GetFSSpecName(second, name);
    EXPECT_EQ("Orion2.NCF", name.ToStdString());
}

TEST_F(GoPanel, AddingSavesTheFrontViewUnderItsTitleAndTheReplaceQuestionDecides)
{
    TGoFileBrowser* browser = MakeBrowser();
    // A document titled "Orion: A" (after its file elsewhere).
    world.folder.Write("Elsewhere/Orion: A.NCF", SavedView(7));
    FSSpec opened{};
    ASSERT_EQ(noErr, PathToFSSpec(world.folder.Path("Elsewhere/Orion: A.NCF").c_str(), opened));
    ASSERT_TRUE(document->OpenFile(opened, false, false));
    document->SetModified(true);
    ASSERT_TRUE(browser->AddDocument(document.get()));
    EXPECT_TRUE(Exists("Go/Orion- A.NCF"));
    auto* added = dynamic_cast<TGoFileItem*>(browser->GetSelectedRow());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ("Orion: A", added->GetName().ToStdString());
    EXPECT_EQ(nullptr, TDelayedFileOpener::GetPending()); // the new row is not opened again
    EXPECT_FALSE(document->IsModified());
    browser->EndInlineEditing();

    // The document now is a saved view: saving it asks. Cancel changes nothing.
    view->field = 99;
    answer = kAlertAnswerCancel;
    browser->SaveDocumentToGo(*document);
    ASSERT_EQ(1u, alerts.size());
    EXPECT_NE(std::string::npos, alerts[0].find("Orion: A"));
    EXPECT_EQ(std::string::npos, world.folder.Read("Go/Orion- A.NCF").find("99"));
    // Replace writes it over its own file.
    answer = kAlertAnswerOther;
    browser->SaveDocumentToGo(*document);
    EXPECT_NE(std::string::npos, world.folder.Read("Go/Orion- A.NCF").find("99"));
    // OK adds it as a new one, numbered.
    answer = kAlertAnswerOK;
    browser->SaveDocumentToGo(*document);
    EXPECT_TRUE(Exists("Go/Orion- A1.NCF"));
    browser->EndInlineEditing();

    // With a row inside a sub-folder selected, the new view goes into that sub-folder.
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    browser->SelectRow((*planets->mChildren)[1]);
    world.folder.Write("Elsewhere/Saturn.NCF", SavedView(7));
    ASSERT_EQ(noErr, PathToFSSpec(world.folder.Path("Elsewhere/Saturn.NCF").c_str(), opened));
    ASSERT_TRUE(document->OpenFile(opened, false, false));
    ASSERT_TRUE(browser->AddDocument(document.get()));
    EXPECT_TRUE(Exists("Go/Planets/Saturn.NCF"));
    browser->EndInlineEditing();
    ASSERT_TRUE(browser->NewFolder());
    browser->EndInlineEditing();
    int folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(world.folder.Path("Go/Planets")))
        folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(1, folders);
}

TEST_F(GoPanel, DeletingAFileRowAsksBeforeTheFileGoes)
{
    TGoFileBrowser* browser = MakeBrowser();
    browser->SelectRow(Row(browser, "Summer"));
    answer = kAlertAnswerCancel;
    browser->HandleDeleteKey();
    EXPECT_TRUE(Exists("Go/Summer.NCF"));
    EXPECT_NE(nullptr, Row(browser, "Summer"));
    answer = kAlertAnswerOK;
    browser->SelectRow(Row(browser, "Summer"));
    browser->HandleDeleteKey();
    EXPECT_FALSE(Exists("Go/Summer.NCF"));
    EXPECT_EQ(nullptr, Row(browser, "Summer"));
    EXPECT_EQ(2u, alerts.size());
}

TEST_F(GoPanel, TheSummaryReaderReadsTheNewestRowFirstOnePerTickAndForgetsRowsThatGo)
{
    TGoFileBrowser* browser = MakeBrowser();
    auto* summer = dynamic_cast<TGoFileItem*>(Row(browser, "Summer"));
    auto* orion = dynamic_cast<TGoFileItem*>(Row(browser, "Orion"));
    ASSERT_NE(summer, nullptr);
    ASSERT_NE(orion, nullptr);
    EXPECT_EQ(LStr255(int16_t(10282), int16_t(3)).ToStdString(), summer->GetLocationText().ToStdString());
    summer->RequestSummary();
    orion->RequestSummary();
    orion->RequestSummary(); // once only
    TDataReader& reader = TDataReader::Get();
    ASSERT_EQ(2u, reader.QueuedCount());
    reader.Tick();
    EXPECT_TRUE(orion->HasNotes()); // the newest first
    EXPECT_EQ("Look south.", orion->GetNotes());
    EXPECT_NE(LStr255(int16_t(10282), int16_t(3)).ToStdString(), orion->GetLocationText().ToStdString());
    EXPECT_FALSE(orion->GetDateText().ToStdString().empty());
    EXPECT_EQ(LStr255(int16_t(10021), int16_t(57)).ToStdString(), orion->GetFlowText().ToStdString()); // stopped
    EXPECT_TRUE(reader.IsQueued(summer));
    // A deleted row leaves the queue.
    answer = kAlertAnswerOK;
    browser->SelectRow(summer);
    browser->HandleDeleteKey();
    EXPECT_EQ(0u, reader.QueuedCount());
    EXPECT_FALSE(reader.IsTimerRunning());

    // While a quit request is pending, queued rows are dropped unread.
    auto* settings = dynamic_cast<TGoFileItem*>(Row(browser, "Settings"));
    ASSERT_NE(settings, nullptr);
    reader.Enqueue(orion);
    GetDocumentServices().isQuitPending = [] { return true; };
    reader.Tick();
    EXPECT_EQ(0u, reader.QueuedCount());
    GetDocumentServices().isQuitPending = nullptr;
    // Closing the browser drops exactly its rows.
    reader.Enqueue(orion);
    delete browser;
    EXPECT_EQ(0u, reader.QueuedCount());
}

TEST_F(GoPanel, TheDelayedOpenerAppliesOnlyTheLastSelectionAfterHalfASecond)
{
    TGoFileBrowser* browser = MakeBrowser();
    auto* summer = dynamic_cast<TGoFileItem*>(Row(browser, "Summer"));
    auto* orion = dynamic_cast<TGoFileItem*>(Row(browser, "Orion"));
    browser->SelectRow(summer);
    now += 0.2;
    browser->SelectRow(orion);
    TDelayedFileOpener* pending = TDelayedFileOpener::GetPending();
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(orion, pending->GetRow());
    now += 0.4;
    pending->Tick(); // 0.4 s: not yet
    EXPECT_EQ(7, view->field);
    now += 0.2;
    pending->Tick(); // 0.6 s: applied, and the opener is gone
    EXPECT_EQ(42, view->field);
    EXPECT_EQ("Orion", docWindow.title);
    EXPECT_EQ(nullptr, TDelayedFileOpener::GetPending());
    EXPECT_TRUE(orion->HasNotes()); // its summary read again after opening

    // A folder selected after a file applies nothing; so does a browser that goes.
    browser->SelectRow(summer);
    browser->SelectRow(Row(browser, "Planets"));
    EXPECT_EQ(nullptr, TDelayedFileOpener::GetPending());
    browser->SelectRow(summer);
    ASSERT_NE(nullptr, TDelayedFileOpener::GetPending());
    delete browser;
    EXPECT_EQ(nullptr, TDelayedFileOpener::GetPending());
    EXPECT_EQ(42, view->field);
}

TEST_F(GoPanel, ThePanelHasItsSevenColumnsAndGivesTheKeyboardToItsBrowser)
{
    RegisterUIClasses();
    RegisterAppClasses();
    LView::SetDefaultView(window);
    auto* panel = dynamic_cast<TGoFilePanel*>(CreatePanesFromResource(923, window, nullptr));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetBrowser(), nullptr);
    EXPECT_EQ(static_cast<LCommander*>(panel->GetBrowser()), panel->GetCommander());
    panel->SetUpColumns();
    const std::vector<uint32_t> ids{kGoNameColumn, kGoInfoColumn, kGoLocationColumn, kGoDateColumn,
                                    kGoTimeColumn, kGoFlowColumn, kGoRateColumn};
    ASSERT_EQ(int32_t(ids.size()), panel->GetBrowser()->GetColumns().GetCount());
    for (uint32_t id : ids) {
        TColumnInfo* column = panel->GetBrowser()->FindColumn(id);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(id != kGoNameColumn, column->mUserMayHide);
        EXPECT_FALSE(column->mSortable);
    }
    TColumnInfo* info = panel->GetBrowser()->FindColumn(kGoInfoColumn);
    EXPECT_EQ(25, info->mMinWidth);
    EXPECT_EQ(25, info->mMaxWidth);
    EXPECT_TRUE(panel->GetBrowser()->FindColumn(kGoNameColumn)->mClickToEdit);

    // A name being typed when the panel is hidden is applied, not dropped.
    TGoFileBrowser* browser = panel->GetBrowser();
    browser->ShowGoFolder();
    TDataBrowserItem* summer = Row(browser, "Summer");
    ASSERT_NE(summer, nullptr);
    browser->BeginInlineEditing(summer, browser->FindColumn(kGoNameColumn));
    ASSERT_NE(browser->GetInlineEditor(), nullptr);
    browser->GetInlineEditor()->SetText(LStr255("Solstice"));
    panel->OnHidden();
    EXPECT_EQ(nullptr, browser->GetInlineEditor());
    EXPECT_TRUE(Exists("Go/Solstice.NCF"));
}

} // namespace

namespace {

TEST_F(GoPanel, AMoveIntoAFolderMovesTheFileWithoutReplacingOneOfItsName)
{
    world.folder.Write("Go/Planets/Summer.NCF", SavedView(46));
    TGoFileBrowser* browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    TGoItem* summer = Row(browser, "Summer");
    ASSERT_TRUE(summer->MoveTo(planets, kPlaceInto));
    EXPECT_FALSE(Exists("Go/Summer.NCF"));
    EXPECT_TRUE(Exists("Go/Planets/Summer1.NCF"));
    EXPECT_NE(std::string::npos, world.folder.Read("Go/Planets/Summer.NCF").find("46")); // kept
    // A folder never goes into its own contents.
    TDataBrowserItem* child = (*planets->mChildren)[1];
    EXPECT_FALSE(planets->MoveTo(child, kPlaceInto));
    EXPECT_FALSE(planets->MoveTo(planets, kPlaceInto));
    EXPECT_TRUE(Exists("Go/Planets/Jupiter.NCF"));
    delete browser;
}

} // namespace

namespace {

std::vector<std::string>& Spawned()
{
    static std::vector<std::string> spawned;
    return spawned;
}

bool RecordSpawn(const char* const* arguments)
{
    std::string line;
    for (const char* const* a = arguments; *a != nullptr; ++a)
        line += std::string(line.empty() ? "" : " ") + *a;
    Spawned().push_back(line);
    return true;
}

TEST_F(GoPanel, ThePopupsApplyDeleteAndShowOnlyFoldersOfTheSavedViews)
{
    Spawned().clear();
    win32::SetShellSpawner(RecordSpawn);
    TGoFileBrowser* browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    auto* jupiter = dynamic_cast<TGoFileItem*>((*planets->mChildren)[1]);
    auto* summer = dynamic_cast<TGoFileItem*>(Row(browser, "Summer"));

    LMenu menu(CreatePopupMenu(), nullptr, 0);
    TGoFileItemPopup(*summer).BuildMenu(&menu);
    EXPECT_EQ(3, menu.CountItems());

    // A saved view at the top level has no folder row to show: nothing opens, yet it is handled.
    EXPECT_TRUE(TGoFileItemPopup(*summer).HandleChoice(cmd_GoShowFolder));
    EXPECT_TRUE(Spawned().empty());
    // Inside a folder: that folder; a folder row: the folder itself, each the desktop opener's
    // one argument.
    const std::string shown = "xdg-open " + FSSpecPath(planets->GetFileSpec());
    EXPECT_TRUE(TGoFileItemPopup(*jupiter).HandleChoice(cmd_GoShowFolder));
    EXPECT_TRUE(TGoItemPopup(*planets).HandleChoice(cmd_GoShowFolder));
    EXPECT_EQ((std::vector<std::string>{shown, shown}), Spawned());
    // A folder outside the saved views is never handed to the opener.
    FSSpec elsewhere{};
    ASSERT_EQ(noErr, PathToFSSpec(world.folder.Path("").c_str(), elsewhere));
    EXPECT_FALSE(OpenGoFolderOnDesktop(elsewhere));
    EXPECT_EQ(2u, Spawned().size());

    EXPECT_TRUE(TGoFileItemPopup(*jupiter).HandleChoice(cmd_GoOpenView));
    EXPECT_EQ(44, view->field);
    EXPECT_FALSE(TGoItemPopup(*planets).HandleChoice(cmd_GoOpenView));
    answer = kAlertAnswerOK;
    EXPECT_TRUE(TGoFileItemPopup(*summer).HandleChoice(cmd_GoDeleteItem));
    EXPECT_FALSE(Exists("Go/Summer.NCF"));
    win32::SetShellSpawner(nullptr);
    delete browser;
}

} // namespace

namespace {

TEST_F(GoPanel, TheNotesUnfoldUnderTheirRowAndAClickWithoutNotesIsAnOrdinaryClick)
{
    TGoFileBrowser* browser = MakeBrowser();
    auto* orion = dynamic_cast<TGoFileItem*>(Row(browser, "Orion"));
    auto* summer = dynamic_cast<TGoFileItem*>(Row(browser, "Summer"));
    ASSERT_TRUE(orion->LoadSummaryFromFile(orion->GetFileSpec()));
    ASSERT_TRUE(summer->LoadSummaryFromFile(summer->GetFileSpec()));
    const TRect16 cell{0, 0, 18, 25};
    const TRect16 frame{0, 0, 18, 400};
    EXPECT_EQ(kPlainClick, summer->ClickCell(kGoInfoColumn, cell, TPoint16{5, 5}, 0));
    EXPECT_FALSE(summer->HasCell(kGoInfoColumn)); // the name runs on over the empty column
    const int16_t folded = orion->GetRowHeight(frame);
    EXPECT_EQ(TGoFileBrowser::kRowHeight, folded);
    EXPECT_EQ(-1, orion->ClickCell(kGoInfoColumn, cell, TPoint16{5, 5}, 0)); // the selection stays
    EXPECT_TRUE(orion->AreNotesShown());
    EXPECT_GT(orion->GetRowHeight(frame), folded);
    EXPECT_EQ(-1, orion->ClickCell(kGoInfoColumn, cell, TPoint16{5, 5}, 0));
    EXPECT_EQ(folded, orion->GetRowHeight(frame));
    delete browser;
}

} // namespace

namespace {

// A data object of another program that offers the private format without being the program's
// own object.
class ForeignPrivateData final : public IDataObject {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override
    {
        return format != nullptr && format->cfFormat == kCorvaneDragFormat ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, void**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, void*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(void**) override { return E_NOTIMPL; }
};

class GoDrops : public GoPanel {
protected:
    // A point of the row in the browser's coordinates: 0 its upper third, 1 the middle, 2 the
    // lower third.
    TPoint16 At(TGoFileBrowser* browser, TDataBrowserItem* row, int third) const
    {
        TRect16 rect{};
        EXPECT_TRUE(browser->GetRowRect(row, rect));
        const int16_t height = int16_t(rect.bottom - rect.top);
        return TPoint16{int16_t(rect.top + height * third / 3 + height / 6), int16_t(rect.left + 40)};
    }
    // The point on the screen, with the mouse moved there (the drop areas follow the mouse).
    static TPoint16 OnScreen(TGoFileBrowser* browser, TPoint16 point)
    {
        browser->LocalToPortPoint(point);
        browser->PortToGlobalPoint(point);
        SetCursorPos(point.h, point.v);
        return point;
    }
    static std::unique_ptr<TCorvaneDataObject> Carrying(TGoItem* row)
    {
        auto data = std::make_unique<TCorvaneDataObject>();
        EXPECT_TRUE(data->SetDragData(kGoRowFlavour, &row, int32_t(sizeof row)));
        return data;
    }
};

TEST_F(GoDrops, TheMarkFollowsTheThirdsOfTheRowsAndNeverStandsInsideTheDraggedFolder)
{
    TGoFileBrowser* browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    TGoItem* summer = Row(browser, "Summer");
    TDataBrowserItem* jupiter = (*planets->mChildren)[1];

    auto dragged = Carrying(summer);
    ASSERT_TRUE(browser->IsDropAcceptable(dragged.get()));
    struct Case {
        TDataBrowserItem* row;
        int third;
        TDataBrowserItem* target;
        uint8_t position;
    };
    const Case cases[] = {
        {summer, 0, summer, kPlaceBefore},
        {summer, 1, summer, kPlaceAfter}, // a saved view holds nothing: its middle means after
        {summer, 2, summer, kPlaceAfter},
        {planets, 0, planets, kPlaceBefore},
        {planets, 1, planets, kPlaceInto},
        {planets, 2, planets, kPlaceInto}, // an open folder takes the drop below it too
        {jupiter, 1, jupiter, kPlaceAfter},
    };
    for (const Case& c : cases) {
        browser->TrackDropAt(At(browser, c.row, c.third));
        EXPECT_EQ(c.target, browser->GetDropTarget()) << static_cast<TGoItem*>(c.row)->GetName().ToStdString() << " " << c.third;
        EXPECT_EQ(c.position, browser->GetDropPosition()) << c.third;
    }
    // A child's mark stands at its own level, further right than its folder's.
    browser->TrackDropAt(At(browser, planets, 0));
    const int16_t folderLeft = browser->GetDropMarkLeft();
    browser->TrackDropAt(At(browser, jupiter, 0));
    EXPECT_EQ(folderLeft + TGoFileBrowser::kIndentation, browser->GetDropMarkLeft());

    // The folder itself dragged: no mark over its contents, one over itself.
    auto folder = Carrying(planets);
    ASSERT_TRUE(browser->IsDropAcceptable(folder.get()));
    browser->TrackDropAt(At(browser, jupiter, 1));
    EXPECT_EQ(nullptr, browser->GetDropTarget());
    browser->TrackDropAt(At(browser, planets, 1));
    EXPECT_EQ(planets, browser->GetDropTarget());
    browser->EndDropTracking();
    EXPECT_EQ(nullptr, browser->GetDropTarget());
    delete browser;
}

TEST_F(GoDrops, ARowDroppedIntoAFolderMovesOnDiskAndOnlyTheProgramsOwnLiveRowsAreTaken)
{
    TGoFileBrowser* browser = MakeBrowser();
    ASSERT_NE(nullptr, browser->GetDropArea());
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    TGoItem* summer = Row(browser, "Summer");
    auto data = Carrying(summer);

    ResetDropAreaState();
    TrackDragInWindow(window, data.get(), OnScreen(browser, At(browser, planets, 1)));
    EXPECT_EQ(browser->GetDropArea(), CurrentDropArea());
    EXPECT_EQ(planets, browser->GetDropTarget());
    EXPECT_EQ(0, ReceiveDropInWindow(window, 0, data.get()));
    LeaveCurrentDropArea(data.get());
    EXPECT_FALSE(Exists("Go/Summer.NCF"));
    EXPECT_TRUE(Exists("Go/Planets/Summer.NCF"));
    ASSERT_NE(nullptr, planets->mChildren);
    EXPECT_EQ(summer, (*planets->mChildren)[planets->mChildren->GetCount()]);

    // Other drags carry no row: another flavour, a row that has gone, the private format offered
    // by an object that is not the program's own.
    TCorvaneDataObject otherFlavour;
    TGoItem* row = summer;
    ASSERT_TRUE(otherFlavour.SetDragData(FourCC("xCEN"), &row, int32_t(sizeof row)));
    EXPECT_EQ(nullptr, GetDraggedGoItem(&otherFlavour));
    auto* gone = new TGoFileItem(summer->GetFileSpec(), FourCC("xDOC"));
    auto stale = Carrying(gone);
    EXPECT_EQ(gone, GetDraggedGoItem(stale.get()));
    delete gone;
    EXPECT_EQ(nullptr, GetDraggedGoItem(stale.get()));
    ForeignPrivateData foreign;
    EXPECT_EQ(nullptr, GetDraggedGoItem(&foreign));
    EXPECT_FALSE(browser->IsDropAcceptable(&foreign));
    delete browser;
}

TEST_F(GoDrops, AFileFromTheDesktopGetsARowWhereItLandsAndStaysWhereItIs)
{
    world.folder.Write("Desktop/Notes.txt", "a text file");
    world.folder.Write("Desktop/Picture.png", "not a saved view");
    TGoFileBrowser* browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    const uint32_t children = planets->mChildren->GetCount();

    ResetDropAreaState();
    const TPoint16 into = OnScreen(browser, At(browser, planets, 1));
    EXPECT_FALSE(win32::DeliverFileDrop({world.folder.Path("Desktop/Picture.png")}, POINT{into.h, into.v}));
    ASSERT_TRUE(win32::DeliverFileDrop({world.folder.Path("Desktop/Notes.txt")}, POINT{into.h, into.v}));
    ASSERT_EQ(children + 1, planets->mChildren->GetCount());
    auto* dropped = dynamic_cast<TGoFileItem*>((*planets->mChildren)[planets->mChildren->GetCount()]);
    ASSERT_NE(nullptr, dropped);
    EXPECT_EQ(FourCC("TEXT"), dropped->GetFileType());
    EXPECT_EQ("Notes", dropped->GetName().ToStdString());
    // Nothing was copied, and deleting the row leaves the user's file alone.
    EXPECT_TRUE(Exists("Desktop/Notes.txt"));
    EXPECT_FALSE(Exists("Go/Planets/Notes.txt"));
    answer = kAlertAnswerOK;
    browser->SelectRow(dropped);
    browser->HandleDeleteKey();
    EXPECT_TRUE(Exists("Desktop/Notes.txt"));
    EXPECT_EQ(children, planets->mChildren->GetCount());

    // Before a top-level row: just above it. The next listing no longer shows the row.
    const TPoint16 before = OnScreen(browser, At(browser, Row(browser, "Summer"), 0));
    ASSERT_TRUE(win32::DeliverFileDrop({world.folder.Path("Desktop/Notes.txt")}, POINT{before.h, before.v}));
    EXPECT_EQ((std::vector<std::string>{"Notes", "Summer", "Planets", "Orion", "Settings"}),
              Names(&browser->GetRows()));
    browser->ShowGoFolder();
    EXPECT_EQ((std::vector<std::string>{"Summer", "Planets", "Orion", "Settings"}), Names(&browser->GetRows()));
    delete browser;
}

TEST_F(GoDrops, ADragStartedOnARowRunsUntilTheButtonIsReleasedOverItsTarget)
{
    TGoFileBrowser* browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    TGoItem* summer = Row(browser, "Summer");
    const TPoint16 from = OnScreen(browser, At(browser, summer, 1));
    const TPoint16 to = OnScreen(browser, At(browser, planets, 1));
    ResetDropAreaState();
    // The press that began the drag was the browser's (taken off the queue here).
    std::vector<INPUT> press{win32::MouseInputAt(from.h, from.v, MOUSEEVENTF_LEFTDOWN)};
    SendInput(1, press.data(), sizeof(INPUT));
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_MOUSEMOVE, WM_MBUTTONDBLCLK, PM_REMOVE)) {
    }
    std::vector<INPUT> drag{win32::MouseInputAt(from.h, from.v + 3), win32::MouseInputAt(to.h, to.v),
                            win32::MouseInputAt(to.h, to.v, MOUSEEVENTF_LEFTUP)};
    SendInput(UINT(drag.size()), drag.data(), sizeof(INPUT));
    browser->DragRow(FrameworkEvent{}, summer);
    EXPECT_TRUE(Exists("Go/Planets/Summer.NCF"));
    EXPECT_FALSE(Exists("Go/Summer.NCF"));
    delete browser;
}

TEST_F(GoPanel, FolderRowsOpenAgainInTheNextRunAsTheyWereLeft)
{
    ForgetGoExpandedStates();
    TGoFileBrowser* browser = MakeBrowser();
    browser->ToggleExpansion(Row(browser, "Planets"));
    TValueList preferences;
    preferences.SetString(LStr255("Unrelated Key"), LStr255("7"), false);
    WriteGoExpandedStates(preferences);
    bool expanded = false;
    const LStr255 key = LStr255(std::string(LStr255(10167, 50).ToStdString() + "Planets").c_str());
    EXPECT_TRUE(preferences.GetBool(key, expanded) && expanded);
    delete browser;

    // A new run: nothing known until the preferences are read, and only the folders' keys are.
    ForgetGoExpandedStates();
    browser = MakeBrowser();
    EXPECT_FALSE(Row(browser, "Planets")->IsExpanded());
    delete browser;
    ReadGoExpandedStates(preferences);
    LStr255 unrelated;
    EXPECT_FALSE(GoExpandedStates().GetString(LStr255("Unrelated Key"), unrelated));
    browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    EXPECT_TRUE(planets->IsExpanded());
    EXPECT_EQ((std::vector<std::string>{"Jupiter", "Mars"}), Names(planets->mChildren));
    browser->ToggleExpansion(planets);
    WriteGoExpandedStates(preferences);
    EXPECT_TRUE(preferences.GetBool(key, expanded) && !expanded);
    delete browser;
    ForgetGoExpandedStates();
}

} // namespace

namespace {

// The user folder below the test's own home for one test, the process's home given back after.
class StPrivateHome {
public:
    explicit StPrivateHome(const std::string& home)
    {
        for (const char* name : {"HOME", "XDG_DATA_HOME"})
            if (const char* value = std::getenv(name))
                mSaved.emplace_back(name, value);
        std::filesystem::create_directories(home + "/program/Data");
        std::filesystem::create_directories(home + "/.local/share");
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        RecordProgramFolderPath((home + "/program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        EXPECT_TRUE(LocateDataFolder());
    }
    ~StPrivateHome()
    {
        unsetenv("HOME");
        unsetenv("XDG_DATA_HOME");
        for (const auto& [name, value] : mSaved)
            setenv(name.c_str(), value.c_str(), 1);
        ResetProgramFoldersForTesting();
    }
    StPrivateHome(const StPrivateHome&) = delete;
    StPrivateHome& operator=(const StPrivateHome&) = delete;

private:
    std::vector<std::pair<std::string, std::string>> mSaved;
};

TEST_F(GoPanel, ADeletedFolderGoesAsideWithItsFilesAndItsOrderAsLastShown)
{
    std::filesystem::create_directories(world.folder.Path("home"));
    StPrivateHome home(world.folder.Path("home"));
    TGoFileBrowser* browser = MakeBrowser();
    auto* planets = dynamic_cast<TGoFolderItem*>(Row(browser, "Planets"));
    browser->ToggleExpansion(planets);
    // The last shown order: Mars before Jupiter.
    ASSERT_TRUE(static_cast<TGoItem*>((*planets->mChildren)[2])->MoveTo((*planets->mChildren)[1], kPlaceBefore));

    answer = kAlertAnswerCancel;
    browser->SelectRow(planets);
    browser->HandleDeleteKey();
    EXPECT_TRUE(Exists("Go/Planets/Jupiter.NCF"));
    EXPECT_EQ(planets, Row(browser, "Planets"));

    answer = kAlertAnswerOK;
    browser->SelectRow(planets);
    browser->HandleDeleteKey();
    EXPECT_EQ(nullptr, Row(browser, "Planets"));
    EXPECT_FALSE(Exists("Go/Planets"));
    // Set aside, never deleted: below the user folder, under its name and the seconds.
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(world.folder.Path("home")))
        if (entry.is_directory() && entry.path().parent_path().filename() == LStr255(5001, 25).ToStdString() &&
            entry.path().string().find("/program/") == std::string::npos)
            aside.push_back(entry.path());
    ASSERT_EQ(1u, aside.size());
    EXPECT_EQ(0u, aside[0].filename().string().rfind("Planets", 0));
    EXPECT_TRUE(std::filesystem::exists(aside[0] / "Jupiter.NCF"));
    EXPECT_TRUE(std::filesystem::exists(aside[0] / "Mars.NCF"));
    std::ifstream order(aside[0] / "Order.txt");
    const std::string text((std::istreambuf_iterator<char>(order)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("key=\"Mars.NCF Order\" value=\"1\"")) << text;
    EXPECT_NE(std::string::npos, text.find("key=\"Jupiter.NCF Order\" value=\"2\"")) << text;
    delete browser;
}

} // namespace
