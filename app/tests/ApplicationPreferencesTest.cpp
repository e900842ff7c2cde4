// The application's preferences: applying lists from files, the dialog and peers, the checks,
// the factory reset with its files, the editions' defaults, saving and the start-up loader.

#include "app/ProgramWiring.h"
#include "app/TApplicationPreferences.h"
#include "app/editions/TArdentProduct.h"
#include "app/editions/TBeaconProduct.h"
#include "app/editions/TFalconPlusProduct.h"
#include "app/editions/TFalconProduct.h"
#include "app/editions/TLanthornProduct.h"
#include "app/editions/TLumenProduct.h"
#include "app/editions/TMoraineProduct.h"
#include "app/editions/TOutsetLiteProduct.h"
#include "app/editions/TOutsetProduct.h"
#include "app/editions/TPavilionProduct.h"
#include "foundation/services/FrameworkServices.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayerHandler.h"
#include "stars/appearance/TStarAppearance.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/ProgramPreferences.h"
#include "prefs/ReadPreferences.h"
#include "astro/TimeFlowServices.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/situation/SituationServices.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kPrefsName = "Preferences.txt";
const std::string kBackupName = "Preferences.txt.previous";

class ApplicationPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        for (const char* folder : {"user", "Defaults", "Options", "Scenery", "aside"})
            fs::create_directories(mTemp.Path(folder));
        mHub.SetFolders({mTemp.Path("user/"), mTemp.Path("Defaults/"), mTemp.Path("Options/"),
                         mTemp.Path("Scenery/")});
        mHub.mPhysicalMemory = [] { return 0u; };
        mHub.mClock = [this] { return mNow; };
        mHub.mSetAside = [this](const std::string& path) -> int16_t {
            std::error_code error;
            fs::rename(path, mTemp.Path("aside/" + fs::path(path).filename().string()), error);
            return error ? int16_t(-1) : int16_t(0);
        };
        mHub.GetParticipants().Slot(EPreferenceSlot::Equipment).save = [this] { ++mSaves; };
        mHub.SetProduct(&mLumen);
        mHub.ResetPreferences(false);
    }

    std::string User(const std::string& name) const { return "user/" + name; }
    std::unique_ptr<TValueList> ReadUserFile(const std::string& name) const
    {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(mTemp.Spec(User(name)), true));
    }
    void WriteList(TValueList& list, const std::string& name) const { list.WriteFile(mTemp.Spec(name)); }

    TempFolder mTemp;
    TLumenProduct mLumen{false};
    TApplicationPreferences mHub;
    double mNow = 100.0;
    int mSaves = 0;
};

std::unique_ptr<TValueList> ListOf(std::initializer_list<std::pair<LStr255, const char*>> entries)
{
    auto list = std::make_unique<TValueList>();
    for (const auto& [key, value] : entries)
        list->SetString(key, LStr255(value), false);
    return list;
}

TEST_F(ApplicationPreferencesTest, APeerLeavesTheDeniedKeysAlone)
{
    auto list = ListOf({{LStr255(kPrefKeysB, 74), "1234"}, {LStr255(kPrefKeysA, 68), "Other"},
                        {LStr255(kHelpKeys, 2), "http://elsewhere/_2_"}, {LStr255(kPrefKeysB, 138), "9"},
                        {LStr255(kPrefKeysA, 1), "4"}});
    mHub.ApplyPreferences(*list, EPreferenceOrigin::Peer);
    const TPreferences& prefs = mHub.GetRecord();
    EXPECT_EQ(prefs.mServerPort, 56895);
    EXPECT_EQ(prefs.mDomeValue138, 5);
    EXPECT_EQ(Text(prefs.mFileName68), Text(LStr255(5000, 8)));
    EXPECT_EQ(Text(GetHelpSettings().onlineTemplate), Text(LStr255(10031, 8)));
    EXPECT_EQ(prefs.mPrefA1, 4);

    mHub.ApplyPreferences(*list, EPreferenceOrigin::Dialog);
    EXPECT_EQ(prefs.mServerPort, 1234);
    EXPECT_EQ(Text(prefs.mFileName68), "Other");
    EXPECT_EQ(Text(GetHelpSettings().onlineTemplate), "http://elsewhere/_2_");
}

TEST_F(ApplicationPreferencesTest, AFileThatFailsACheckIsSetAsideAndEverythingReset)
{
    auto good = ListOf({{LStr255(kPrefKeysA, 29), "500"}, {LStr255(kPrefKeysA, 1), "4"}});
    mHub.ApplyPreferences(*good, EPreferenceOrigin::File);
    EXPECT_EQ(mHub.GetRecord().mSoundChoice, 500);

    auto bad = ListOf({{LStr255(kPrefKeysA, 29), "600"}, {LStr255(kPrefKeysA, 1), "4"}});
    WriteList(*bad, User(kPrefsName));
    mHub.ApplyPreferences(*bad, EPreferenceOrigin::File);
    EXPECT_EQ(mHub.GetRecord().mSoundChoice, 1);
    EXPECT_EQ(mHub.GetRecord().mPrefA1, 1);
    EXPECT_FALSE(fs::exists(mTemp.Path(User(kPrefsName))));
    EXPECT_TRUE(fs::exists(mTemp.Path("aside/" + kPrefsName)));
}

TEST_F(ApplicationPreferencesTest, FromTheDialogOrAPeerOnlyTheBadValueIsRefused)
{
    for (EPreferenceOrigin origin : {EPreferenceOrigin::Dialog, EPreferenceOrigin::Peer}) {
        mHub.ResetPreferences(false);
        auto list = ListOf({{LStr255(kPrefKeysA, 29), "600"}, {LStr255(kPrefKeysA, 42), "1000001"},
                            {LStr255(kPrefKeysA, 1), "4"}, {LStr255(kPrefKeysA, 53), "1000001"}});
        mHub.ApplyPreferences(*list, origin);
        EXPECT_EQ(mHub.GetRecord().mUndoLevels, 50) << "the undo depth in force stays";
        EXPECT_EQ(mHub.GetRecord().mSoundChoice, 1);
        EXPECT_EQ(mHub.GetRecord().mElasticity, 1.0);
        EXPECT_EQ(mHub.GetRecord().mPrefA1, 4);
    }
}

TEST_F(ApplicationPreferencesTest, WhatTheUserSetsReachesTheSkyViewsRecordsAndAResetTakesItBack)
{
    auto list = ListOf({{LStr255(kPrefKeysA, 38), "5810"}, {LStr255(kPrefKeysA, 8), "4"},
                        {LStr255(kPrefKeysA, 37), "4807"}, {LStr255(kPrefKeysA, 50), "0.3"},
                        {LStr255(kPrefKeysA, 66), "0"}, {LStr255(kPrefKeysA, 18), "1"},
                        {LStr255(kPrefKeysB, 75), "2.5"}, {LStr255(kPrefKeysA, 39), "40"}});
    mHub.ApplyPreferences(*list, EPreferenceOrigin::Dialog);
    const SScenePreferences& scene = GetSceneServices().preferences;
    EXPECT_EQ(5810, scene.flipCommand);
    EXPECT_EQ(4, scene.preferredTool);
    EXPECT_EQ(40.0, scene.defaultAltitude);
    EXPECT_EQ(0.3, GetSceneNavigationServices().preferences.zoomRate);
    EXPECT_EQ(2.5, GetSceneNavigationServices().preferences.crossFadeSeconds);
    EXPECT_EQ(2.5, GetSituationServices().preferences.crossFadeSeconds);
    EXPECT_EQ(4807, GetSituationServices().preferences.orientation);
    EXPECT_FALSE(GetSituationServices().preferences.animateLocationChanges);
    EXPECT_EQ(1, GetTimePreferences().defaultFlowMode);

    mHub.ResetPreferences(false);
    EXPECT_EQ(5812, scene.flipCommand);
    EXPECT_EQ(9, scene.preferredTool);
    EXPECT_EQ(25.0, scene.defaultAltitude);
    EXPECT_EQ(4805, GetSituationServices().preferences.orientation);
    EXPECT_TRUE(GetSituationServices().preferences.animateLocationChanges);
    EXPECT_EQ(3, GetTimePreferences().defaultFlowMode);
    EXPECT_DOUBLE_EQ(100.0, GetSceneNavigationServices().preferences.slewFieldOfView);
}

TEST_F(ApplicationPreferencesTest, TheHoldersAreCalledInTheirOrder)
{
    std::vector<std::string> calls;
    const std::pair<EPreferenceSlot, const char*> slots[] = {
        {EPreferenceSlot::HRDiagram, "hr"},        {EPreferenceSlot::ToolBarControls, "tools"},
        {EPreferenceSlot::SolarWeather, "solar"},  {EPreferenceSlot::Calendar, "calendar"},
        {EPreferenceSlot::Downloads, "downloads"}, {EPreferenceSlot::Profile, "profile"},
        {EPreferenceSlot::LayerHandlers, "layers"}, {EPreferenceSlot::StarOptions, "stars"},
        {EPreferenceSlot::PlugIns, "plugins"},     {EPreferenceSlot::PlanetDatabase, "planets"},
        {EPreferenceSlot::HomeLocation, "home"},   {EPreferenceSlot::UrlOpener, "urls"},
        {EPreferenceSlot::DefaultOptions, "options"}, {EPreferenceSlot::HeadsUpDisplay, "hud"},
        {EPreferenceSlot::CurrentSkyView, "view"}, {EPreferenceSlot::Horizon, "horizon"},
        {EPreferenceSlot::Scenery, "scenery"}};
    for (const auto& [slot, name] : slots) {
        SPreferenceParticipant& participant = mHub.GetParticipants().Slot(slot);
        const std::string text = name;
        participant.read = [&calls, text](const TValueList&) { calls.push_back(text); };
        participant.write = [&calls, text](TValueList&) { calls.push_back(text); };
        participant.reset = [&calls, text](bool) { calls.push_back(text); };
    }
    TValueList list;
    list.SetStringRes(10089, 1, LStr255(10089, 4), false);
    mHub.ApplyPreferences(list, EPreferenceOrigin::Dialog);
    EXPECT_EQ(calls, (std::vector<std::string>{"home", "hr", "tools", "solar", "calendar", "downloads",
                                               "profile", "layers", "stars", "plugins", "urls"}));
    calls.clear();
    TValueList written;
    mHub.WritePreferences(written);
    EXPECT_EQ(calls, (std::vector<std::string>{"hr", "tools", "layers", "solar", "calendar", "plugins",
                                               "stars", "planets", "home", "urls"}));
    calls.clear();
    mHub.ResetPreferences(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"layers", "options", "hud", "view", "plugins", "hr",
                                               "horizon", "scenery"}));
}

TEST_F(ApplicationPreferencesTest, TheKeyTextsSharingThePreferencesListAreDistinct)
{
    TValueList all;
    TValueList part;
    int32_t parts = 0;
    mHub.GetRecord().mEphemerisColumns = {{510, 3, 10007, 10, true, true}};
    mHub.WritePreferences(part);
    parts += part.GetCount();
    TValueList interface;
    mHub.GetRecord().WriteInterfaceState(interface);
    parts += interface.GetCount();
    TValueList launch;
    mHub.GetRecord().WriteLaunchState(launch);
    parts += launch.GetCount();
    mHub.WritePreferences(all);
    mHub.GetRecord().WriteInterfaceState(all);
    mHub.GetRecord().WriteLaunchState(all);
    // The home location's keys share the list too.
    for (int16_t item : {1, 5, 9, 10, 11, 12, 13, 14, 15, 17, 18, 20, 21, 26, 27, 29}) {
        all.SetStringRes(10089, item, LStr255("x"), false);
        ++parts;
    }
    EXPECT_EQ(all.GetCount(), parts);
}

TEST_F(ApplicationPreferencesTest, ANightVisionQuestionAnsweredCancelKeepsItOn)
{
    OSType answer = kAlertAnswerCancel;
    int asked = 0;
    const AlertHandler previous = SetAlertHandler([&](const AlertRequest&) { ++asked; return answer; });
    mHub.GetRecord().mNightVision = true;
    auto off = ListOf({{LStr255(kPrefKeysB, 112), "No"}});
    mHub.ApplyPreferences(*off, EPreferenceOrigin::Dialog);
    EXPECT_TRUE(mHub.GetRecord().mNightVision);
    answer = kAlertAnswerOK;
    mHub.ApplyPreferences(*off, EPreferenceOrigin::Dialog);
    EXPECT_FALSE(mHub.GetRecord().mNightVision);
    EXPECT_EQ(asked, 2);
    mHub.ApplyPreferences(*off, EPreferenceOrigin::Dialog); // off already: no question
    EXPECT_EQ(asked, 2);
    SetAlertHandler(previous);
}

// ---- The factory reset ----

struct FactoryFile {
    std::string factory;
    std::string user;
    bool replacedWhenForced;
};

TEST_F(ApplicationPreferencesTest, AResetReplacesTheUsersCopiesOnlyWhenForced)
{
    const std::vector<FactoryFile> files = {
        {"Defaults/Default View.nco", "Options/Default View.nco", true},
        {"Defaults/General Defaults.nco", "user/General Defaults.nco", true},
        {"Defaults/" + Text(LStr255(mLumen.GetStringListID(), 8)), "user/" + Text(LStr255(mLumen.GetStringListID(), 8)), true},
        {"Defaults/Spaceship Settings.nco", "user/Spaceship Settings.nco", true},
        {"Defaults/Default Settings.txt", "user/Default Settings.txt", false},
        {"Defaults/Default.txt", "Scenery/Default.txt", true}};
    for (const FactoryFile& file : files) {
        mTemp.Write(file.factory, "factory");
        mTemp.Write(file.user, "mine");
    }
    mHub.ResetPreferences(false);
    for (const FactoryFile& file : files)
        EXPECT_EQ(mTemp.Read(file.user), "mine") << file.user;
    mHub.ResetPreferences(true);
    for (const FactoryFile& file : files)
        EXPECT_EQ(mTemp.Read(file.user), file.replacedWhenForced ? "factory" : "mine") << file.user;

    // A missing user copy is restored without force; a missing factory copy deletes nothing.
    for (const FactoryFile& file : files) {
        fs::remove(mTemp.Path(file.user));
        mTemp.Write(file.factory, "new factory");
    }
    mHub.ResetPreferences(false);
    for (const FactoryFile& file : files)
        EXPECT_EQ(mTemp.Read(file.user), "new factory") << file.user;
    for (const FactoryFile& file : files) {
        fs::remove(mTemp.Path(file.factory));
        mTemp.Write(file.user, "mine");
    }
    mHub.ResetPreferences(true);
    for (const FactoryFile& file : files)
        EXPECT_EQ(mTemp.Read(file.user), "mine") << file.user;
}

TEST_F(ApplicationPreferencesTest, TheFactoryPreferencesFileIsReadOverTheDefaults)
{
    auto factory = ListOf({{LStr255(kPrefKeysA, 39), "33"}});
    WriteList(*factory, "Defaults/" + kPrefsName);
    mHub.GetRecord().mDefaultAltitude = 1.0;
    mHub.ResetPreferences(false);
    EXPECT_EQ(mHub.GetRecord().mDefaultAltitude, 33.0);
}

TEST_F(ApplicationPreferencesTest, OnlyTheEditionsWithTheGeneratorHaveEphemerisColumns)
{
    TFalconProduct falcon(false);
    TFalconPlusProduct falconPlus(false);
    TMoraineProduct moraine(false);
    TOutsetProduct outset;
    const std::pair<const TProduct*, size_t> cases[] = {{&falcon, 17}, {&falconPlus, 17}, {&mLumen, 0}, {&moraine, 0}, {&outset, 0}};
    for (const auto& [product, count] : cases) {
        mHub.SetProduct(product);
        mHub.GetRecord().mEphemerisOption130 = true;
        mHub.ResetPreferences(false);
        EXPECT_EQ(mHub.GetRecord().mEphemerisColumns.size(), count) << product->GetEditionLetter();
    }
    mHub.SetProduct(&falcon);
    mHub.ResetPreferences(false);
    const std::vector<SEphemerisColumn>& columns = mHub.GetRecord().mEphemerisColumns;
    EXPECT_EQ(columns.front(), (SEphemerisColumn{6705, 8, 10172, 2, true, true}));
    EXPECT_EQ(columns.back(), (SEphemerisColumn{2911, 6, 10007, 85, false, true}));
    EXPECT_FALSE(mHub.GetRecord().mEphemerisOption130);
}

TEST_F(ApplicationPreferencesTest, AMachineWithLittleMemoryGetsTenFramesASecond)
{
    mHub.mPhysicalMemory = [] { return 99999999u; };
    mHub.ResetPreferences(false);
    EXPECT_EQ(mHub.GetRecord().mFrameRate, 10.0);
    mHub.mPhysicalMemory = [] { return 0u; };
    mHub.ResetPreferences(false);
    EXPECT_EQ(mHub.GetRecord().mFrameRate, 60.0);
}

TEST_F(ApplicationPreferencesTest, EveryResetAnnouncesTheHomeZoomOption)
{
    class Counter : public LListener {
    public:
        void ListenToMessage(TMessage& message) override { count += message.GetMessage() == msg_HomeZoomOptionChanged; }
        int count = 0;
    };
    TMoraineProduct moraine(false);
    TFalconProduct falcon(false);
    const std::pair<const TProduct*, bool> cases[] = {{&moraine, false}, {&falcon, true}};
    for (const auto& [product, zoom] : cases) {
        Counter counter;
        mHub.GetRecord().AddListener(&counter);
        mHub.SetProduct(product);
        mHub.ResetPreferences(false);
        EXPECT_GE(counter.count, 1);
        EXPECT_EQ(mHub.GetRecord().mHomeZoomOption, zoom);
        mHub.GetRecord().RemoveListener(&counter);
    }
}

TEST_F(ApplicationPreferencesTest, TheEditionsChangeTheirDefaults)
{
    TPreferences builtIn;
    ResetBuiltInPreferences(builtIn, mLumen.GetDefaultURLNumber(), mLumen.GetDefaultMovieCacheMode(), 0);
    mHub.SetProduct(&mLumen);
    mHub.ResetPreferences(false);
    EXPECT_TRUE(mHub.GetRecord().SameStoredValues(builtIn));

    TOutsetLiteProduct outsetLite;
    mHub.SetProduct(&outsetLite);
    mHub.ResetPreferences(false);
    const TPreferences& prefs = mHub.GetRecord();
    EXPECT_EQ(prefs.mDefaultAltitude, 90.0);
    EXPECT_EQ(prefs.mPrefB79, 400);
    EXPECT_EQ(prefs.mPrefB80, 200);
    EXPECT_EQ(prefs.mPrefB83, 2);
    EXPECT_EQ(prefs.mPrefB84, 3);
    EXPECT_EQ(prefs.mPrefA25, 3.3161255787892263);
    EXPECT_EQ(prefs.mOverlayBackColour, (RGBColor{0x4E20, 0x4E20, 0x4E20}));
    EXPECT_TRUE(prefs.mDrawSphere);
    EXPECT_FALSE(prefs.mSaveOption);

    TBeaconProduct beacon;
    mHub.SetProduct(&beacon);
    mHub.ResetPreferences(false);
    EXPECT_EQ(prefs.mDefaultFlowMode, 2);
    EXPECT_EQ(prefs.mCrossFade, 0.0);
    EXPECT_FALSE(prefs.mAnimateBetweenBodies);
    EXPECT_FALSE(prefs.mUndoOptionChanges);
    EXPECT_EQ(prefs.mPrefA25, 1.5707963267948966);

    TMoraineProduct moraine(false);
    mHub.SetProduct(&moraine);
    mHub.ResetPreferences(false);
    EXPECT_TRUE(prefs.mPrefB29);
    EXPECT_EQ(prefs.mFindOption, 0);
    EXPECT_FALSE(prefs.mAnimateInSpace);

    TArdentProduct ardent(false);
    TPavilionProduct pavilion;
    TLanthornProduct lanthorn;
    mHub.SetProduct(&ardent);
    mHub.ResetPreferences(false);
    EXPECT_TRUE(prefs.mAutoIdentifyStickFigure);
    EXPECT_FALSE(prefs.mHomeZoomOption);
    mHub.SetProduct(&pavilion);
    mHub.ResetPreferences(false);
    EXPECT_EQ(prefs.mPrefA25, 2.2689280275926285);
    EXPECT_FALSE(prefs.mShowEOption);
    mHub.SetProduct(&lanthorn);
    mHub.ResetPreferences(false);
    EXPECT_EQ(prefs.mDefaultAltitude, 80.0);
    EXPECT_EQ(prefs.mPrefB79, 400); // no built-in default: the reset leaves the earlier value
}

// ---- Saving ----

// A layer handler with one setting of its own, 3 by default.
class SettingsHandler : public TLayerHandler {
public:
    SettingsHandler() : TLayerHandler(4242, 4242) {}
    void ReadFromValueList(TValueList& values) override { values.GetLong(LStr255("Handler Setting"), mSetting); }
    void WriteToValueList(TValueList& values) override { values.SetLong(LStr255("Handler Setting"), mSetting, false); }
    void InitDefaults() override { mSetting = 3; }
    TLayer* MakeLayer(LayerSituation*) override { return nullptr; }
    int32_t mSetting = 3;
};

// The layer handlers' settings and the star brightness go with the preferences: written with them,
// read back when a saved file is applied, and set back by the factory reset.
TEST_F(ApplicationPreferencesTest, HandlersAndStarBrightnessSaveApplyAndResetWithThePreferences)
{
    TLHList handlers;
    auto* handler = new SettingsHandler();
    handlers.AddHandler(handler);
    TLHList::SetProgramList(&handlers);
    gStarAppearance = new TStarAppearance();
    InstallPreferenceParticipants(mHub);

    handler->mSetting = 9;
    gStarAppearance->mSaturation = 0.8;
    mHub.SavePreferences();
    handler->mSetting = 0;
    gStarAppearance->mSaturation = 0.1;
    auto saved = mHub.LoadUserPreferences();
    ASSERT_NE(saved, nullptr);
    mHub.ApplyPreferences(*saved, EPreferenceOrigin::File);
    EXPECT_EQ(handler->mSetting, 9);
    EXPECT_DOUBLE_EQ(gStarAppearance->mSaturation, 0.8);

    mHub.ResetPreferences(false);
    EXPECT_EQ(handler->mSetting, 3);
    EXPECT_DOUBLE_EQ(gStarAppearance->mSaturation, TStarAppearance().mSaturation);

    TLHList::SetProgramList(nullptr);
    delete gStarAppearance;
    gStarAppearance = nullptr;
}

TEST_F(ApplicationPreferencesTest, ASaveKeepsTheBackupAndUnwrittenKeys)
{
    auto previous = ListOf({{LStr255("Kept Key"), "kept"}, {LStr255(kPrefKeysA, 1), "7"}});
    WriteList(*previous, User(kPrefsName));
    const std::string before = mTemp.Read(User(kPrefsName));
    mHub.GetRecord().mPrefA1 = 8;
    mHub.SavePreferences();
    EXPECT_EQ(mTemp.Read(User(kBackupName)), before);
    auto saved = ReadUserFile(kPrefsName);
    EXPECT_EQ(StringValue(*saved, "Kept Key"), "kept");
    int32_t value = 0;
    EXPECT_TRUE(saved->GetLongRes(kPrefKeysA, 1, value));
    EXPECT_EQ(value, 8);
    EXPECT_EQ(mSaves, 1);
    EXPECT_FALSE(fs::exists(mTemp.Path(User("Launch Data.ncd"))));
}

// A save that cannot write a file says so once, naming the file; the files keep what they held.
TEST_F(ApplicationPreferencesTest, ASaveThatCannotWriteAFileSaysSoOnce)
{
    std::vector<std::string> alerts;
    const AlertHandler previous = SetAlertHandler([&](const AlertRequest& request) {
        alerts.push_back(Text(request.message) + " | " + Text(request.explanation));
        return kAlertAnswerOK;
    });
    ASSERT_TRUE(mHub.SavePreferences());
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(mHub.GetUnsavedFile().empty());

    // A folder in the place of the launch state: no file can replace it.
    fs::remove(mTemp.Path(User("Launch State.txt")));
    fs::create_directories(mTemp.Path(User("Launch State.txt")));
    EXPECT_FALSE(mHub.SavePreferences());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(mTemp.Path(User("Launch State.txt"))), std::string::npos) << alerts[0];
    EXPECT_EQ(alerts[0].find("@1"), std::string::npos);
    EXPECT_EQ(mHub.GetUnsavedFile(), mTemp.Path(User("Launch State.txt")));
    EXPECT_TRUE(fs::is_directory(mTemp.Path(User("Launch State.txt"))));
    EXPECT_NE(mTemp.Read(User(kPrefsName)), ""); // the other files are still written

    // A damaged preferences file that cannot be set aside is left as it is, and named.
    fs::remove(mTemp.Path(User("Launch State.txt")));
    mTemp.Write(User(kPrefsName), "<?xml version=\"1.0\"?>\n<NocturoValues>\n<Value key=\"broken");
    mHub.mSetAside = [](const std::string&) -> int16_t { return -1; };
    alerts.clear();
    EXPECT_FALSE(mHub.SavePreferences());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(mTemp.Path(User(kPrefsName))), std::string::npos) << alerts[0];
    EXPECT_NE(mTemp.Read(User(kPrefsName)).find("broken"), std::string::npos);
    SetAlertHandler(previous);
}

TEST_F(ApplicationPreferencesTest, ACorruptFileIsSetAsideAndTheBackupStays)
{
    auto backup = ListOf({{LStr255("From Backup"), "yes"}});
    WriteList(*backup, User(kBackupName));
    const std::string backupBytes = mTemp.Read(User(kBackupName));
    const std::string corrupt = "<?xml version=\"1.0\"?>\n<NocturoValues>\n<Value key=\"broken";
    mTemp.Write(User(kPrefsName), corrupt);
    mHub.SavePreferences();
    EXPECT_EQ(mTemp.Read("aside/" + kPrefsName), corrupt);
    EXPECT_EQ(mTemp.Read(User(kBackupName)), backupBytes);
    auto saved = ReadUserFile(kPrefsName);
    EXPECT_EQ(StringValue(*saved, "From Backup"), "yes");
    EXPECT_NE(saved->FindPair(LStr255(kPrefKeysA, 1)), nullptr);
}

TEST_F(ApplicationPreferencesTest, ADeletedFileIsWrittenAnewAndTheLaunchCounterGrows)
{
    for (int32_t expected = 1; expected <= 3; ++expected) {
        fs::remove(mTemp.Path(User(kPrefsName)));
        mHub.SavePreferences();
        EXPECT_TRUE(fs::exists(mTemp.Path(User(kPrefsName))));
        auto launch = ReadUserFile("Launch State.txt");
        TPreferences read;
        read.ReadLaunchState(launch.get());
        EXPECT_EQ(read.mLaunchCount, expected);
    }
    // A deleted file gave no backup to overwrite.
    EXPECT_FALSE(fs::exists(mTemp.Path(User(kBackupName))));
}

TEST_F(ApplicationPreferencesTest, TheCompressionSettingsRoundTripThroughTheKeyedDataFile)
{
    mHub.mCompressionSettings = {1, 2, 3, 4, 5};
    mHub.SavePreferences();
    mHub.mCompressionSettings.clear();
    mHub.LoadStartupPreferences(nullptr);
    EXPECT_EQ(mHub.mCompressionSettings, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
}

TEST_F(ApplicationPreferencesTest, FiftyRequestsWithinAFifthOfASecondMakeOneSave)
{
    for (int i = 0; i < 50; ++i) {
        mHub.RequestSave();
        mHub.SaveIfDue();
        mNow += 0.004;
    }
    EXPECT_EQ(mSaves, 0);
    mNow += 1.0;
    mHub.SaveIfDue();
    mHub.SaveIfDue();
    EXPECT_EQ(mSaves, 1);
    mHub.RequestSave();
    mHub.SavePreferences(); // at once, and the request is served
    mNow += 2.0;
    mHub.SaveIfDue();
    EXPECT_EQ(mSaves, 2);
}

// ---- Start-up ----

TEST_F(ApplicationPreferencesTest, TheStartUpTakesTheFileElseTheBackupElseTheFactoryCopy)
{
    EXPECT_EQ(mHub.LoadUserPreferences(), nullptr);
    WriteList(*ListOf({{LStr255("Source"), "factory"}}), "Defaults/" + kPrefsName);
    EXPECT_EQ(StringValue(*mHub.LoadUserPreferences(), "Source"), "factory");
    WriteList(*ListOf({{LStr255("Source"), "backup"}}), User(kBackupName));
    EXPECT_EQ(StringValue(*mHub.LoadUserPreferences(), "Source"), "backup");
    WriteList(*ListOf({{LStr255("Source"), "user"}}), User(kPrefsName));
    EXPECT_EQ(StringValue(*mHub.LoadUserPreferences(), "Source"), "user");
    mTemp.Write(User(kPrefsName), "<Value key=\"cut");
    EXPECT_EQ(StringValue(*mHub.LoadUserPreferences(), "Source"), "backup");
    EXPECT_TRUE(fs::exists(mTemp.Path("aside/" + kPrefsName)));
}

TEST_F(ApplicationPreferencesTest, TheStartUpSwitchesTheDomeLogsOffUnlessTheInterfaceStateSetsThem)
{
    auto list = ListOf({{LStr255(kPrefKeysB, 106), "Yes"}, {LStr255(kPrefKeysB, 111), "Yes"},
                        {LStr255(kPrefKeysB, 137), "Yes"}});
    mHub.LoadStartupPreferences(list.get());
    EXPECT_FALSE(mHub.GetRecord().mLogCo);
    EXPECT_FALSE(mHub.GetRecord().mLogPi);
    EXPECT_TRUE(mHub.GetRecord().mLogEo);
    WriteList(*ListOf({{LStr255(kPrefKeysB, 107), "Yes"}, {LStr255(kPrefKeysB, 52), "444"}}), User("Interface State.txt"));
    mHub.LoadStartupPreferences(list.get());
    EXPECT_TRUE(mHub.GetRecord().mLogCi);
    EXPECT_EQ(mHub.GetRecord().mPanelWidth52, 444);
}

TEST_F(ApplicationPreferencesTest, TheWindowFramesRoundTrip)
{
    mHub.mWindowPlacements[5].mTop = 10;
    mHub.mWindowPlacements[5].mLeft = 20;
    mHub.mWindowPlacements[5].mBottom = 200;
    mHub.mWindowPlacements[5].mRight = 300;
    TValueList list;
    mHub.WriteWindowFrames(list);
    TApplicationPreferences other;
    int homeReads = 0;
    other.GetParticipants().Slot(EPreferenceSlot::HomeLocation).read = [&](const TValueList&) { ++homeReads; };
    other.ReadInterfaceState(&list);
    EXPECT_EQ(homeReads, 0);
    list.SetStringRes(10089, 1, LStr255(10089, 4), false);
    other.ReadInterfaceState(&list);
    EXPECT_EQ(homeReads, 1);
    other.LoadStartupPreferences(&list); // reads the home location with the record
    EXPECT_EQ(homeReads, 2);
    other.ReadInterfaceState(&list); // not again from the same list
    EXPECT_EQ(homeReads, 2);
    EXPECT_EQ(other.mWindowPlacements[5], mHub.mWindowPlacements[5]);
    EXPECT_TRUE(other.mWindowPlacements[0].IsUnset());
}

} // namespace

namespace {
// The factory preferences file that ships in the data folder reads and holds no key an edition
// sets (it is read over the editions' defaults).
TEST(FactoryPreferencesFile, ReadsAndLeavesTheEditionDefaults)
{
    UseProgramResources();
    FSSpec spec{};
    ASSERT_EQ(PathToFSSpec(TestProgramPath("/Data/Defaults/Preferences.txt"), spec, false), noErr);
    std::unique_ptr<TValueList> list(TValueList::NewFromFile(spec, true));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(StringValue(*list, Text(LStr255(kPrefKeysA, 41)).c_str()), "No");
    TOutsetLiteProduct edition;
    TApplicationPreferences hub;
    hub.SetProduct(&edition);
    hub.mPhysicalMemory = [] { return 0u; };
    hub.ResetPreferences(false);
    const TPreferences before = hub.GetRecord();
    ReadPreferences(hub.GetRecord(), *list, nullptr);
    EXPECT_TRUE(hub.GetRecord().SameStoredValues(before));
}
} // namespace
