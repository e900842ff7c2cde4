// The preference panel's binding table over layouts of the program's own controls: each row
// shows its stored value and, for a key the working record lacks, its built-in default, with the
// row's conversion; a load makes no change; a pane of another class is skipped and not heard;
// and a change of each bound control makes the change list of its reaction.
#include "app/preferences/PrefPanelBindings.h"
#include "app/preferences/PrefPanelReactions.h"
#include "app/preferences/PrefPanelServices.h"
#include "app/preferences/TPrefPanel.h"
#include "app/preferences/TPreferenceDialog.h"

#include "app/ClassRegistration.h"
#include "app/TProgramWindows.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LEditText.h"
#include "framework/panes/LControl.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TNeoSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t A = 10070;
constexpr int16_t B = 10108;
constexpr int16_t kOrbits = 10105;
constexpr int16_t kPlanets = 10122;
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }

struct Stored {
    int16_t list, item;
    const char* text;
};

class PrefPanelBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        static const bool registered = [] {
            RegisterClasses();
            return true;
        }();
        (void)registered;
        PrefPanelServices& s = GetPrefPanelServices();
        s = PrefPanelServices();
        s.preferences = [this] { return &record; };
        s.writePreferences = [this](TValueList& list) {
            for (const Stored& entry : stored)
                list.SetStringRes(entry.list, entry.item, LStr255(entry.text), false);
        };
        s.applyPreferences = [this](const TValueList& list, EPreferenceOrigin) {
            applied.push_back(std::make_unique<TValueList>(list));
        };
    }
    void TearDown() override
    {
        Close();
        GetPrefPanelServices() = PrefPanelServices();
        windowtest::Drain();
    }
    void Open(int16_t layout = 2094)
    {
        Close();
        dialog = dynamic_cast<TPreferenceDialog*>(LWindow::CreateFromResource(layout, nullptr));
        ASSERT_NE(dialog, nullptr);
        gPreferenceDialog = dialog;
        panel = dynamic_cast<TPrefPanel*>(dialog->FindPaneByID(C("PrfP")));
        ASSERT_NE(panel, nullptr);
    }
    void Close()
    {
        delete dialog;
        dialog = nullptr;
        gPreferenceDialog = nullptr;
    }
    // What a pane shows: a slider its value, a field its text, any other control its value.
    std::string ShownBy(int32_t id) const
    {
        LPane* pane = panel->FindPaneByID(id);
        if (auto* slider = dynamic_cast<TNeoSlider*>(pane))
            return std::to_string(slider->GetRealValue());
        if (auto* field = dynamic_cast<LEditText*>(pane)) {
            LStr255 text;
            field->GetText(text);
            return text.ToStdString();
        }
        if (auto* control = dynamic_cast<LControl*>(pane))
            return std::to_string(control->GetValue());
        return "absent";
    }

    TPreferences record;
    std::vector<Stored> stored;
    std::vector<std::unique_ptr<TValueList>> applied;
    TPreferenceDialog* dialog = nullptr;
    TPrefPanel* panel = nullptr;
};

std::string Real(double value) { return std::to_string(value); }

// Row by row: the stored text, what the control shows for it, and what it shows for the built-in
// default.
const struct Case {
    int32_t pane;
    Stored stored;
    std::string shown;
    std::string byDefault;
} kCases[] = {
    {C("PanF"), {A, 48, "No"}, "0", "1"},
    {C("FulD"), {A, 32, "No"}, "0", "1"},
    {C("Live"), {A, 47, "Yes"}, "1", "0"},
    {C("Nadi"), {A, 44, "yes"}, "0", "0"}, // only "Yes" is true
    {0x504D, {kOrbits, 18, "No"}, "0", "1"},
    {C("Feet"), {B, 5, "Yes"}, "1", "0"},
    {C("Save"), {A, 45, " Yes"}, "0", "1"},
    {C("dSph"), {B, 87, "Yes"}, "1", "0"},
    {C("AnFi"), {B, 90, "Yes"}, "1", "0"},
    {C("sFis"), {B, 114, "0.7"}, Real(0.7), Real(0.5)},
    {C("AltF"), {B, 117, "1.5"}, Real(1.5), Real(0.2)},
    {C("rotL"), {B, 92, "Yes"}, "0", "1"}, // shown inverted
    {C("GCon"), {B, 34, "No"}, "0", "1"},
    {C("Info"), {A, 30, "No"}, "0", "1"},
    {C("Arro"), {A, 24, "No"}, "0", "1"},
    {C("Zoom"), {A, 40, "Yes"}, "1", "0"},
    {C("shwE"), {B, 164, "No"}, "0", "1"},
    {C("srcH"), {B, 166, "No"}, "0", "1"},
    {C("Moon"), {kPlanets, 20, "No"}, "0", "1"},
    {C("Halo"), {kPlanets, 32, "3"}, "3", "2"},
    {C("DeFo"), {A, 23, "1"}, "1", "2"},
    {C("RAFo"), {A, 22, "3"}, "3", "2"},
    {C("AlFo"), {A, 20, "1"}, "1", "2"},
    {C("AzFo"), {A, 21, "8"}, "8", "5"},
    {C("Dist"), {A, 65, "Yes"}, "2", "1"},
    {C("Real"), {A, 52, "5.9"}, "5", "5"},
    {C("Upda"), {B, 26, "No"}, "0", "1"},
    {C("Freq"), {B, 40, "30"}, "30", "7"},
    {C("AskI"), {B, 38, "No"}, "0", "1"},
    {C("SvUP"), {B, 149, "Yes"}, "1", "0"},
    {C("StID"), {B, 150, "alice"}, "alice", ""},
    {C("FrRa"), {B, 49, "30"}, Real(30.0), Real(60.0)},
    {20545, {kOrbits, 17, "32769"}, Real(32769.0 / 65538.0), Real(49152.0 / 65538.0)},
    {20560, {A, 36, "No"}, "0", "1"},
    {20559, {kOrbits, 15, "No"}, "0", "1"},
    {20525, {kOrbits, 15, "No"}, "0", "1"},
    {20526, {kOrbits, 16, "No"}, "0", "1"},
    {20527, {kOrbits, 14, "No"}, "0", "1"},
    {C("LoCo"), {B, 106, "Yes"}, "1", "0"},
    {C("LoCi"), {B, 107, "Yes"}, "1", "0"},
    {C("LoOo"), {B, 108, "Yes"}, "1", "0"},
    {C("LoOi"), {B, 109, "Yes"}, "1", "0"},
    {C("LoPo"), {B, 110, "Yes"}, "1", "0"},
    {C("LoPi"), {B, 111, "Yes"}, "1", "0"},
    {C("LoEo"), {B, 137, "Yes"}, "1", "0"},
    {C("ThrQ"), {B, 118, "Yes"}, "1", "0"},
    {C("maSa"), {kPlanets, 21, "700"}, "700", "600"},
    {C("maAs"), {kPlanets, 22, "0"}, "0", "600"},
    {C("maCo"), {kPlanets, 23, "100000"}, "100000", "600"},
    {C("maSm"), {kPlanets, 42, "5"}, "5", "20"},
    {C("ZoSt"), {A, 50, "0.2"}, Real(20.0), Real(12.0)},
    {C("PlSt"), {kPlanets, 33, "300"}, Real(300.0), Real(500.0)},
    {C("AnSp"), {A, 51, "5"}, Real(5.0), Real(0.0)},
    {C("PaSp"), {A, 49, "100"}, Real(100.0), Real(200.0)},
    {C("Anim"), {A, 66, "No"}, "0", "1"},
    {C("AniP"), {A, 71, "No"}, "1", "0"}, // shown inverted
    {C("EleP"), {A, 80, "Yes"}, "1", "0"},
    {C("AniI"), {B, 6, "No"}, "0", "1"},
    {C("GoSp"), {A, 67, "2"}, Real(2.0), Real(1.0)},
    {C("Snap"), {B, 7, "Yes"}, "1", "0"},
    {C("PolY"), {B, 160, "Yes"}, "1", "0"},
    {C("FaSt"), {B, 63, "Yes"}, "1", "0"},
    {C("PeCr"), {B, 105, "Yes"}, "1", "0"},
    {C("Shad"), {B, 156, "Yes"}, "1", "0"},
    {C("AISh"), {B, 165, "Yes"}, "1", "0"},
    {C("PrPr"), {A, 69, "No"}, "0", "1"},
    {C("PrCu"), {A, 69, "No"}, "1", "0"}, // the opposite of PrPr
    {C("FiPa"), {A, 35, "Yes"}, "0", "1"}, // shown inverted
    {C("Mrkr"), {B, 22, "Yes"}, "1", "0"},
    {C("BEdi"), {B, 21, "Yes"}, "1", "0"},
    {C("QTvr"), {B, 95, "3"}, "3", "2"},
    {C("QTvO"), {B, 96, "4"}, "4", "2"},
    {C("VRjp"), {B, 97, "No"}, "0", "1"},
    {C("moWi"), {B, 62, "640"}, "640", "400"},
    {C("moHe"), {B, 61, "480"}, "480", "240"},
    {C("OqtP"), {B, 67, "No"}, "0", "1"},
    {C("SHst"), {B, 73, "dome.local"}, "dome.local", ""},
    {C("SPrt"), {B, 74, "1234"}, "1234", "56895"},
    {C("OvrT"), {B, 134, "Yes"}, "1", "0"},
};

TEST_F(PrefPanelBindingTest, EveryRowShowsItsStoredValueOrItsDefaultAndTheLoadChangesNothing)
{
    for (const Case& c : kCases)
        stored.push_back(c.stored);
    Open();
    for (const Case& c : kCases)
        EXPECT_EQ(ShownBy(c.pane), c.shown) << std::hex << c.pane;
    EXPECT_TRUE(applied.empty()) << "the load sends nothing";
    // Each bound control is heard once it is filled; the dependent pane follows its switch.
    for (const Case& c : kCases) {
        auto* broadcaster = dynamic_cast<LBroadcaster*>(panel->FindPaneByID(c.pane));
        ASSERT_NE(broadcaster, nullptr) << std::hex << c.pane;
        EXPECT_TRUE(broadcaster->HasListener(panel)) << std::hex << c.pane;
    }
    EXPECT_EQ(panel->FindPaneByID(C("UpdD"))->GetEnabledState(), TriState::Off);
    EXPECT_NE(panel->FindPaneByID(C("sFis"))->GetEnabledState(), TriState::Off);

    stored.clear();
    Open();
    for (const Case& c : kCases)
        EXPECT_EQ(ShownBy(c.pane), c.byDefault) << std::hex << c.pane;
    EXPECT_TRUE(applied.empty());
    EXPECT_NE(panel->FindPaneByID(C("UpdD"))->GetEnabledState(), TriState::Off);
    EXPECT_EQ(panel->FindPaneByID(C("sFis"))->GetEnabledState(), TriState::Off) << "enabled only with the angular fisheye";
}

TEST_F(PrefPanelBindingTest, NumbersAreCutSaturatedOrReadAsTheDefault)
{
    const struct {
        int32_t pane;
        Stored stored;
        std::string shown;
    } cases[] = {
        {C("Real"), {A, 52, "-2.7"}, "-2"},         {C("Real"), {A, 52, "1e300"}, "2147483647"},
        {C("Real"), {A, 52, "-1e300"}, "-2147483648"}, {C("Real"), {A, 52, "nan"}, "5"},
        {C("Real"), {A, 52, "five"}, "5"},           {C("Freq"), {B, 40, "abc"}, "7"},
        {C("Halo"), {kPlanets, 32, ""}, "2"},        {20545, {kOrbits, 17, "49152"}, Real(0.74998)},
        {C("maSa"), {kPlanets, 21, "2000000"}, "100000"}, {C("maAs"), {kPlanets, 22, "-3"}, "0"},
        {C("maCo"), {kPlanets, 23, "many"}, "600"},   {C("moWi"), {B, 62, "70000"}, "32767"},
        {C("moHe"), {B, 61, "-70000"}, "-32768"},     {C("ZoSt"), {A, 50, "fast"}, Real(12.0)},
        {C("SPrt"), {B, 74, "port"}, "56895"},
    };
    for (const auto& c : cases) {
        stored = {c.stored};
        Open();
        if (c.pane == 20545) {
            EXPECT_NEAR(panel->Find<TNeoSlider>(20545)->GetRealValue(), 0.74998, 0.000005);
        } else {
            EXPECT_EQ(ShownBy(c.pane), c.shown) << c.stored.text;
        }
    }
    // A stored value beyond a slider's range is shown at its end and stays stored as it was.
    stored = {{B, 49, "500"}};
    Open();
    EXPECT_EQ(ShownBy(C("FrRa")), Real(120.0));
    EXPECT_TRUE(applied.empty());
    double kept = 0.0;
    ASSERT_TRUE(dialog->GetWorkingPreferences()->GetDoubleRes(B, 49, kept));
    EXPECT_EQ(kept, 500.0);
}

TEST_F(PrefPanelBindingTest, TheElevationSliderAndTheShaderBoxesFollowTheirRules)
{
    const struct {
        const char* factor;
        bool atMinimum;
    } factors[] = {{"1.0", false}, {"0.25", false}, {"-1", true}, {"0", true}};
    for (const auto& f : factors) {
        stored = {{A, 42, f.factor}};
        Open();
        auto* slider = panel->Find<TNeoSlider>(C("ElSt"));
        ASSERT_NE(slider, nullptr);
        const double m = slider->GetMaximum();
        if (f.atMinimum)
            EXPECT_EQ(slider->GetRealValue(), slider->GetMinimum()) << f.factor;
        else
            EXPECT_NEAR(slider->GetRealValue(), std::sqrt(100.0 * m * std::stod(f.factor)), 1e-9) << f.factor;
    }
    // Outside the edition with the all-sky layer its shading box is disabled and hidden, whatever
    // the shader switch says; it still shows its value and is heard.
    stored = {{B, 156, "Yes"}, {B, 165, "Yes"}};
    Open();
    LPane* shading = panel->FindPaneByID(C("AISh"));
    EXPECT_FALSE(shading->IsVisible());
    EXPECT_EQ(shading->GetEnabledState(), TriState::Off);
    EXPECT_EQ(ShownBy(C("AISh")), "1");
    EXPECT_TRUE(panel->Find<LControl>(C("AISh"))->HasListener(panel));
}

TEST_F(PrefPanelBindingTest, TheProgramsOwnSettingsAndThePasswordComeFromTheRecord)
{
    record.mPrefB102 = false;
    record.mText151 = LStr255("secret");
    record.mSoundChoice = 1;
    stored = {{B, 151, "from-a-file"}, {B, 102, "Yes"}};
    Open();
    EXPECT_EQ(ShownBy(C("SiPW")), "1") << "own widths while the record's flag is off";
    EXPECT_EQ(ShownBy(C("StPs")), "secret");
}

TEST_F(PrefPanelBindingTest, APaneOfAnotherClassIsSkippedAndNotHeard)
{
    stored = {{A, 48, "No"}, {A, 52, "9"}, {B, 49, "30"}};
    Open(2096);
    EXPECT_EQ(ShownBy(C("PanF")), "0");
    EXPECT_TRUE(panel->Find<LControl>(C("PanF"))->HasListener(panel));
    auto* real = panel->Find<LControl>(C("Real"));
    auto* rate = panel->Find<LControl>(C("FrRa"));
    ASSERT_NE(real, nullptr);
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(real->GetValue(), 0);
    EXPECT_FALSE(real->HasListener(panel));
    EXPECT_EQ(rate->GetValue(), 0);
    EXPECT_FALSE(rate->HasListener(panel));
    EXPECT_TRUE(applied.empty());
}

TEST_F(PrefPanelBindingTest, AChangeOfEveryBoundControlMakesItsReactionsChangeList)
{
    Open();
    int count = 0;
    const prefpanel::Binding* rows = prefpanel::Bindings(count);
    for (int i = 0; i < count; ++i) {
        const prefpanel::Binding& row = rows[i];
        if (row.list == 0 || row.show == prefpanel::Show::SoundChoice || row.show == prefpanel::Show::UniformWidth)
            continue;
        LPane* pane = panel->FindPaneByID(row.pane);
        ASSERT_NE(pane, nullptr) << std::hex << row.pane;
        ASSERT_NE(prefpanel::FindReaction(row.pane), nullptr) << std::hex << row.pane;
        applied.clear();
        if (auto* field = dynamic_cast<LEditText*>(pane))
            field->SetText(LStr255("12")); // an empty text is no value
        TMessage message(row.pane, 1, static_cast<void*>(pane));
        panel->ListenToMessage(message);
        // The sliders that act at once apply their value before the panel's change list.
        ASSERT_FALSE(applied.empty()) << std::hex << row.pane;
        LStr255 value;
        EXPECT_TRUE(applied.back()->GetStringRes(row.list, row.item, value)) << std::hex << row.pane;
    }
}

// What the record's listeners hear.
class MessageCounter : public LListener {
public:
    void ListenToMessage(TMessage& message) override
    {
        if (message.GetMessage() == 14000)
            ++homeZoom;
    }
    int homeZoom = 0;
};

TEST_F(PrefPanelBindingTest, TheHomeZoomSwitchTellsTheRecordsListenersOnEveryChange)
{
    MessageCounter counter;
    record.AddListener(&counter);
    Open();
    EXPECT_EQ(counter.homeZoom, 0) << "the load tells nobody";
    // The adoption is faked: the record takes the box's value by hand.
    GetPrefPanelServices().applyPreferences = [this](const TValueList& list, EPreferenceOrigin) {
        list.GetBoolRes(A, 40, record.mHomeZoomOption);
    };
    for (int32_t value : {1, 1, 0}) {
        TMessage message(C("Zoom"), value, static_cast<void*>(panel->FindPaneByID(C("Zoom"))));
        panel->ListenToMessage(message);
        EXPECT_EQ(record.mHomeZoomOption, value == 1);
    }
    EXPECT_EQ(counter.homeZoom, 3) << "also when the value stays";
    record.RemoveListener(&counter);
}

} // namespace
