// The planet options on their panel and in the options browser: what the panel shows for the
// settings, how each control's change is stored (truncated, cut to 16 bits, bounded), which
// panes follow their switches, and the group and check-box rows with their undoable changes.

#include "solarsystem/options/PlanetPanelHost.h"
#include "solarsystem/options/TPlanetOptionRows.h"
#include "solarsystem/options/TPlanetOptions.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "layers/tests/LayerFakes.h"
#include "render/planet/ToneTable.h"
#include "solarsystem/layer/PlanetHandlerSettingKeys.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace layer_test;
using Kind = PanelControl::Kind;

namespace {

bool SameColour(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// A panel holding every control of the layout with the kind the options expect.
void AddPlanetControls(FakePanel& panel)
{
    for (int32_t pane = 20510; pane <= 20570; ++pane)
        panel.Add(pane, Kind::Control);
    for (int32_t slider : {20546, 20547, 20548, 20549, 20562, 20565})
        panel.Add(slider, Kind::Slider);
    for (int32_t swatch : {20520, 20535, 20536, 20537, 20538, 20539, 20540, 20541, 20542, 20543, 20544, 20566,
                           20567, 20570})
        panel.Add(swatch, Kind::ColourSwatch);
    panel.Add(20524, Kind::PopupButton);
    panel.Add(20505, Kind::Pane);
    panel.Add(20500, Kind::Control);
    panel.AddSubview(20556).Add(20060, Kind::Control);
}

class PlanetPanel : public ::testing::Test {
public: // the cases of a table reach the fixture through a reference
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        ForgetReportedPlanetSettings();
        handler.InitDefaults();
        AddPlanetControls(panel);
        options.SetScene(&scene);
        GetPlanetPanelHost().getDisplaySwitch = [] { return sDisplaySwitch; };
        GetPlanetPanelHost().setDisplaySwitch = [](bool on) { sDisplaySwitch = on; };
        sDisplaySwitch = true;
    }
    void TearDown() override
    {
        options.SetScene(nullptr);
        GetPlanetPanelHost() = SPlanetPanelHost();
        ResetRenderingValues();
    }
    void Open()
    {
        options.AttachToPanel(panel);
        options.UpdatePanel(panel);
    }
    FakeControl& Control(int32_t pane) { return static_cast<FakeControl&>(*panel.FindPaneByID(pane)); }
    // What a user's change sends: a check box's or field's value, a slider's position.
    void Send(int32_t pane, int32_t value)
    {
        Control(pane).value = value;
        Control(pane).Broadcast();
    }
    void Slide(int32_t pane, double value)
    {
        Control(pane).real = value;
        Control(pane).Broadcast();
    }
    SPlanetOptionSettings& S() { return options.Settings(); }
    SPlanetHandlerSettings& H() { return handler.GetSettings(); }

    static inline bool sDisplaySwitch = true;
    StProgramResources resources;
    TPlanetLH handler;
    TPlanetOptions options;
    FakePanel panel;
    FakeScene scene;
};

} // namespace

TEST_F(PlanetPanel, TheDefaultsShowAsTheLayoutsFirstPicture)
{
    const SPlanetOptionSettings before = S();
    const SPlanetHandlerSettings handlerBefore = H();
    Open();
    EXPECT_EQ(before, S()) << "filling the controls came back as changes";
    EXPECT_EQ(0, scene.redraws);
    EXPECT_TRUE(options.IsListening());
    EXPECT_EQ(handlerBefore.glowMode, H().glowMode);

    struct Shown {
        int32_t pane;
        int32_t value;
    };
    for (const Shown& c : {Shown{20550, 1}, {20510, 0}, {20511, 1}, {20512, 0}, {20513, 1}, {20514, 1}, {20515, 1},
                           {20517, 0}, {20516, 1}, {20519, 0}, {20569, 1}, {20558, 1}, {20568, 0}, {20534, 10},
                           {20524, 2}, {20564, 1}, {20523, 1}, {20557, 1}, {20563, 1}, {20553, 1}, {20561, 1}})
        EXPECT_EQ(c.value, Control(c.pane).value) << c.pane;
    EXPECT_FALSE(Control(20505).enabled);
    EXPECT_TRUE(Control(20519).enabled);
    EXPECT_TRUE(Control(20520).enabled);
    EXPECT_TRUE(SameColour(RGBColor{0xFFFF, 0xFFFF, 0x0000}, Control(20520).colour));
    EXPECT_TRUE(Control(20570).enabled);
    EXPECT_TRUE(SameColour(RGBColor{0x0000, 0x0000, 0xFFFF}, Control(20570).colour));
    EXPECT_TRUE(Control(20547).enabled);
    EXPECT_DOUBLE_EQ(1.0 / 31.0, Control(20547).real);
    EXPECT_TRUE(Control(20549).enabled);
    EXPECT_DOUBLE_EQ(500.0, Control(20549).real);
    EXPECT_DOUBLE_EQ(11.0, Control(20562).real);
    EXPECT_DOUBLE_EQ(kDefaultSurfaceContrast, Control(20546).real);
    EXPECT_TRUE(SameColour(H().cometOrbitColour, Control(20537).colour));
    EXPECT_TRUE(SameColour(S().horizonPathDimColour, Control(20544).colour));
}

TEST_F(PlanetPanel, OneRadioButtonShowsTheLabelStyleAndBothFlagsOffBecomeNames)
{
    struct Case {
        bool names, markers;
        int32_t shown;
        bool namesAfter;
    };
    for (const Case& c : {Case{true, false, 20550, true}, {false, true, 20551, false}, {true, true, 20552, true},
                          {false, false, 20550, true}}) {
        FakePanel fresh;
        AddPlanetControls(fresh);
        S().nameLabels = c.names;
        S().bodyMarkers = c.markers;
        options.AttachToPanel(fresh);
        options.UpdatePanel(fresh);
        for (int32_t radio : {20550, 20551, 20552})
            EXPECT_EQ(radio == c.shown ? 1 : 0, static_cast<FakeControl*>(fresh.FindPaneByID(radio))->value)
                << radio << " for " << c.names << c.markers;
        EXPECT_EQ(c.namesAfter, S().nameLabels);
        EXPECT_EQ(c.markers, S().bodyMarkers);
    }
}

TEST_F(PlanetPanel, EachControlStoresItsSettingAsTheControlReportsIt)
{
    Open();
    struct Case {
        const char* what;
        std::function<void(PlanetPanel&)> change;
        std::function<bool(PlanetPanel&)> holds;
    };
    const Case cases[] = {
        {"path point limit truncated", [](PlanetPanel& t) { t.Slide(20549, 12.9); },
         [](PlanetPanel& t) { return t.H().pathLengthLimit == 12; }},
        {"magnitude boost truncated toward zero", [](PlanetPanel& t) { t.Slide(20548, -3.7); },
         [](PlanetPanel& t) { return t.S().magnitudeBoost == -3; }},
        {"magnitude boost keeps its low 16 bits", [](PlanetPanel& t) { t.Slide(20548, 70000.0); },
         [](PlanetPanel& t) { return t.S().magnitudeBoost == 4464; }},
        {"mark interval keeps its low 16 bits", [](PlanetPanel& t) { t.Send(20534, 70000); },
         [](PlanetPanel& t) { return t.S().pathMarkInterval == 4464; }},
        {"Moon enlargement only by 1", [](PlanetPanel& t) { t.Send(20523, 2); },
         [](PlanetPanel& t) { return !t.H().moonEnlargement; }},
        {"Moon enlargement on", [](PlanetPanel& t) { t.Send(20523, 0), t.Send(20523, 1); },
         [](PlanetPanel& t) { return t.H().moonEnlargement; }},
        {"glare mode", [](PlanetPanel& t) { t.Send(20524, 3); }, [](PlanetPanel& t) { return t.H().glowMode == 3; }},
        {"glare mode kept to its three modes", [](PlanetPanel& t) { t.Send(20524, 65536 + 7); },
         [](PlanetPanel& t) { return t.H().glowMode == 3; }},
        {"a slider value that is not finite changes nothing",
         [](PlanetPanel& t) { t.Slide(20562, std::numeric_limits<double>::quiet_NaN()); },
         [](PlanetPanel& t) { return t.S().labelMagnitudeLimit == 11.0; }},
        {"a huge slider value saturates", [](PlanetPanel& t) { t.Slide(20565, 1e30); },
         [](PlanetPanel& t) { return t.H().surfaceImageLevelLimit == std::numeric_limits<int32_t>::max(); }},
        {"the path limit stays at least one point", [](PlanetPanel& t) { t.Slide(20549, -5.0); },
         [](PlanetPanel& t) { return t.H().pathLengthLimit == 1; }},
        {"label limit", [](PlanetPanel& t) { t.Slide(20562, 6.5); },
         [](PlanetPanel& t) { return t.S().labelMagnitudeLimit == 6.5; }},
        {"dark-side brightness", [](PlanetPanel& t) { t.Slide(20547, 0.125); },
         [](PlanetPanel& t) { return t.S().darkSideBrightness == 0.125; }},
        {"surface contrast through the tone table", [](PlanetPanel& t) { t.Slide(20546, 0.7); },
         [](PlanetPanel&) { return GetToneStrength() == 0.7; }},
        {"labels on top", [](PlanetPanel& t) { t.Send(20555, 1); }, [](PlanetPanel& t) { return t.H().labelsOnTop; }},
        {"lens flare", [](PlanetPanel& t) { t.Send(20564, 0); }, [](PlanetPanel& t) { return !t.H().lensFlare; }},
        {"the display switch", [](PlanetPanel& t) { t.Send(20563, 0); }, [](PlanetPanel&) { return !sDisplaySwitch; }},
        {"a detail switch", [](PlanetPanel& t) { t.Send(20512, 5); },
         [](PlanetPanel& t) { return t.S().surfaceGuideLabels; }},
        {"the fifth path switch", [](PlanetPanel& t) { t.Send(20533, 1); },
         [](PlanetPanel& t) { return t.S().pathReservedFlag; }},
        {"names off, markers on", [](PlanetPanel& t) { t.Send(20551, 1); },
         [](PlanetPanel& t) { return !t.S().nameLabels && t.S().bodyMarkers; }},
        {"a radio button turning off changes nothing", [](PlanetPanel& t) { t.Send(20552, 0); },
         [](PlanetPanel& t) { return t.S().nameLabels && !t.S().bodyMarkers; }},
        {"a swatch's colour", [](PlanetPanel& t) { t.Control(20541).colour = {1, 2, 3}, t.Control(20541).Broadcast(); },
         [](PlanetPanel& t) { return SameColour(RGBColor{1, 2, 3}, t.S().skyPathColour); }},
        {"an orbit colour of the handler",
         [](PlanetPanel& t) { t.Control(20566).colour = {4, 5, 6}, t.Control(20566).Broadcast(); },
         [](PlanetPanel& t) { return SameColour(RGBColor{4, 5, 6}, t.H().missionOrbitColour); }},
    };
    for (const Case& c : cases) {
        options.SetDefaults();
        handler.InitDefaults();
        ResetRenderingValues();
        sDisplaySwitch = true;
        const int redraws = scene.redraws;
        c.change(*this);
        EXPECT_TRUE(c.holds(*this)) << c.what;
        EXPECT_GT(scene.redraws, redraws) << c.what << ": the options' scene is not redrawn";
    }
}

TEST_F(PlanetPanel, AMessageFromAControlOfAnotherKindStoresNothing)
{
    FakePanel wrong;
    wrong.Add(20562, Kind::Control);
    wrong.Add(20541, Kind::Control);
    options.AttachToPanel(wrong);
    auto& slider = static_cast<FakeControl&>(*wrong.FindPaneByID(20562));
    slider.real = 3.0;
    slider.value = 3;
    // The options do not listen to controls of another kind; a message sent all the same from
    // one that is no slider or swatch stores nothing.
    TMessage asSlider(20562, 3, static_cast<PanelControl*>(&slider));
    options.ListenToMessage(asSlider);
    auto& swatch = static_cast<FakeControl&>(*wrong.FindPaneByID(20541));
    swatch.colour = {9, 9, 9};
    TMessage asSwatch(20541, 0, static_cast<PanelControl*>(&swatch));
    options.ListenToMessage(asSwatch);
    EXPECT_EQ(11.0, S().labelMagnitudeLimit);
    EXPECT_TRUE(SameColour(SPlanetOptionSettings().skyPathColour, S().skyPathColour));
}

TEST_F(PlanetPanel, DependentPanesFollowTheirSwitchesInTheSendersWindow)
{
    Open();
    Send(20558, 0);
    EXPECT_TRUE(S().darkSideHidden);
    EXPECT_FALSE(Control(20547).enabled);
    Send(20558, 1);
    EXPECT_FALSE(S().darkSideHidden);
    EXPECT_TRUE(Control(20547).enabled);

    Control(20549).real = 321.0;
    Send(20568, 1);
    EXPECT_TRUE(S().unlimitedPaths);
    EXPECT_FALSE(Control(20549).enabled);
    EXPECT_DOUBLE_EQ(321.0, Control(20549).real) << "the slider keeps showing the limit";

    Send(20510, 1);
    EXPECT_TRUE(Control(20505).enabled);
    Send(20569, 0);
    EXPECT_FALSE(Control(20570).enabled);
    Send(20516, 0);
    EXPECT_FALSE(Control(20519).enabled);
    EXPECT_FALSE(Control(20520).enabled);

    // Without 20519 the marker colour is left alone, and the reverse.
    for (int32_t missing : {20519, 20520}) {
        FakePanel partial;
        AddPlanetControls(partial);
        partial.controls.erase(missing);
        options.AttachToPanel(partial);
        options.UpdatePanel(partial);
        const int32_t other = missing == 20519 ? 20520 : 20519;
        auto& kept = static_cast<FakeControl&>(*partial.FindPaneByID(other));
        kept.enabled = true;
        auto& markers = static_cast<FakeControl&>(*partial.FindPaneByID(20516));
        markers.value = 0;
        markers.Broadcast();
        EXPECT_TRUE(kept.enabled) << other;
    }
}

TEST_F(PlanetPanel, TheLayerSwitchGoesToTheBaseAndUnknownIdsChangeNothing)
{
    Open();
    Send(20500, 0);
    EXPECT_FALSE(options.GetEnabled().GetState());
    const SPlanetOptionSettings before = S();
    for (int32_t unlisted : {20518, 20521, 20545, 20559, 20560}) {
        TMessage message(unlisted, 1, nullptr);
        options.ListenToMessage(message);
    }
    EXPECT_EQ(before, S());
}

// ---- The rows of the options browser ----

namespace {

class Edition : public TProduct {
public:
    explicit Edition(bool advanced) : TProduct(false), mAdvanced(advanced) {}
    int16_t GetStringListID() const override { return DefaultEditionStringList(); }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 1067;
        return false;
    }
    char GetEditionLetter() const override { return 'a'; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 1.0; }
    bool HasAdvancedFeatures() const override { return mAdvanced; }

private:
    bool mAdvanced;
};

class RowBrowser : public OptionsBrowser {
public:
    LListener* AddOptionRow(int32_t, LayerSituation*, TOptions*, int32_t, void*) override
    {
        ++optionRows;
        return nullptr;
    }
    void AddSettingRow(std::unique_ptr<OptionSettingRow> row, void*) override { rows.push_back(std::move(row)); }
    std::string Label(std::size_t i) const
    {
        LStr255 label;
        rows.at(i)->GetLabel(label);
        return label.ToStdString();
    }
    std::vector<std::unique_ptr<OptionSettingRow>> rows;
    int optionRows = 0;
};

class PlanetRows : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    RowBrowser Rows(int32_t groupID)
    {
        RowBrowser browser;
        options.AddBrowserRows(&situation, browser, groupID, nullptr);
        return browser;
    }
    StProgramResources resources;
    TPlanetOptions options;
    FakeSituation situation;
};

} // namespace

TEST_F(PlanetRows, TheGroupAndItsFiveRowsComeFromSeparateRequests)
{
    EXPECT_EQ(1u, Rows(TPlanetOptions::kOptionsGroup).rows.size());
    EXPECT_EQ(5u, Rows(TPlanetOptions::kSwitchRowsGroup).rows.size());
    for (int32_t other : {500, 1000, 7000}) {
        RowBrowser none = Rows(other);
        EXPECT_TRUE(none.rows.empty()) << other;
        EXPECT_EQ(0, none.optionRows) << other;
    }

    RowBrowser group = Rows(TPlanetOptions::kOptionsGroup);
    OptionSettingRow& row = *group.rows[0];
    EXPECT_EQ(TPlanetGroup::kSortRank, row.GetSortRank());
    EXPECT_EQ(TPlanetOptions::kSwitchRowsGroup, row.GetChildBranch());
    EXPECT_TRUE(row.HasSettingsPanel());
    EXPECT_EQ(1103, row.GetSettingsPanelID());
    EXPECT_TRUE(row.HasLabelsCheck());
    EXPECT_TRUE(row.HasBrightness());
    EXPECT_EQ(&options, row.GetBoundOptions());
    for (bool advanced : {false, true}) {
        Edition edition(advanced);
        EXPECT_EQ(advanced, row.IsContainer());
    }
}

TEST_F(PlanetRows, TheRowsReadTheirSettingsAndStoreAChangeAsOneUndoableStep)
{
    RowBrowser browser = Rows(TPlanetOptions::kSwitchRowsGroup);
    struct Row {
        const char* label;
        bool checkedByDefault;
        int16_t keyItem;
        bool stored; // under the key when the row is checked
    };
    const Row expected[] = {{"Targets", false, 12, true},
                            {"Dark Side", true, 33, false},
                            {"Surface Guides", false, 3, true},
                            {"Location Markers", true, 36, true},
                            {"Surface Feature Outlines", true, 40, true}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Row& r = expected[i];
        OptionSettingRow& row = *browser.rows[i];
        EXPECT_EQ(r.label, browser.Label(i));
        EXPECT_EQ(TPlanetSwitchRow::kSortRank, row.GetSortRank());
        EXPECT_FALSE(row.IsContainer());
        EXPECT_FALSE(row.HasLabelsCheck());
        EXPECT_FALSE(row.HasSettingsPanel());
        EXPECT_EQ(r.checkedByDefault, row.GetCheck()) << r.label;

        const SPlanetOptionSettings before = options.Settings();
        const int applications = situation.applications;
        row.SetCheck(true);
        EXPECT_EQ(before, options.Settings()) << r.label << ": the row wrote the options itself";
        EXPECT_EQ(applications + 1, situation.applications);
        EXPECT_EQ(73, situation.undoItem);
        EXPECT_EQ("Undo Solar System Settings", situation.undo);
        EXPECT_EQ("Redo Solar System Settings", situation.redo);
        const LStr255 key = options.MakeKey(TPlanetOptions::kKeyList, r.keyItem);
        EXPECT_EQ(r.stored ? "Yes" : "No", situation.AppliedText(key)) << r.label;
        EXPECT_EQ(1, situation.applied->GetCount()) << r.label;

        // The situation applies the list to the options; the row then reads the new state.
        options.ReadValueList(*situation.applied);
        EXPECT_TRUE(row.GetCheck()) << r.label;
        row.SetCheck(false);
        options.ReadValueList(*situation.applied);
        EXPECT_FALSE(row.GetCheck()) << r.label;
        options.SetDefaults();
    }

    options.Settings().darkSideHidden = true;
    EXPECT_FALSE(browser.rows[1]->GetCheck());
}
