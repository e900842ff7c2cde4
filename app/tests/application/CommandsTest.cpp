// The application's command status and commands, and its document operations, with every
// neighbour faked.

#include "app/TXApplication.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/files/FileTypes.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "framework/product/TProduct.h"
#include "platform/quicktime/Sound.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace apptest;

namespace {

struct SStatus {
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0x7777; // untouched unless the row sets it
    std::string name;
};

class CommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        SetProductMaker(&MakeTestProduct);
        GetProduct(true);
        LoadFileTypeExtensions();
        sMaxDocuments = 10;
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetStartingUp(false);
        mApplication->SetDocumentList(&mDocuments);
        mApplication->SetSpareMemorySource([this] { return mSpare; });
    }

    SStatus Status(CommandT command)
    {
        SStatus status;
        Str255 name = {};
        mApplication->GetCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
        status.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        return status;
    }
    SApplicationNeighbours& N() { return mApplication->Neighbours(); }

    FakeDocuments mDocuments;
    int64_t mSpare = 100'000'000;
    std::unique_ptr<TXApplication> mApplication;
};

} // namespace

TEST_F(CommandsTest, StatusTableWithAndWithoutASituation)
{
    bool situation = false;
    int managerAsked = 0;
    N().anySituation = [&] { return situation; };
    N().defaultOptionsStatus = [&](CommandT command, bool& enabled, bool&, uint16_t&, unsigned char*) {
        ++managerAsked;
        enabled = command == 4700; // a layer-option command of the default options
    };
    mApplication->GetPreferences().mPrefA37 = 4806;
    mApplication->GetPreferences().mPrefA38 = 5811;
    struct Row {
        CommandT command;
        bool enabledWithout; // no situation
        bool enabledWith;    // a situation exists
        bool usesMark;
        uint16_t mark;
    };
    const Row rows[] = {
        {4700, true, false, false, 0x7777}, // the default options answer first
        {4804, true, false, false, 0x7777},  {4805, true, false, true, 0},
        {4806, true, false, true, 18},       {5811, true, false, true, 18},
        {5812, true, false, true, 0},        {5813, true, false, false, 0x7777},
        {4019, true, true, true, 0},         {4081, true, true, true, 18},
        {5902, true, true, true, 0},         {108, false, false, false, 0x7777},
        {110, true, true, false, 0x7777},    {4007, true, true, false, 0x7777},
        {8050, true, true, false, 0x7777},   {8003, false, false, false, 0x7777}, // no URL opener
        {127, false, false, false, 0x7777},  {6125, false, false, false, 0x7777},
        {9003, true, true, false, 0x7777},   {4820, true, true, false, 0x7777},
    };
    for (bool with : {false, true}) {
        situation = with;
        for (const Row& row : rows) {
            const SStatus status = Status(row.command);
            EXPECT_EQ(status.enabled, with ? row.enabledWith : row.enabledWithout) << row.command << " " << with;
            EXPECT_EQ(status.usesMark, row.usesMark) << row.command;
            EXPECT_EQ(status.mark, row.mark) << row.command << " " << with;
        }
    }
    // With a situation the default-options manager is not asked.
    managerAsked = 0;
    Status(4804);
    EXPECT_EQ(managerAsked, 0);
}

TEST_F(CommandsTest, RetitledItemsAndTheMarksOfTheWindowMenu)
{
    const SStatus defaults = Status(128);
    EXPECT_FALSE(defaults.enabled);
    EXPECT_EQ(defaults.name, LStr255(300, int16_t(3)).ToStdString());
    EXPECT_EQ(Status(7010).name, LStr255(10001, int16_t(12)).ToStdString());
    mApplication->SetHoldFlag();
    EXPECT_EQ(Status(7010).name, LStr255(10001, int16_t(11)).ToStdString());
    EXPECT_EQ(Status(7010).mark, 0);
    bool periodic = true;
    N().periodicOutputSwitch = [&] { return periodic; };
    N().anyScenePeriodicOutput = [] { return true; };
    EXPECT_EQ(Status(8030).name, LStr255(10001, int16_t(14)).ToStdString());
    EXPECT_TRUE(Status(8030).enabled);
    periodic = false;
    EXPECT_EQ(Status(8030).name, LStr255(10001, int16_t(13)).ToStdString());

    // Two listed windows; the second is in front; the first is then closed.
    const int32_t first = mApplication->TakeWindowCommand();
    const int32_t second = mApplication->TakeWindowCommand();
    int windowA = 0;
    int windowB = 0;
    bool firstOpen = true;
    N().findWindowMenuWindow = [&](int32_t command) -> const void* {
        if (command == first)
            return firstOpen ? &windowA : nullptr;
        return command == second ? &windowB : nullptr;
    };
    N().frontRegularWindow = [&]() -> const void* { return &windowB; };
    EXPECT_EQ(Status(second).mark, 0xFFA5);
    EXPECT_TRUE(Status(first).enabled);
    EXPECT_EQ(Status(first).mark, 0);
    firstOpen = false;
    EXPECT_FALSE(Status(first).enabled);
    // Beyond the listed commands nothing is looked up.
    EXPECT_FALSE(Status(second + 1).enabled);
}

TEST_F(CommandsTest, APlugInThatEnablesACommandStopsTheWalk)
{
    N().pluginStatus = [](CommandT command, bool& enabled, bool&, uint16_t& mark, unsigned char*) {
        enabled = command == 4018;
        mark = 42; // a disabled answer with a mark goes on to the table
    };
    const SStatus plugged = Status(4018);
    EXPECT_TRUE(plugged.enabled);
    EXPECT_FALSE(plugged.usesMark);
    EXPECT_EQ(plugged.mark, 42);
    const SStatus own = Status(4019);
    EXPECT_TRUE(own.usesMark);
    EXPECT_EQ(own.mark, 0);
}

TEST_F(CommandsTest, NewAndOpenFollowTheDocumentLimit)
{
    for (int32_t limit : {10, 1}) {
        sMaxDocuments = limit;
        mDocuments.documents.clear();
        EXPECT_TRUE(Status(cmd_New).enabled) << limit;
        mDocuments.MakeUntitled();
        EXPECT_EQ(Status(cmd_New).enabled, limit > 1) << limit;
        EXPECT_EQ(Status(cmd_Open).enabled, limit > 1) << limit;
    }
    // Without documents installed nothing can be made.
    mApplication->SetDocumentList(nullptr);
    EXPECT_FALSE(Status(cmd_New).enabled);
}

TEST_F(CommandsTest, NothingIsCarriedOutWhileStartingUp)
{
    mApplication->SetStartingUp(true);
    EXPECT_FALSE(mApplication->DoCommand(4018, nullptr));
    EXPECT_FALSE(mApplication->GetNightPanels());
    mApplication->SetStartingUp(false);
    EXPECT_TRUE(mApplication->DoCommand(4018, nullptr));
    EXPECT_TRUE(mApplication->GetNightPanels());
}

TEST_F(CommandsTest, TheCommandsRecordWhatTheyDo)
{
    std::vector<std::string> log;
    bool openerWaiting = false;
    int16_t currentTheme = 2;
    N().peerPreferencesOpenerWaiting = [&] { return openerWaiting; };
    N().startPeerPreferencesOpener = [&] {
        log.push_back("opener");
        openerWaiting = true;
    };
    N().setCurrentTheme = [&](int16_t index) {
        if (index != currentTheme)
            log.push_back("theme " + std::to_string(index));
        currentTheme = index;
    };
    N().openURL = [&](const std::string& address) { log.push_back("url " + address); };
    N().selectPreviousTool = [&] { log.push_back("previous tool"); };
    N().selectNextTool = [&] { log.push_back("next tool"); };
    N().openPreferencesDialog = [&](int32_t command) { log.push_back("preferences " + std::to_string(command)); };
    N().sendDomeRequest = [&](const std::string& key, const std::string& value) { log.push_back(key + "=" + value); };
    const std::vector<CommandT> commands = {4055, 4055, 6151, 6151, 8057, 8003, 4493, 4494, 127, 4518, 4520, 4521};
    for (CommandT command : commands)
        EXPECT_TRUE(mApplication->DoCommand(command, nullptr)) << command;
    const std::string tips = LStr255(10031, int16_t(21)).ToStdString();
    std::string ten = tips;
    ten.replace(ten.find("@1"), 2, "10");
    const std::vector<std::string> expected = {
        "opener", "theme 0", "url " + ten, "url " + LStr255(10031, int16_t(6)).ToStdString(),
        "previous tool", "next tool", "preferences 127", "preferences 4518", "MinimizeFrontWindow=Yes", "RestoreFrontWindow=Yes"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(mApplication->GetPreferences().mThemeIndex, 0);

    // The preference switches and stored modes.
    TPreferences& record = mApplication->GetPreferences();
    const bool info = record.mInfoPanelFlag;
    for (CommandT command : {4081, 4807, 5810, 5902, 5909, 7010})
        EXPECT_TRUE(mApplication->DoCommand(command, nullptr));
    EXPECT_NE(record.mInfoPanelFlag, info);
    EXPECT_EQ(record.mPrefA37, 4807);
    EXPECT_EQ(record.mPrefA38, 5810);
    EXPECT_TRUE(record.mLogCo);
    EXPECT_TRUE(record.mLogEo);
    EXPECT_TRUE(mApplication->GetHoldFlag());
    EXPECT_TRUE(mApplication->DoCommand(7010, nullptr));
    EXPECT_FALSE(mApplication->GetHoldFlag());
    // 5908 has no row.
    EXPECT_FALSE(mApplication->DoCommand(5908, nullptr));
}

TEST_F(CommandsTest, AWindowMenuCommandBringsItsWindowForwardAndIsNotHandled)
{
    const int32_t command = mApplication->TakeWindowCommand();
    std::vector<int32_t> selected;
    N().selectWindowMenuWindow = [&](int32_t c) { selected.push_back(c); };
    EXPECT_FALSE(mApplication->DoCommand(command, nullptr));
    EXPECT_EQ(selected, std::vector<int32_t>{command});
    // A plug-in that handles a command takes it first.
    N().pluginCommand = [](CommandT c, void*) { return c == 4018; };
    EXPECT_TRUE(mApplication->DoCommand(4018, nullptr));
    EXPECT_FALSE(mApplication->GetNightPanels());
}

// ---- Document operations ----

TEST_F(CommandsTest, ShortMemoryGivesTheAlertOnlyWithThreeDocuments)
{
    int alerts = 0;
    const AlertHandler previous = SetAlertHandler([&](const AlertRequest&) {
        ++alerts;
        return kAlertAnswerOK;
    });
    mSpare = 1'499'999;
    mDocuments.MakeUntitled();
    mDocuments.MakeUntitled();
    EXPECT_NE(mApplication->MakeNewDocument(), nullptr); // two open: any value passes
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(mApplication->MakeNewDocument(), nullptr); // three open
    EXPECT_EQ(alerts, 1);
    mSpare = 1'500'000;
    EXPECT_NE(mApplication->MakeNewDocument(), nullptr);
    EXPECT_EQ(alerts, 1);
    SetAlertHandler(previous);
}

TEST_F(CommandsTest, TheEleventhNewAnswersNullSilently)
{
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(mApplication->MakeNewDocument(), nullptr);
    EXPECT_EQ(mApplication->MakeNewDocument(), nullptr);
    EXPECT_EQ(mDocuments.CountDocuments(), 10u);
    // Making a document cancels a pending quit.
    mApplication->SetQuitPending(true);
    mApplication->MakeNewDocument();
    EXPECT_FALSE(mApplication->IsQuitPending());
}

TEST_F(CommandsTest, BelowTheLimitAnOpenFileIsReusedAndCaseMakesTwoFiles)
{
    mApplication->OpenDocumentFile(Spec("M31.NCF"));
    mDocuments.log.clear();
    EXPECT_EQ(mApplication->OpenDocumentFile(Spec("M31.NCF")), &mDocuments.At(0));
    EXPECT_EQ(mDocuments.log, (std::vector<std::string>{"select M31.NCF", "107 M31.NCF"}));
    EXPECT_NE(mApplication->OpenDocumentFile(Spec("m31.NCF")), &mDocuments.At(0));
    EXPECT_EQ(mDocuments.CountDocuments(), 2u);
    // Another folder is another file.
    mApplication->OpenDocumentFile(Spec("M31.NCF", 8));
    EXPECT_EQ(mDocuments.CountDocuments(), 3u);
}

TEST_F(CommandsTest, AtTheLimitTheFirstDocumentIsAskedBeforeItsContentIsReplaced)
{
    sMaxDocuments = 1;
    mApplication->OpenDocumentFile(Spec("A.NCF"));
    mDocuments.At(0).modified = true;
    mDocuments.At(0).saveAnswer = false; // Cancel
    mDocuments.log.clear();
    EXPECT_EQ(mApplication->OpenDocumentFile(Spec("B.NCF")), nullptr);
    EXPECT_EQ(mDocuments.log, std::vector<std::string>{"save question A.NCF"});
    EXPECT_EQ(mDocuments.At(0).Name(), "A.NCF");

    mDocuments.At(0).saveAnswer = true;
    mDocuments.log.clear();
    EXPECT_EQ(mApplication->OpenDocumentFile(Spec("B.NCF")), &mDocuments.At(0));
    EXPECT_EQ(mDocuments.log, (std::vector<std::string>{"save question A.NCF", "select A.NCF", "read B.NCF"}));
    // The open file itself is reused at the limit too.
    mDocuments.log.clear();
    mApplication->OpenDocumentFile(Spec("B.NCF"));
    EXPECT_EQ(mDocuments.log, (std::vector<std::string>{"select B.NCF", "107 B.NCF"}));
}

TEST_F(CommandsTest, WhatAFileMeansByItsType)
{
    struct Case {
        const char* name;
        bool documentOpen;
        bool currentScene;
        bool makesDocument;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"Sky.nco", false, true, false, {"options to scene"}},
        {"Sky.nco", false, false, true, {"new untitled", "options to untitled"}},
        {"Stars.ncd", false, false, true, {"new untitled"}},
        {"Stars.ncd", true, false, false, {}},
        {"Hills.scen", true, false, false, {}},
        {"Hills.scen", false, false, true, {"new untitled"}},
        {"Rain.sss", true, false, false, {}},
        {"Rain.sss", false, false, true, {"new untitled"}},
    };
    for (const Case& c : cases) {
        mDocuments.documents.clear();
        if (c.documentOpen)
            mDocuments.MakeUntitled();
        mDocuments.log.clear();
        mDocuments.currentScene = c.currentScene;
        mApplication->GetPreferences().mSoundOn = false;
        IAppDocument* made = mApplication->OpenDocumentFile(Spec(c.name));
        EXPECT_EQ(made != nullptr, c.makesDocument) << c.name;
        EXPECT_EQ(mDocuments.log, c.log) << c.name;
        EXPECT_EQ(mApplication->GetPreferences().mSoundOn, std::string(c.name) == "Rain.sss") << c.name;
    }
}

TEST_F(CommandsTest, StartUpCancelledDialogsAndPrinting)
{
    mApplication->SetStartingUp(true);
    EXPECT_EQ(mApplication->OpenDocumentFile(Spec("A.NCF")), nullptr);
    EXPECT_EQ(mApplication->OpenDocument(Spec("A.NCF")), nullptr);
    mApplication->SetStartingUp(false);
    mDocuments.dialogAnswer = false;
    EXPECT_EQ(mApplication->ChooseDocument(), nullptr);
    EXPECT_EQ(mDocuments.CountDocuments(), 0u);
    mDocuments.dialogAnswer = true;
    EXPECT_NE(mApplication->ChooseDocument(), nullptr);
    mDocuments.log.clear();
    mApplication->PrintDocument(Spec("P.NCF"));
    EXPECT_EQ(mDocuments.log, (std::vector<std::string>{"new P.NCF", "117 P.NCF"}));
    // The framework's hook answers the document's commander.
    EXPECT_EQ(mApplication->OpenDocument(Spec("P.NCF")), &mDocuments.At(1));
}

TEST_F(CommandsTest, WindowRequestsArePostedToTheFrontDocumentsWindowAndScenesAreRetimed)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "NcRequestTestWindow";
    RegisterClassExA(&wc);
    HWND window = CreateWindowExA(0, "NcRequestTestWindow", "Sky", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
    ASSERT_NE(window, nullptr);
    int32_t frames = 0;
    int retimed = 0;
    N().frontDocumentWindow = [window] { return window; };
    N().setCurrentSceneFrameCount = [&](int32_t count) { frames = count; };
    N().retimeScenes = [&] { ++retimed; };
    mApplication->MinimizeFrontWindow();
    mApplication->RestoreFrontWindow();
    std::vector<WPARAM> posted;
    MSG message;
    while (PeekMessageA(&message, window, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE))
        posted.push_back(message.wParam);
    EXPECT_EQ(posted, (std::vector<WPARAM>{SC_MINIMIZE, SC_RESTORE}));
    EXPECT_EQ(frames, 10000);
    // Without a document the restore still sets the frame count.
    N().frontDocumentWindow = nullptr;
    frames = 0;
    mApplication->RestoreFrontWindow();
    EXPECT_EQ(frames, 10000);
    mApplication->OnActivateProgram();
    mApplication->OnDeactivateProgram();
    EXPECT_EQ(retimed, 2);
    DestroyWindow(window);
}

namespace {
class CountingOutput : public qt::SoundOutput {
public:
    bool Open(uint32_t) override { return true; }
    bool Write(const int16_t*, size_t count) override
    {
        samples += count;
        return true;
    }
    void Close(bool) override {}
    std::atomic<size_t> samples{0};
};
} // namespace

TEST_F(CommandsTest, TheStartUpChimeIsAResourceAndAMissingSoundAnswersNotFound)
{
    CountingOutput output;
    qt::SetSoundOutput(&output);
    EXPECT_EQ(TXApplication::PlaySoundResource(9031), noErr);
    TXApplication::StopSound();
    EXPECT_EQ(TXApplication::PlaySoundResource(9999), -192);
    TXApplication::StopSound();
    qt::SetSoundOutput(nullptr);
}
