#include "skyview/situation/ExportFolder.h"
#include "skyview/situation/TSituationOptions.h"

#include "foundation/streams/LHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/options/UOptions.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;
using layer_test::FakeSituation;
using layer_test::StProgramResources;

namespace {

std::string Value(const TValueList& list, const char* key)
{
    LStr255 text;
    return list.GetString(LStr255(key), text) ? text.ToStdString() : std::string("(absent)");
}

// A private user folder with its export folder, for the time of a test.
class StExportFolder
{
public:
    StExportFolder()
    {
        mRoot = fs::temp_directory_path() /
                ("nc-export-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mRoot);
        fs::create_directories(mRoot);
        SetExportFolderPath((mRoot / "Exports").string());
        EXPECT_TRUE(EnsureExportFolder());
    }
    ~StExportFolder()
    {
        SetExportFolderPath(std::string());
        fs::remove_all(mRoot);
    }
    std::string Exports() const { return (mRoot / "Exports").string(); }
    std::string Root() const { return mRoot.string(); }

private:
    fs::path mRoot;
};

class SituationOptions : public ::testing::Test {
protected:
    StProgramResources resources;
    StExportFolder exports;
};

} // namespace

TEST_F(SituationOptions, ANewObjectWritesItsDefaults)
{
    ASSERT_TRUE(resources.IsOpen());
    TSituationOptions options;
    TValueList list;
    options.WriteValueList(list);
    EXPECT_EQ("10.0000000d", Value(list, "TimeFlowLimit"));
    EXPECT_EQ("Yes", Value(list, "SituationHeadUpDisplay"));
    EXPECT_EQ("Yes", Value(list, "SituationNearbyObjects"));
    EXPECT_EQ("3", Value(list, "SituationNearbyObjectLimit"));
    EXPECT_EQ("No", Value(list, "SituationShowFeet"));
    EXPECT_EQ(TSituationOptions::kClassID, options.GetClassID());
}

TEST_F(SituationOptions, TimeFlowLimitTexts)
{
    struct Written {
        double days;
        const char* text;
    };
    const Written written[] = {
        {10.0, "10.0000000d"}, {1.0, "24.0000000h"},   {0.5, "12.0000000h"},
        {2.0 / 1440, "2.0000000m"}, {1.0 / 1440, "60.0000000s"}, {731.0, "731.0000000d"},
        {800.0, "2.1917808y"}, {-3.0, "3.0000000d"},
    };
    for (const Written& w : written)
        EXPECT_EQ(w.text, TSituationOptions::FormatTimeFlowLimit(w.days)) << w.days;

    struct Read {
        const char* text;
        bool read;
        double days;
    };
    const Read reads[] = {
        {"36h", true, 1.5}, {"1.5y", true, 547.5}, {"2*", true, 1.9945391203703704},
        {"90", true, 9.0},  {"120m", true, 120.0 / 1440}, {"30s", true, 30.0 / 86400},
        {"h", false, 0.0},  {"", false, 0.0}, {"abch", false, 0.0}, {"3xh", false, 0.0},
    };
    for (const Read& r : reads) {
        double days = -1.0;
        EXPECT_EQ(r.read, TSituationOptions::ParseTimeFlowLimit(r.text, days)) << r.text;
        if (r.read) {
            EXPECT_NEAR(r.days, days, 1e-15) << r.text;
        }
    }
    double infinite = 0.0;
    EXPECT_TRUE(TSituationOptions::ParseTimeFlowLimit(
        TSituationOptions::FormatTimeFlowLimit(std::numeric_limits<double>::infinity()), infinite));
    EXPECT_TRUE(std::isinf(infinite));
}

namespace {
void ChangeEverything(TSituationOptions& options)
{
    TValueList change;
    change.SetCString("SituationShowFeet", "Yes");
    change.SetCString("SituationWhiteSky", "Yes");
    change.SetCString("SituationHeadUpDisplay", "No");
    change.SetCString("SituationNearbyObjects", "No");
    change.SetCString("SituationNearbyObjectLimit", "12");
    change.SetCString("TimeFlowLimitMode", "3");
    change.SetCString("TimeFlowLimit", "36h");
    change.SetCString("TimeFlowInterval", "5");
    change.SetCString("FixedWindowSize", "Yes");
    change.SetCString("ExportInterval", "30");
    change.SetCString("ExportImageLocation", "Yes");
    change.SetCString("ExportImageToFile", "Yes");
    change.SetCString("ExportImageFile", "0, 0, sky.jpg");
    change.SetCString("ExportImageToURL", "Yes");
    change.SetCString("ExportImageURL", "https://example.org/upload");
    change.SetCString("ExportAuxiliaryToFile", "Yes");
    change.SetCString("ExportAuxiliaryFile", "0, 0, sky.txt");
    change.SetCString("ExportAuxiliaryToURL", "Yes");
    change.SetCString("ExportAuxiliaryURL", "https://example.org/aux");
    options.ReadValueList(change);
    options.SetInvertedPicture(true);
}

void ExpectSame(const TSituationOptions& a, TSituationOptions& b, bool withInverted)
{
    EXPECT_EQ(const_cast<TSituationOptions&>(a).GetFeet().GetState(), b.GetFeet().GetState());
    EXPECT_EQ(a.IsWhiteSky(), b.IsWhiteSky());
    EXPECT_EQ(a.IsHeadUpDisplayOn(), b.IsHeadUpDisplayOn());
    EXPECT_EQ(a.IsNearbySearchOn(), b.IsNearbySearchOn());
    EXPECT_EQ(a.GetNearbyLimit(), b.GetNearbyLimit());
    EXPECT_EQ(a.GetTimeFlowLimitMode(), b.GetTimeFlowLimitMode());
    EXPECT_NEAR(a.GetTimeFlowLimit(), b.GetTimeFlowLimit(), 1e-9);
    EXPECT_NEAR(a.GetTimeFlowInterval(), b.GetTimeFlowInterval(), 1e-15);
    EXPECT_EQ(a.IsFixedWindowSize(), b.IsFixedWindowSize());
    EXPECT_EQ(a.GetExportInterval(), b.GetExportInterval());
    EXPECT_EQ(a.IsImageLocationFlag(), b.IsImageLocationFlag());
    EXPECT_EQ(a.IsImageToFile(), b.IsImageToFile());
    EXPECT_EQ(a.GetImageFile(), b.GetImageFile());
    EXPECT_EQ(a.IsImageToURL(), b.IsImageToURL());
    EXPECT_EQ(a.GetImageURL(), b.GetImageURL());
    EXPECT_EQ(a.IsAuxiliaryToFile(), b.IsAuxiliaryToFile());
    EXPECT_EQ(a.GetAuxiliaryFile(), b.GetAuxiliaryFile());
    EXPECT_EQ(a.IsAuxiliaryToURL(), b.IsAuxiliaryToURL());
    EXPECT_EQ(a.GetAuxiliaryURL(), b.GetAuxiliaryURL());
    if (withInverted) {
        EXPECT_EQ(a.IsInvertedPicture(), b.IsInvertedPicture());
    }
}
} // namespace

TEST_F(SituationOptions, AValueListRoundTripKeepsEverythingButTheInvertedPicture)
{
    TSituationOptions options;
    ChangeEverything(options);
    EXPECT_TRUE(options.GetFeet().GetState());
    EXPECT_EQ(1.0, options.GetFeet().GetLevel()) << "read at once, without a fade";
    EXPECT_EQ(exports.Exports() + "/sky.jpg", options.GetImageFile());
    TValueList list;
    options.WriteValueList(list);
    TSituationOptions copy;
    copy.ReadValueList(list);
    ExpectSame(options, copy, false);
    EXPECT_FALSE(copy.IsInvertedPicture());
}

TEST_F(SituationOptions, AStreamRoundTripKeepsEverythingAndAShortStreamRaises)
{
    TSituationOptions options;
    ChangeEverything(options);
    LHandleStream stream;
    options.WriteStream(stream, 33);
    stream.SetMarker(0, streamFrom_Start);
    ASSERT_EQ(int32_t(TSituationOptions::kClassID), stream.ReadSInt32());
    TSituationOptions copy(&stream);
    copy.ReadStream(stream, 33);
    EXPECT_TRUE(stream.AtEnd());
    ExpectSame(options, copy, true);

    LHandleStream shortStream;
    options.WriteStream(shortStream, 33);
    shortStream.SetLength(shortStream.GetLength() - 3);
    shortStream.SetMarker(4, streamFrom_Start);
    TSituationOptions untouched;
    EXPECT_ANY_THROW(untouched.ReadStream(shortStream, 33));
    EXPECT_FALSE(untouched.IsWhiteSky());
    EXPECT_EQ(10.0, untouched.GetExportInterval());
}

// What an old binary document holds, however extreme, saves to a list that reopens the same:
// an export interval of 3e306 s and a time-flow limit of 3e306 days keep every digit.
TEST_F(SituationOptions, ExtremeStreamValuesSaveToAListThatReopensTheSame)
{
    const struct {
        const char* limit;
        const char* interval;
        const char* exportInterval;
    } cases[] = {{"3e306d", "1e-300", "3e306"},
                 {"-2.5e300y", "7e+200", "1.0000000000000002"}};
    for (const auto& c : cases) {
        TValueList values;
        values.SetCString("TimeFlowLimit", c.limit);
        values.SetCString("TimeFlowInterval", c.interval);
        values.SetCString("ExportInterval", c.exportInterval);
        TSituationOptions options;
        options.ReadValueList(values);
        LHandleStream stream;
        options.WriteStream(stream, 33);
        stream.SetMarker(4, streamFrom_Start);
        TSituationOptions read(&stream);
        read.ReadStream(stream, 33);

        TValueList saved;
        read.WriteValueList(saved);
        TSituationOptions reopened;
        reopened.ReadValueList(saved);
        // Both travel in another unit (years, minutes): equal to the last bits of the product.
        EXPECT_DOUBLE_EQ(std::fabs(read.GetTimeFlowLimit()), reopened.GetTimeFlowLimit())
            << c.limit;
        EXPECT_DOUBLE_EQ(read.GetTimeFlowInterval(), reopened.GetTimeFlowInterval()) << c.interval;
        EXPECT_EQ(read.GetExportInterval(), reopened.GetExportInterval()) << c.exportInterval;
        EXPECT_LE(Value(saved, "TimeFlowLimit").size(), 40u) << c.limit;
    }
}

TEST_F(SituationOptions, NearbyLimitsAreClamped)
{
    struct Case {
        const char* text;
        int32_t limit;
    };
    for (const Case& c : {Case{"1000000000", 1000}, Case{"-5", 0}, Case{"40", 40}}) {
        TSituationOptions options;
        TValueList list;
        list.SetCString("SituationNearbyObjectLimit", c.text);
        options.ReadValueList(list);
        EXPECT_EQ(c.limit, options.GetNearbyLimit()) << c.text;
    }
}

TEST_F(SituationOptions, ExportSettingsFollowTheirOrigin)
{
    // A link inside the export folder that points out of it.
    const std::string outside = exports.Root() + "/outside.jpg";
    std::ofstream(outside).put('x');
    fs::create_symlink(outside, exports.Exports() + "/link.jpg");
    const std::string inside = exports.Exports() + "/inside.jpg";

    struct Case {
        ValueListOrigin origin;
        const char* key;
        std::string value;
        bool stored;
    };
    const Case cases[] = {
        {ValueListOrigin::File, "ExportImageFile", "0, 0, /etc/passwd", false},
        {ValueListOrigin::File, "ExportImageFile", "0, 0, ../x.jpg", false},
        {ValueListOrigin::File, "ExportImageFile", "0, 0, " + exports.Exports() + "/../x.jpg", false},
        {ValueListOrigin::File, "ExportImageFile", "0, 0, " + exports.Exports() + "/link.jpg", false},
        {ValueListOrigin::File, "ExportImageFile", "0, 0, sky.jpg", true},
        {ValueListOrigin::File, "ExportImageFile", "0, 0, " + inside, true},
        {ValueListOrigin::Local, "ExportAuxiliaryFile", "0, 0, " + inside, true},
        {ValueListOrigin::Local, "ExportAuxiliaryFile", "0, 0, /tmp/aux.txt", false},
        {ValueListOrigin::Remote, "ExportImageFile", "0, 0, sky.jpg", false},
        {ValueListOrigin::File, "ExportImageURL", "https://example.org/x", true},
        {ValueListOrigin::Remote, "ExportImageURL", "https://example.org/x", false},
        {ValueListOrigin::Remote, "ExportImageToURL", "Yes", false},
        {ValueListOrigin::Remote, "ExportImageToFile", "Yes", false},
        {ValueListOrigin::File, "ExportImageToFile", "Yes", true},
        {ValueListOrigin::File, "ExportInterval", "-10", false},
        {ValueListOrigin::File, "ExportInterval", "0", false},
        {ValueListOrigin::File, "ExportInterval", "0.5", false},
        {ValueListOrigin::File, "ExportInterval", "nan", false},
        {ValueListOrigin::File, "ExportInterval", "inf", false},
        {ValueListOrigin::File, "ExportInterval", "15", true},
        {ValueListOrigin::Local, "ExportInterval", "2", true},
        {ValueListOrigin::Remote, "ExportInterval", "20", false},
    };
    for (const Case& c : cases) {
        TSituationOptions options;
        TValueList before;
        options.WriteValueList(before);
        TValueList change;
        change.mOrigin = c.origin;
        change.SetCString(c.key, c.value.c_str());
        options.ReadValueList(change);
        TValueList after;
        options.WriteValueList(after);
        const bool changed = Value(before, c.key) != Value(after, c.key);
        EXPECT_EQ(c.stored, changed) << int(c.origin) << " " << c.key << " = " << c.value;
    }
    EXPECT_EQ("x", [&] { std::ifstream in(outside); std::string s; in >> s; return s; }())
        << "nothing was written through the link";
}

TEST_F(SituationOptions, ARemoteListLeavesEveryExportSettingAsItWas)
{
    TSituationOptions options;
    ChangeEverything(options);
    TValueList mine;
    options.WriteValueList(mine);
    TSituationOptions peer;
    TValueList theirs;
    peer.WriteValueList(theirs);
    theirs.mOrigin = ValueListOrigin::Remote;
    options.ReadValueList(theirs);
    for (const char* key : {"ExportInterval", "ExportImageToFile", "ExportImageFile", "ExportImageToURL",
                            "ExportImageURL", "ExportAuxiliaryToFile", "ExportAuxiliaryFile",
                            "ExportAuxiliaryToURL", "ExportAuxiliaryURL"}) {
        TValueList now;
        options.WriteValueList(now);
        EXPECT_EQ(Value(mine, key), Value(now, key)) << key;
    }
    EXPECT_FALSE(options.IsWhiteSky()) << "the view's own settings still follow the peer";
}

TEST_F(SituationOptions, ScratchFilesAreMadeLazilyKeptPrivateAndDeleted)
{
    std::string path;
    {
        TSituationOptions options;
        TSituationOptions other;
        path = options.GetImageScratchFile();
        ASSERT_FALSE(path.empty());
        EXPECT_TRUE(fs::exists(path));
        EXPECT_EQ(fs::perms::none, fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all));
        other.CopyFrom(nullptr, options);
        EXPECT_NE(path, other.GetImageScratchFile()) << "each object keeps its own";
        fs::remove(other.GetImageScratchFile());
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SituationOptions, UploadsGoOnlyToConfirmedSecureDestinations)
{
    const std::vector<std::string> confirmed = {"https://example.org/up", "http://127.0.0.1:8080/up",
                                                "http://example.org/up"};
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/up", true},  {"https://example.org/up2", false},
        {"http://127.0.0.1:8080/up", true}, {"http://example.org/up", false},
        {"ftp://example.org/up", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, IsUploadDestinationAllowed(c.url, confirmed)) << c.url;
}

namespace {
class ElevatedSituation : public FakeSituation, public TObserverElevationQuery
{
public:
    bool IsOnBodyWithinElevation(double metres) const override
    {
        return onBody && elevation <= metres;
    }
    bool onBody = true;
    double elevation = 0.0;
};
} // namespace

TEST_F(SituationOptions, TheFeetCommandTogglesAndBroadcastsOnce)
{
    SetSmoothTransitions(false);
    TSituationOptions options;
    ElevatedSituation situation;
    EXPECT_TRUE(options.ObeyCommand(&situation, cmd_ToggleFeet));
    EXPECT_TRUE(options.GetFeet().GetState());
    EXPECT_EQ(1, situation.changeBroadcasts);
    EXPECT_TRUE(options.ObeyCommand(nullptr, cmd_ToggleFeet));
    EXPECT_FALSE(options.GetFeet().GetState());
    EXPECT_EQ(1, situation.changeBroadcasts);
    EXPECT_FALSE(options.ObeyCommand(&situation, 4010));

    struct Case {
        bool preference;
        bool onBody;
        double elevation;
        bool enabled;
    };
    const Case cases[] = {
        {false, false, 1e9, true}, {true, true, 120000.0, true},
        {true, true, 120001.0, false}, {true, false, 0.0, false},
    };
    for (const Case& c : cases) {
        TSituationOptions::SetFeetOnlyNearGround(c.preference);
        situation.onBody = c.onBody;
        situation.elevation = c.elevation;
        bool enabled = !c.enabled, usesMark = false;
        uint16_t mark = 99;
        LStr255 name;
        options.FindCommandStatus(&situation, cmd_ToggleFeet, enabled, usesMark, mark, name);
        EXPECT_EQ(c.enabled, enabled) << c.elevation;
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(0, mark);
    }
    TSituationOptions::SetFeetOnlyNearGround(false);
    bool enabled = false, usesMark = true;
    uint16_t mark = 5;
    LStr255 name;
    options.FindCommandStatus(&situation, cmd_SituationOptions, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    options.FindCommandStatus(&situation, 1234, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

namespace {

using layer_test::FakeControl;
using layer_test::FakePanel;
using Kind = PanelControl::Kind;

// The panel of layout 1099 as the options see it.
struct SituationPanel {
    SituationPanel()
    {
        for (const char* id : {"si_w", "si_h", "sHUD", "Freq", "iLoc", "im_f", "i_fb", "i_fe", "im_u", "i_ue", "xm_f",
                               "x_fb", "x_fe", "xm_u", "x_ue", "si_f"})
            panel.Add(int32_t(FourCC4(id)), Kind::Control);
        panel.Add(20150, Kind::Control);
        panel.Add(20151, Kind::Control);
    }
    static uint32_t FourCC4(const char* id)
    {
        return uint32_t(uint8_t(id[0])) << 24 | uint32_t(uint8_t(id[1])) << 16 | uint32_t(uint8_t(id[2])) << 8 |
               uint8_t(id[3]);
    }
    FakeControl& operator[](const char* id) { return static_cast<FakeControl&>(*panel.FindPaneByID(int32_t(FourCC4(id)))); }
    FakeControl& operator[](int32_t id) { return static_cast<FakeControl&>(*panel.FindPaneByID(id)); }
    FakePanel panel;
};

} // namespace

TEST_F(SituationOptions, ThePanelIsFilledWithoutHearingItselfAndOnlyDisables)
{
    TSituationOptions options;
    ASSERT_TRUE(options.SetExportInterval(9.9));
    options.SetNearbyLimit(7);
    ASSERT_TRUE(options.SetImageFile("sky.jpg"));
    SituationPanel controls;
    controls["si_w"].value = 5;
    options.AttachToPanel(controls.panel);
    options.UpdatePanel(controls.panel);
    // No scene: the size reads 0 by 0; the interval is shown in whole seconds.
    EXPECT_EQ(controls["si_w"].value, 0);
    EXPECT_EQ(controls["si_h"].value, 0);
    EXPECT_EQ(controls["Freq"].value, 9);
    EXPECT_EQ(controls["i_fe"].text, "sky.jpg");
    EXPECT_FALSE(controls["i_fb"].enabled); // the image goes to no file
    EXPECT_FALSE(controls["i_ue"].enabled);
    EXPECT_EQ(controls[20151].value, 7);
    EXPECT_TRUE(controls[20151].enabled);
    // The limit field broadcast while it was filled (its text still empty): not heard.
    EXPECT_EQ(options.GetNearbyLimit(), 7);
}

TEST_F(SituationOptions, ThePanelsMessagesSetTheOptionsWithTheExportRulesKept)
{
    TSituationOptions options;
    SituationPanel controls;
    options.AttachToPanel(controls.panel);
    const auto send = [&options](int32_t id, int32_t value, PanelControl* from) {
        TMessage message(id, value, from);
        options.ListenToMessage(message);
    };
    send(int32_t(SituationPanel::FourCC4("sHUD")), 1, nullptr);
    EXPECT_TRUE(options.IsHeadUpDisplayOn());
    send(int32_t(SituationPanel::FourCC4("si_f")), 2, nullptr); // only 1 is on
    EXPECT_FALSE(options.IsFixedWindowSize());

    // An interval under a second is refused and the field shows the kept one again.
    send(int32_t(SituationPanel::FourCC4("Freq")), 30, &controls["Freq"]);
    EXPECT_EQ(options.GetExportInterval(), 30.0);
    send(int32_t(SituationPanel::FourCC4("Freq")), 0, &controls["Freq"]);
    EXPECT_EQ(options.GetExportInterval(), 30.0);
    EXPECT_EQ(controls["Freq"].value, 30);

    // Unticking the nearby search disables the limit at once; the limit keeps 0 .. 1000.
    send(20150, 0, &controls[20150]);
    EXPECT_FALSE(options.IsNearbySearchOn());
    EXPECT_FALSE(controls[20151].enabled);
    send(20150, 1, &controls[20150]);
    EXPECT_TRUE(controls[20151].enabled);
    controls[20151].text = "5000";
    send(20151, 0, &controls[20151]);
    EXPECT_EQ(options.GetNearbyLimit(), 1000);
    controls[20151].text = "12";
    send(20151, 0, &controls[20151]);
    EXPECT_EQ(options.GetNearbyLimit(), 12);

    // A file chosen outside the export folder keeps its name inside it.
    const std::string outside = (fs::path(exports.Root()) / "elsewhere.jpg").string();
    UOptions::Hooks hooks;
    hooks.askSaveFile = [&outside](const LStr255&, const LStr255&, const FSSpec&, FSSpec& out) {
        return NativePathNameToFSSpec(outside.c_str(), &out, true) == noErr;
    };
    UOptions::SetHooks(hooks);
    send(int32_t(SituationPanel::FourCC4("i_fb")), 0, &controls["i_fb"]);
    UOptions::SetHooks(UOptions::Hooks());
    EXPECT_EQ(options.GetImageFile(), (fs::path(exports.Exports()) / "elsewhere.jpg").string());
}
