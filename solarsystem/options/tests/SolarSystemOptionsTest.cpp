// The option sets of the solar system: defaults, their stream records inside option lists, their
// value-list forms, the planet options' commands and the small bodies' panel controls.

#include "solarsystem/ClassRegistration.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"

#include "foundation/streams/TFastHandleStream.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/OptionsPanel.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TOptionsList.h"
#include "layers/options/TSatelliteOptions.h"
#include "layers/tests/LayerFakes.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

std::string Text(const TValueList& values, const LStr255& key)
{
    LStr255 text;
    return values.GetString(key, text) ? text.ToStdString() : std::string("(absent)");
}

class SolarSystemOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        static const bool registered = [] {
            RegisterSolarSystemClasses();
            return true;
        }();
        (void)registered;
        SetSmoothTransitions(false);
    }
    StProgramResources resources;
};

// Every field of the planet settings changed from its default.
SPlanetOptionSettings ChangedPlanetSettings()
{
    SPlanetOptionSettings s;
    s.magnitudeBoost = -250;
    s.bodyMarkers = true;
    s.nameLabels = false;
    s.surfaceGuides = true;
    s.surfaceGuideLabels = true;
    s.primeMeridian = false;
    s.equator = false;
    s.poleMarkers = false;
    s.latLongGrid = false;
    s.otherBodyLabels = false;
    s.targets = true;
    s.pathMarks = false;
    s.pathTimeLabels = false;
    s.pathTimesInUT = true;
    s.pathReservedFlag = true;
    s.pathLines = false;
    s.pathMarkInterval = 3;
    s.horizonPathColour = {1, 2, 3};
    s.skyPathColour = {4, 5, 6};
    s.horizonPathDimColour = {7, 8, 9};
    s.skyPathDimColour = {10, 11, 12};
    s.unlimitedPaths = true;
    s.labelMagnitudeLimitOn = true;
    s.labelMagnitudeLimit = 6.5;
    s.darkSideBrightness = 0.25;
    s.darkSideHidden = true;
    s.dimMinorMoons = false;
    s.locationMarkers = false;
    s.homeLocationMarker = true;
    s.locationMarkerColour = {13, 14, 15};
    s.surfaceFeatureOutlines = false;
    s.surfaceFeatureOutlineColour = {16, 17, 18};
    return s;
}

// The options written alone into an option list, then read back into fresh defaults.
template <typename Options> std::unique_ptr<Options> ThroughOptionList(const Options& written, TFastHandleStream& stream)
{
    TOptionsList writer;
    writer.Append(const_cast<Options*>(&written));
    writer.WriteStream(stream, TOptionsList::kSnapshotVersion);
    auto read = std::make_unique<Options>();
    read->SetDefaults();
    TOptionsList reader;
    reader.Append(read.get());
    stream.SetMarker(0, streamFrom_Start);
    reader.ReadStream(stream, TOptionsList::kSnapshotVersion, nullptr);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    return read;
}

} // namespace

TEST_F(SolarSystemOptions, TheDefaultsOfEachSet)
{
    TPlanetOptions planets;
    MessageLog log;
    planets.AddListener(&log);
    planets.SetLabelsShown(true);
    planets.Settings().targets = true;
    planets.SetDefaults();
    EXPECT_EQ(SPlanetOptionSettings(), planets.Settings());
    EXPECT_TRUE(planets.IsOn());
    EXPECT_FALSE(planets.GetLabelsShown());
    EXPECT_EQ("Verdana", planets.GetFontFace().GetNameRef().ToStdString());
    EXPECT_EQ(14, planets.GetFontFace().GetSize());
    EXPECT_EQ(3, planets.GetFontFace().GetStyle());
    EXPECT_EQ((RGBColor{0xF0F0, 0x6464, 0x4848}), planets.GetLabelColour());
    EXPECT_EQ(3, log.Count(msg_OptionsChanged)); // the two of SetOn and the defaults' own
    EXPECT_EQ(1.0 / 31.0, planets.Settings().darkSideBrightness);
    EXPECT_EQ(10000, planets.GetHandlerID());

    TCometOptions comets;
    comets.SetLabelsShown(true);
    comets.SetDefaults();
    EXPECT_EQ(SCometSettings(), comets.Settings());
    EXPECT_FALSE(comets.GetLabelsShown());
    EXPECT_EQ((RGBColor{0xCCCC, 0xCCCC, 0xCCCC}), comets.GetLabelColour());
    EXPECT_EQ((RGBColor{0x3333, 0x3333, 0x3333}), comets.GetSecondLabelColour());
    EXPECT_EQ(10002, comets.GetHandlerID());

    TSatelliteOptions satellites;
    satellites.SetDefaults();
    EXPECT_EQ(19.0, satellites.Settings().labelMagnitudeLimit);
    EXPECT_TRUE(satellites.Settings().reservedSwitch);
    TAsteroidOptions asteroids;
    asteroids.SetDefaults();
    EXPECT_EQ(14.0, asteroids.Settings().labelMagnitudeLimit);
    TSpaceMissionOptions missions;
    missions.SetLabelsShown(true);
    missions.SetOn(false);
    missions.SetDefaults();
    EXPECT_TRUE(missions.IsOn());
    EXPECT_FALSE(missions.GetLabelsShown());
    EXPECT_EQ(SMissionSettings(), missions.Settings());
    EXPECT_EQ(1111, missions.GetPanelID());
    EXPECT_EQ((std::vector<int32_t>{10003, 10004, 10005}),
              (std::vector<int32_t>{satellites.GetHandlerID(), asteroids.GetHandlerID(), missions.GetHandlerID()}));
}

TEST_F(SolarSystemOptions, ThePlanetRecordHasItsSizeAndReadsBackInsideAnOptionList)
{
    TPlanetOptions written;
    written.Settings() = ChangedPlanetSettings();
    TFastHandleStream alone(1024);
    written.WriteStream(alone, TOptionsList::kSnapshotVersion);
    EXPECT_EQ(165, alone.GetLength()); // 158 + "Verdana"

    TFastHandleStream stream(1024);
    std::unique_ptr<TPlanetOptions> read = ThroughOptionList(written, stream);
    EXPECT_EQ(ChangedPlanetSettings(), read->Settings());
    stream.SetMarker(4, streamFrom_Start); // behind the list's count
    EXPECT_EQ(161, stream.ReadSInt32());

    // The planet settings' version byte (field 20) is read and passed over.
    TFastHandleStream other(1024);
    written.WriteStream(other, TOptionsList::kSnapshotVersion);
    const int32_t versionAt = int32_t(other.GetLength()) - TPlanetOptions::kPlanetPartBytes + 8;
    other.SetMarker(versionAt, streamFrom_Start);
    ASSERT_EQ(7, other.ReadSInt8());
    other.SetMarker(versionAt, streamFrom_Start);
    other.WriteSInt8(3);
    other.SetMarker(4, streamFrom_Start);
    TPlanetOptions fromThree;
    fromThree.SetDefaults();
    fromThree.ReadStream(other, TOptionsList::kSnapshotVersion);
    EXPECT_EQ(ChangedPlanetSettings(), fromThree.Settings());
}

TEST_F(SolarSystemOptions, ARecordCutShortRaisesTheStreamsErrorAndChangesNoPlanetSetting)
{
    TPlanetOptions written;
    written.Settings() = ChangedPlanetSettings();
    TFastHandleStream whole(1024);
    written.WriteStream(whole, TOptionsList::kSnapshotVersion);
    TFastHandleStream cut(1024);
    std::vector<char> bytes(size_t(whole.GetLength()));
    whole.SetMarker(0, streamFrom_Start);
    whole.ReadBlock(bytes.data(), int32_t(bytes.size()));
    cut.WriteBlock(bytes.data() + 4, int32_t(bytes.size()) - 4 - 10);
    cut.SetMarker(0, streamFrom_Start);
    TPlanetOptions read;
    EXPECT_ANY_THROW(read.ReadStream(cut, TOptionsList::kSnapshotVersion));
    EXPECT_EQ(SPlanetOptionSettings(), read.Settings());
}

TEST_F(SolarSystemOptions, TheSmallBodyRecordsReadBackInsideAnOptionListWithTheirIdentity)
{
    TFastHandleStream s1(1024), s2(1024), s3(1024), s4(1024);
    TCometOptions comets;
    comets.Settings() = {false, 1234, true, 9.5};
    EXPECT_EQ(comets.Settings(), ThroughOptionList(comets, s1)->Settings());

    TSatelliteOptions satellites;
    satellites.Settings() = {false, 77, true, 12.5, true};
    auto readSatellites = ThroughOptionList(satellites, s2);
    EXPECT_EQ(satellites.Settings(), readSatellites->Settings());
    EXPECT_EQ("Satellites", readSatellites->GetName().ToStdString());

    TAsteroidOptions asteroids;
    asteroids.Settings() = {-30, true, 16.25};
    EXPECT_EQ(asteroids.Settings(), ThroughOptionList(asteroids, s3)->Settings());

    TSpaceMissionOptions missions;
    missions.Settings() = {120, false, false};
    EXPECT_EQ(missions.Settings(), ThroughOptionList(missions, s4)->Settings());

    // A record read straight from a stream takes its class's name and number whatever it was.
    TFastHandleStream direct(1024);
    comets.WriteStream(direct, 33);
    direct.SetMarker(4, streamFrom_Start);
    TCometOptions fromStream(&direct);
    fromStream.SetNameAndNumber(1, LStr255("Other"));
    fromStream.ReadStream(direct, 33);
    EXPECT_EQ("Comets", fromStream.GetName().ToStdString());
    EXPECT_EQ(10002, fromStream.GetHandlerID());
}

TEST_F(SolarSystemOptions, ThePlanetValueListFormWritesEveryKeyAndReadsThemBack)
{
    TPlanetOptions written;
    TValueList labelPart;
    written.TLabelOptions::WriteValueList(labelPart);
    TValueList values;
    written.WriteValueList(values);
    std::vector<std::string> expected;
    for (int16_t item : {1, 2, 3, 4, 5, 6, 7, 8, 12, 19, 20, 31, 21, 22, 23, 24, 25, 26, 39, 27, 28, 35, 29, 32, 33,
                         34, 36, 37, 38, 40, 41})
        expected.push_back(written.MakeKey(10105, item).ToStdString());
    EXPECT_EQ(labelPart.GetCount() + int32_t(expected.size()), values.GetCount());
    for (const std::string& key : expected)
        EXPECT_NE("(absent)", Text(values, LStr255(key.c_str()))) << key;
    EXPECT_EQ("11.000000000000000000", Text(values, written.MakeKey(10105, 35)));
    EXPECT_EQ("0, 52428, 0", Text(values, written.MakeKey(10105, 23)));

    TPlanetOptions read;
    read.Settings() = ChangedPlanetSettings();
    read.Settings().pathReservedFlag = false; // the value list does not carry it
    read.ReadValueList(values);
    EXPECT_EQ(SPlanetOptionSettings(), read.Settings());

    MessageLog log;
    read.AddListener(&log);
    TValueList empty;
    read.ReadValueList(empty);
    EXPECT_EQ(SPlanetOptionSettings(), read.Settings());
    EXPECT_EQ(1, log.Count(msg_OptionsChanged));
}

TEST_F(SolarSystemOptions, TheOlderNightSideKeyCountsOnlyWithoutTheNewOne)
{
    struct Case {
        const char* older;
        const char* newer; // null: absent
        bool hidden;
    };
    for (const Case& c : {Case{"1", nullptr, true}, Case{"1", "No", false}, Case{"2", nullptr, false},
                          Case{"0", "Yes", true}}) {
        TPlanetOptions options;
        TValueList values;
        values.SetString(options.MakeKey(10105, 30), LStr255(c.older), false);
        if (c.newer != nullptr)
            values.SetString(options.MakeKey(10105, 33), LStr255(c.newer), false);
        options.ReadValueList(values);
        EXPECT_EQ(c.hidden, options.Settings().darkSideHidden) << c.older;
    }
}

TEST_F(SolarSystemOptions, TheSmallBodyValueListsRoundTripAndAPartialListChangesOnlyItsKey)
{
    TCometOptions comets;
    comets.Settings() = {false, 4321, true, 8.25};
    TValueList cometValues;
    comets.WriteValueList(cometValues);
    EXPECT_EQ("(absent)", Text(cometValues, comets.MakeKey(10099, 2)));
    TCometOptions cometsBack;
    cometsBack.ReadValueList(cometValues);
    EXPECT_EQ(comets.Settings(), cometsBack.Settings());

    TSatelliteOptions satellites;
    satellites.Settings() = {false, 55, true, 10.5, true};
    TValueList satelliteValues;
    satellites.WriteValueList(satelliteValues);
    TSatelliteOptions satellitesBack;
    satellitesBack.ReadValueList(satelliteValues);
    EXPECT_EQ(satellites.Settings(), satellitesBack.Settings());

    TSpaceMissionOptions missions;
    missions.Settings() = {-40, false, true};
    TValueList missionValues;
    missions.WriteValueList(missionValues);
    TSpaceMissionOptions missionsBack;
    missionsBack.ReadValueList(missionValues);
    EXPECT_EQ(missions.Settings(), missionsBack.Settings());

    TAsteroidOptions asteroids;
    TValueList only;
    only.SetString(asteroids.MakeKey(10098, 3), LStr255("12.5"), false);
    asteroids.ReadValueList(only);
    SAsteroidSettings expected;
    expected.labelMagnitudeLimit = 12.5;
    EXPECT_EQ(expected, asteroids.Settings());
}

TEST_F(SolarSystemOptions, ThePlanetCommandsOpenTheirPanels)
{
    static std::vector<int16_t> opened;
    opened.clear();
    SetOptionsPanelOpener([](LayerSituation*, TOptions*, int16_t panel) { opened.push_back(panel); });
    TPlanetOptions options;
    options.SetOn(false);
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options.FindCommandStatus(nullptr, 5107, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(options.ObeyCommand(nullptr, 5107));
    EXPECT_TRUE(options.ObeyCommand(nullptr, 5104));
    EXPECT_FALSE(options.ObeyCommand(nullptr, 4711));
    EXPECT_EQ((std::vector<int16_t>{1122, 1103}), opened);
    SetOptionsPanelOpener(nullptr);
}

TEST_F(SolarSystemOptions, TheLaunchFilterHidesSatellitesBeforeTheFirstLaunch)
{
    class DatedScene : public FakeScene {
    public:
        bool GetSituationJulianDate(double& out) const override
        {
            out = julianDate;
            return true;
        }
        double julianDate = 0.0;
    };
    DatedScene scene;
    TSatelliteOptions options;
    options.SetDefaults();
    options.SetScene(&scene);
    struct Case {
        bool filter;
        double julianDate;
        bool on;
    };
    for (const Case& c : {Case{true, 2436115.83333, true}, Case{true, 2436115.82639, false},
                          Case{false, 2436115.82639, true}, Case{true, 2460000.5, true}}) {
        options.Settings().launchFilter = c.filter;
        scene.julianDate = c.julianDate;
        EXPECT_EQ(c.on, options.IsOn()) << c.julianDate;
    }
    EXPECT_TRUE(options.GetEnabled().GetState()); // the switch itself stays on
    options.SetScene(nullptr);
}

TEST_F(SolarSystemOptions, SlidersStoreTruncatedValuesAndKeepTheSettingForOtherValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int32_t pane;
        double value;
    };
    auto send = [](TOptions& options, FakePanel& panel, int32_t pane, double value) {
        FakeControl& control = *static_cast<FakeControl*>(panel.FindPaneByID(pane));
        control.real = value;
        TMessage message(pane, 0, &control);
        options.ListenToMessage(message);
    };
    {
        TSatelliteOptions options;
        FakePanel panel;
        panel.Add(20701, PanelControl::Kind::Slider);
        for (auto [value, boost] : {std::pair{250.9, 250}, {-0.5, 0}, {1e9, 32767}, {nan, 32767}}) {
            send(options, panel, 20701, value);
            EXPECT_EQ(boost, options.Settings().brightnessBoost) << value;
        }
    }
    {
        TAsteroidOptions options;
        FakePanel panel;
        panel.Add(20610, PanelControl::Kind::Slider);
        send(options, panel, 20610, 99.99);
        EXPECT_EQ(99, options.Settings().brightnessBoost);
    }
    {
        TCometOptions options;
        FakePanel panel;
        panel.Add(20819, PanelControl::Kind::Slider);
        panel.Add(20821, PanelControl::Kind::Slider);
        for (auto [value, brightness] : {std::pair{1234.9, 1234}, {-0.5, 0}, {std::nan(""), 0}}) {
            send(options, panel, 20819, value);
            EXPECT_EQ(brightness, options.Settings().tailBrightness) << value;
        }
        send(options, panel, 20821, 9.75);
        send(options, panel, 20821, std::numeric_limits<double>::infinity());
        EXPECT_EQ(9.75, options.Settings().labelMagnitudeLimit);
    }
    {
        TSpaceMissionOptions options;
        FakeScene scene;
        options.SetScene(&scene);
        FakePanel panel;
        panel.Add(20851, PanelControl::Kind::Slider);
        for (auto [value, boost] : {std::pair{12.7, 12}, {-3.9, -3}}) {
            send(options, panel, 20851, value);
            EXPECT_EQ(boost, options.Settings().magnitudeBoost) << value;
        }
        FakePanel wrong;
        wrong.Add(20851, PanelControl::Kind::Control);
        send(options, wrong, 20851, 50.0);
        EXPECT_EQ(-3, options.Settings().magnitudeBoost);
        EXPECT_EQ(3, scene.redraws); // a redraw all the same
        options.SetScene(nullptr);
    }
}

TEST_F(SolarSystemOptions, TheMissionPanelFollowsTheFutureSwitchAndIsFilledWithoutFeedback)
{
    TSpaceMissionOptions options;
    options.SetDefaults();
    FakePanel panel;
    FakeControl& shown = panel.Add(20855, PanelControl::Kind::Control);
    FakeControl& dimmed = panel.Add(20856, PanelControl::Kind::Control);
    panel.Add(20851, PanelControl::Kind::Slider);
    options.AttachToPanel(panel);
    options.Settings().futureDimmed = false;
    options.UpdatePanel(panel); // the controls' own messages do not come back
    EXPECT_FALSE(options.Settings().futureDimmed);
    EXPECT_EQ(1, shown.value);
    EXPECT_EQ(0, dimmed.value);

    shown.value = 0;
    shown.Broadcast();
    EXPECT_FALSE(options.Settings().futureShown);
    EXPECT_FALSE(dimmed.enabled);
    EXPECT_EQ(0, dimmed.value);
    shown.value = 1;
    shown.Broadcast();
    EXPECT_TRUE(dimmed.enabled);
    EXPECT_FALSE(options.Settings().futureDimmed);
}

TEST_F(SolarSystemOptions, ACopyTakesTheOwnSettingsAtOnce)
{
    SetSmoothTransitions(true);
    FakeSituation situation;
    TCometOptions source, copy;
    source.SetDefaults();
    copy.SetDefaults();
    source.Settings() = {false, 100, true, 5.0};
    copy.CopyFrom(&situation, source);
    EXPECT_EQ(source.Settings(), copy.Settings());
    TPlanetOptions planetSource, planetCopy;
    planetSource.Settings() = ChangedPlanetSettings();
    planetCopy.CopyFrom(&situation, planetSource);
    EXPECT_EQ(ChangedPlanetSettings(), planetCopy.Settings());
    SetSmoothTransitions(false);
}
