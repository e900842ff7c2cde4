// The preference record: its round trip through the text form, the built-in reset, the reading
// rules, bad input and the range checks.

#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "prefs/PreferenceKeyTable.h"
#include "prefs/ProgramPreferences.h"
#include "prefs/ReadPreferences.h"
#include "prefs/TPreferenceReadHooks.h"
#include "prefs/TPreferences.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace {

class RecordingHooks : public TPreferenceReadHooks {
public:
    explicit RecordingHooks(TPreferences& prefs) : mPrefs(prefs) {}
    void NightVisionOn() override { ++on; mPrefs.mNightVision = true; }
    void NightVisionOff(bool mayAsk) override { ++off; askedOff = mayAsk; mPrefs.mNightVision = false; }
    void ApplyNightVisionLevel(double) override { ++levels; }
    void ReleaseStarTextures() override { ++releases; }
    void ReadHomeLocation(const TValueList&) override { ++homeReads; }
    void RetimeScenes() override { ++retimes; }

    TPreferences& mPrefs;
    int on = 0, off = 0, levels = 0, releases = 0, homeReads = 0, retimes = 0;
    bool askedOff = false;
};

std::unique_ptr<TValueList> ListOf(std::initializer_list<std::pair<LStr255, const char*>> entries)
{
    auto list = std::make_unique<TValueList>();
    for (const auto& [key, value] : entries)
        list->SetString(key, LStr255(value), false);
    return list;
}

// The keys whose stored values differ, for failure messages.
std::string DifferentKeys(const TPreferences& a, const TPreferences& b)
{
    std::string keys;
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        if (!std::visit([&](auto member) { return a.*member == b.*member; }, row.field))
            keys += std::to_string(row.list) + "/" + std::to_string(row.item) + " ";
    }
    if (!(a.mTimeStep == b.mTimeStep))
        keys += "time step ";
    if (!(a.mPlacement == b.mPlacement))
        keys += "placement ";
    if (!(a.mEphemerisColumns == b.mEphemerisColumns))
        keys += "columns ";
    return keys;
}

TPreferences ResetRecord()
{
    TPreferences prefs;
    ResetBuiltInPreferences(prefs, 10, 3, 0);
    return prefs;
}

// Every field takes a value other than its default that passes its checks.
void ChangeEveryField(TPreferences& prefs)
{
    int n = 0;
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        ++n;
        std::visit(
            [&](auto member) {
                auto& field = prefs.*member;
                using T = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<T, bool>)
                    field = !field;
                else if constexpr (std::is_same_v<T, RGBColor>)
                    field = RGBColor{uint16_t(n), uint16_t(2 * n), uint16_t(65535 - n)};
                else if constexpr (std::is_same_v<T, LStr255>)
                    field = LStr255(("Name" + std::to_string(n)).c_str());
                else if constexpr (std::is_same_v<T, double>)
                    field = field + 0.25 + n;
                else if ((row.flags & kPrefRange) != 0)
                    field = T(field == row.min ? row.max : row.min);
                else
                    field = T(field + 7);
            },
            row.field);
    }
    prefs.mElasticity = 2.0; // inside the checks
    prefs.mZoomStep = 0.5;
    prefs.mSoundChoice = 4;
    prefs.mTimeStep.mMultiplier = 5.0;
    // A unit the text form's 18 decimals carry exactly (a minute, 1/1440 day, is rounded there).
    prefs.mTimeStep.mValue = 1.0;
    prefs.mTimeStep.mName = LStr255("days");
    prefs.mPlacement.mTop = 10;
    prefs.mPlacement.mLeft = 20;
    prefs.mPlacement.mBottom = 300;
    prefs.mPlacement.mRight = 400;
    prefs.mPlacement.mFlag1 = true;
    prefs.mEphemerisColumns = {{510, 3, 10007, 10, false, true}, {620, 3, 10007, 76, true, true}};
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        ResetPrefColours();
    }
};

TEST_F(PreferencesTest, EveryKeyComesBackThroughTheTextForm)
{
    TPreferences written = ResetRecord();
    ChangeEveryField(written);
    GetPrefColours()[3] = RGBColor{1, 2, 3};
    TValueList list;
    written.Write(list);
    written.WriteInterfaceState(list);
    std::unique_ptr<TValueList> parsed = ReadText(WrittenText(list));

    TPreferences read = ResetRecord();
    read.mEphemerisColumns = {{510, 3, 10007, 10, true, true}, {620, 3, 10007, 76, false, true}};
    // Never written: the three overlay keys keep what the reader had.
    read.mOverlayText = written.mOverlayText;
    read.mOverlayBackColour = written.mOverlayBackColour;
    read.mOverlayTextColour = written.mOverlayTextColour;
    // Kept for the run only: the account's password.
    read.mText151 = written.mText151;
    ResetPrefColours();
    ReadPreferences(read, *parsed, nullptr);
    EXPECT_TRUE(read.SameStoredValues(written)) << DifferentKeys(read, written);
    EXPECT_EQ(GetPrefColours()[3], (RGBColor{1, 2, 3}));
    for (const SPreferenceKey& row : GetPreferenceKeys())
        EXPECT_EQ(parsed->FindPair(LStr255(row.list, row.item)) != nullptr,
                  (row.flags & (kPrefNotWritten | kPrefSecret)) == 0)
            << row.list << "/" << row.item;
}

TEST_F(PreferencesTest, ThePasswordIsReadButNeverWrittenAndLeavesAListBeingWritten)
{
    // A file written by an older program holds it: read once, then written without it.
    TValueList file;
    file.SetStringRes(kPrefKeysB, 151, LStr255("secret"), false);
    file.SetStringRes(kPrefKeysB, 150, LStr255("alice"), false);
    TPreferences record = ResetRecord();
    ReadPreferences(record, file, nullptr);
    EXPECT_EQ(record.mText151.ToStdString(), "secret");
    record.Write(file);
    LStr255 value;
    EXPECT_FALSE(file.GetStringRes(kPrefKeysB, 151, value));
    EXPECT_TRUE(file.GetStringRes(kPrefKeysB, 150, value));
    EXPECT_EQ(value.ToStdString(), "alice");
    EXPECT_EQ(WrittenText(file).find("secret"), std::string::npos);
}

TEST_F(PreferencesTest, TheResetGivesTheDefaultsTable)
{
    TPreferences prefs;
    ChangeEveryField(prefs);
    ResetBuiltInPreferences(prefs, 20, 1, 0);
    EXPECT_EQ(prefs.mPrintFieldSize1, 1.5707963267948966);
    EXPECT_EQ(prefs.mPrintFieldSize2, 0.02617993877991494);
    EXPECT_EQ(prefs.mPrefA25, 1.7453292519943295);
    EXPECT_EQ(prefs.mFrameRate, 60.0);
    EXPECT_EQ(prefs.mElasticity, 1.0);
    EXPECT_EQ(prefs.mElasticRatio, 0.5);
    EXPECT_EQ(prefs.mSelectionColour, (RGBColor{56797, 0, 0}));
    EXPECT_EQ(prefs.mOverlayBackColour, (RGBColor{32382, 32382, 32382}));
    EXPECT_EQ(prefs.mPrefA37, 4805);
    EXPECT_EQ(prefs.mPrefA38, 5812);
    EXPECT_EQ(prefs.mPrefB31, 1423925);
    EXPECT_EQ(prefs.mServerPort, 56895);
    EXPECT_EQ(prefs.mClientPort, 56896);
    EXPECT_EQ(prefs.mPrefB88, 0x496E6652);
    EXPECT_EQ(prefs.mUrlNumber, 20);
    EXPECT_EQ(prefs.mPrefB50, 1);
    EXPECT_EQ(Text(prefs.mServerHost), "127.0.0.1");
    EXPECT_EQ(Text(prefs.mStarImageName), Text(LStr255(5001, 21)));
    EXPECT_EQ(Text(prefs.mFileName78), Text(LStr255(5000, 12)));
    EXPECT_TRUE(prefs.mPrintFieldName1.Length() == 0);
    EXPECT_EQ(prefs.mTimeStep.mMultiplier, 3.0);
    EXPECT_EQ(prefs.mTimeStep.mValue, 1.0 / 1440.0);
    EXPECT_EQ(Text(prefs.mTimeStep.mName), Text(LStr255(10021, 7)));
    EXPECT_TRUE(prefs.mPlacement.IsUnset());
    ResetPrefColours();
    const RGBColor colours[5] = {{56797, 0, 0}, {56797, 33206, 14463}, {56797, 41718, 29200},
                                 {56797, 54489, 13232}, {38576, 0, 9134}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetPrefColours()[i], colours[i]) << i;

    ResetBuiltInPreferences(prefs, 10, 3, 99999999);
    EXPECT_EQ(prefs.mFrameRate, 10.0);
    ResetBuiltInPreferences(prefs, 10, 3, 100000000);
    EXPECT_EQ(prefs.mFrameRate, 60.0);
}

TEST_F(PreferencesTest, SceneModeTwoAndItsLowByteReadAsNine)
{
    const std::pair<const char*, int> cases[] = {{"2", 9}, {"258", 9}, {"3", 3}, {"9", 9}};
    for (const auto& [text, expected] : cases) {
        TPreferences prefs = ResetRecord();
        prefs.mSceneMode = 0;
        ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysA, 8), text}}), nullptr);
        EXPECT_EQ(prefs.mSceneMode, expected) << text;
    }
}

TEST_F(PreferencesTest, AChangedStarImageSetReleasesTheTexturesOnce)
{
    TPreferences prefs = ResetRecord();
    RecordingHooks hooks(prefs);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, 72), Text(prefs.mStarImageName).c_str()}}), &hooks);
    EXPECT_EQ(hooks.releases, 0);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, 72), "Other Stars"}}), &hooks);
    EXPECT_EQ(hooks.releases, 1);
    EXPECT_EQ(Text(prefs.mStarImageName), "Other Stars");
}

TEST_F(PreferencesTest, OnlyAListWithTheFrameRateRetimesTheScenes)
{
    TPreferences prefs = ResetRecord();
    RecordingHooks hooks(prefs);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysA, 1), "4"}}), &hooks);
    EXPECT_EQ(hooks.retimes, 0);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, 49), "60"}}), &hooks);
    EXPECT_EQ(hooks.retimes, 1);
    EXPECT_EQ(hooks.homeReads, 0);
    ReadPreferences(prefs, *ListOf({{LStr255(10089, 1), "Planet"}}), &hooks);
    EXPECT_EQ(hooks.homeReads, 1);
}

TEST_F(PreferencesTest, NightVisionChangesOnlyForAPresentKey)
{
    TPreferences prefs = ResetRecord();
    prefs.mNightVision = true;
    RecordingHooks hooks(prefs);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysA, 1), "4"}}), &hooks);
    EXPECT_EQ(hooks.on + hooks.off, 0);
    EXPECT_TRUE(prefs.mNightVision);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, 64), "0.3"}}), &hooks);
    EXPECT_EQ(hooks.levels, 1);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, 112), "No"}}), &hooks);
    EXPECT_EQ(hooks.off, 1);
    EXPECT_TRUE(hooks.askedOff);
    ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, 112), "Yes"}}), &hooks);
    EXPECT_EQ(hooks.on, 1);
}

TEST_F(PreferencesTest, AValueThatFailsItsCheckLeavesItsField)
{
    struct Case {
        int16_t list, item;
        const char* text;
    };
    const Case refused[] = {
        {kPrefKeysA, 42, "nan"}, {kPrefKeysA, 42, "inf"}, {kPrefKeysB, 1, "70000"},
        {kPrefKeysA, 1, "99999999999"}, {kPrefKeysA, 26, "70000, 0, 0"}, {kPrefKeysA, 26, "1, 2"},
        {kPrefKeysA, 26, "-1, 2, 3"}, {kPrefKeysB, 74, "0"}, {kPrefKeysB, 74, "65536"},
        {kPrefKeysB, 133, "-3"}, {kPrefKeysB, 138, "65"}, {kPrefKeysB, 138, "0"},
        {kPrefKeysB, 139, "600001"}, {kPrefKeysA, 18, "4"}, {kPrefKeysA, 18, "0"},
        {kPrefKeysA, 37, "4804"}, {kPrefKeysA, 38, "5813"}, {kPrefKeysB, 50, "0"},
        {kPrefKeysB, 49, "0"}, {kPrefKeysB, 49, "-5"}, {kPrefKeysA, 68, "../x"},
        {kPrefKeysA, 68, "a/b"}, {kPrefKeysA, 78, "a\\b"}, {kPrefKeysA, 78, "c:d"},
        {kPrefKeysA, 78, "."}, {kPrefKeysB, 72, ".."}, {kPrefKeysB, 72, "x/y"},
        {kPrefKeysA, 67, "0"}, {kPrefKeysA, 67, "-0.5"},
    };
    const TPreferences reset = ResetRecord();
    for (const Case& c : refused) {
        TPreferences prefs = reset;
        TPreferences hooksTarget = reset;
        RecordingHooks hooks(hooksTarget);
        ReadPreferences(prefs, *ListOf({{LStr255(c.list, c.item), c.text}}), &hooks);
        EXPECT_TRUE(prefs.SameStoredValues(reset)) << c.list << "/" << c.item << " = " << c.text;
        EXPECT_EQ(hooks.releases + hooks.retimes, 0) << c.text;
    }
    const Case accepted[] = {{kPrefKeysB, 74, "65535"}, {kPrefKeysB, 133, "1"}, {kPrefKeysB, 138, "64"},
                             {kPrefKeysB, 139, "0"}, {kPrefKeysA, 38, "5809"}, {kPrefKeysA, 68, "Chart"},
                             {kPrefKeysA, 26, "65535, 0, 1"}, {kPrefKeysB, 1, "-32768"},
                             {kPrefKeysA, 67, "0.01"}};
    for (const Case& c : accepted) {
        TPreferences prefs = reset;
        ReadPreferences(prefs, *ListOf({{LStr255(c.list, c.item), c.text}}), nullptr);
        EXPECT_FALSE(prefs.SameStoredValues(reset)) << c.list << "/" << c.item << " = " << c.text;
    }
}

// The panel widths, divider positions and panel choices of the interface state come from a user
// file: a value outside its range reads as the default, never as a negative or giant panel.
TEST_F(PreferencesTest, InterfaceStateSizesOutsideTheirRangesReadAsTheDefaults)
{
    struct Case {
        int16_t item;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {52, "-5", false},   {52, "0", false},   {52, "10001", false}, {52, "1", true},    {52, "10000", true},
        {122, "-1", false},  {100, "20000", false}, {89, "420", true}, {51, "-1", false},  {51, "5", true},
        {51, "10000", true}, {51, "10001", false}, {79, "-20", false}, {82, "10000", true}, {83, "-1", false},
        {86, "10001", false}, {84, "3", true},
    };
    const TPreferences reset = ResetRecord();
    for (const Case& c : cases) {
        TPreferences prefs = reset;
        ReadPreferences(prefs, *ListOf({{LStr255(kPrefKeysB, c.item), c.text}}), nullptr);
        EXPECT_EQ(!prefs.SameStoredValues(reset), c.accepted) << "10108/" << c.item << " = " << c.text;
    }
}

TEST_F(PreferencesTest, ThePrintSettingsReadByTheirRules)
{
    const TPreferences reset = ResetRecord();
    // A first start: one panel, the whole sky, a legend, options from a file, filling the page,
    // fields of 90, 1.5 and 10 degrees, no names.
    EXPECT_TRUE(reset.mPrintOnePanel && reset.mPrintAllSky && reset.mPrintLegend && reset.mPrintOptionsFromFile);
    EXPECT_FALSE(reset.mPrintKeepProportions);
    EXPECT_EQ(reset.mPrintFieldSize1, 1.5707963267948966);
    EXPECT_NEAR(reset.mPrintFieldSize2, 0.026179938779914945, 1e-17); // 1.5 * pi / 180
    EXPECT_EQ(reset.mPrintFieldSize3, 0.17453292519943295);
    EXPECT_EQ(reset.mPrintFieldName3.Length(), 0);

    // Only "Yes" is true; a size that is not a number reads 0; a non-finite one and an empty
    // name count as absent; a partial list leaves the other settings.
    TPreferences prefs = reset;
    prefs.mPrintFieldName2 = LStr255("Finder");
    ReadPreferences(prefs,
                    *ListOf({{LStr255(kPrefKeysA, 83), "yes"}, {LStr255(kPrefKeysA, 35), "Yes"},
                             {LStr255(kPrefKeysA, 86), "wide"}, {LStr255(kPrefKeysA, 87), "inf"},
                             {LStr255(kPrefKeysA, 89), "Naked eye"}, {LStr255(kPrefKeysA, 90), ""}}),
                    nullptr);
    EXPECT_FALSE(prefs.mPrintOnePanel);
    EXPECT_TRUE(prefs.mPrintKeepProportions);
    EXPECT_EQ(prefs.mPrintFieldSize1, 0.0);
    EXPECT_EQ(prefs.mPrintFieldSize2, reset.mPrintFieldSize2);
    EXPECT_EQ(Text(prefs.mPrintFieldName1), "Naked eye");
    EXPECT_EQ(Text(prefs.mPrintFieldName2), "Finder");
    EXPECT_TRUE(prefs.mPrintAllSky && prefs.mPrintLegend && prefs.mPrintOptionsFromFile);
    EXPECT_EQ(prefs.mPrintFieldSize3, reset.mPrintFieldSize3);
}

TEST_F(PreferencesTest, TheEightChecks)
{
    TPreferences prefs = ResetRecord();
    EXPECT_EQ(FindFailedPreferenceCheck(prefs), 0);
    prefs.mSoundChoice = 500;
    EXPECT_EQ(FindFailedPreferenceCheck(prefs), 0);
    prefs.mSoundChoice = 600;
    EXPECT_EQ(FindFailedPreferenceCheck(prefs), 7);
    prefs.mElasticity = 1000001;
    EXPECT_EQ(FindFailedPreferenceCheck(prefs), 1);
    prefs.mDefaultAltitude = -2e6;
    const TPreferences before = ResetRecord();
    RefuseFailedPreferenceChecks(prefs, before);
    EXPECT_EQ(FindFailedPreferenceCheck(prefs), 0);
    EXPECT_EQ(prefs.mSoundChoice, 1);
    EXPECT_EQ(prefs.mDefaultAltitude, 25.0);
}

TEST_F(PreferencesTest, TheHomeZoomSetterBroadcastsAndACopyHasNoListeners)
{
    class Counter : public LListener {
    public:
        void ListenToMessage(TMessage& message) override { count += message.GetMessage() == msg_HomeZoomOptionChanged; }
        int count = 0;
    } counter;
    TPreferences prefs;
    prefs.AddListener(&counter);
    prefs.SetHomeZoomOption(true);
    EXPECT_EQ(counter.count, 1);
    TPreferences copy = prefs;
    EXPECT_EQ(copy.CountListeners(), 0);
    copy.SetHomeZoomOption(false);
    EXPECT_EQ(counter.count, 1);
    EXPECT_TRUE(prefs.mHomeZoomOption);
}

TEST_F(PreferencesTest, APeersListGetsTheHomeViewDirectionWithItsPermissionKept)
{
    TPreferences prefs = ResetRecord();
    prefs.mDefaultAzimuth = 90.0;
    TValueList remote;
    remote.mAllowPlainWrites = false;
    TValueList list;
    prefs.Write(list);
    EXPECT_EQ(remote.GetCount(), 0);
    TPreferences::SetRemotePreferenceList(&remote);
    prefs.Write(list);
    TPreferences::SetRemotePreferenceList(nullptr);
    EXPECT_EQ(remote.GetCount(), 2);
    double azimuth = 0.0;
    EXPECT_TRUE(remote.GetDoubleRes(kPrefKeysA, 4, azimuth));
    EXPECT_EQ(azimuth, 90.0);
    EXPECT_FALSE(remote.mAllowPlainWrites);
}

TEST_F(PreferencesTest, TheLaunchCounterReadsFromItsList)
{
    TPreferences prefs;
    prefs.ReadLaunchState(nullptr);
    EXPECT_EQ(prefs.mLaunchCount, 0);
    TValueList list;
    prefs.mLaunchCount = 41;
    prefs.WriteLaunchState(list);
    TPreferences other;
    other.ReadLaunchState(&list);
    EXPECT_EQ(other.mLaunchCount, 41);
}

} // namespace
