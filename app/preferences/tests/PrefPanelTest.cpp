// The preference panel over its layout of every control: the set-up shows the stored values and
// raises no change, each change becomes one change list that the program adopts at once (with the
// night-vision key of the record unless the box itself changed), and the rows' conversions.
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
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"
#include "ui/controls/LGAColorSwatchControl.h"
#include "ui/controls/TCircularSlider.h"
#include "ui/controls/TNeoSlider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int16_t A = kPrefKeysA;
constexpr int16_t B = kPrefKeysB;
constexpr int32_t C(const char (&id)[5]) { return int32_t(FourCC(id)); }
int32_t Id(const char* s)
{
    return int32_t(uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
                   uint8_t(s[3]));
}

class PrefPanelTest : public ::testing::Test {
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
            record.Write(list);
            list.SetBoolRes(B, 134, record.mOverlayText, false);
            list.SetColorRes(B, 135, record.mOverlayBackColour, false);
            list.SetColorRes(B, 136, record.mOverlayTextColour, false);
        };
        s.applyPreferences = [this](const TValueList& list, EPreferenceOrigin) {
            applied.push_back(std::make_unique<TValueList>(list));
        };
        s.redrawAllScenes = [this](bool now) { redraws.push_back(now); };
        s.doCommand = [this](int32_t command) { commands.push_back(command); };
    }
    void TearDown() override
    {
        delete dialog;
        gPreferenceDialog = nullptr;
        gDomePreferenceDialog = nullptr;
        GetPrefPanelServices() = PrefPanelServices();
        windowtest::Drain();
    }
    void Open(bool asThisMachine = true)
    {
        LWindow* window = LWindow::CreateFromResource(2094, nullptr);
        dialog = dynamic_cast<TPreferenceDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        if (asThisMachine)
            gPreferenceDialog = dialog;
        panel = dynamic_cast<TPrefPanel*>(dialog->FindPaneByID(C("PrfP")));
        ASSERT_NE(panel, nullptr);
    }
    // Sends the message a control of the panel sends, with the control (or null) as sender.
    void Send(int32_t code, int32_t value)
    {
        LPane* pane = panel->FindPaneByID(code);
        TMessage message(code, value, static_cast<void*>(pane)); // a control sends itself as its pane
        panel->ListenToMessage(message);
    }
    const TValueList& Last() const { return *applied.back(); }
    bool Bool(int16_t list, int16_t item) const
    {
        bool value = false;
        EXPECT_TRUE(Last().GetBoolRes(list, item, value)) << list << "/" << item;
        return value;
    }
    double Double(int16_t list, int16_t item) const
    {
        double value = -12345.0;
        EXPECT_TRUE(Last().GetDoubleRes(list, item, value)) << list << "/" << item;
        return value;
    }
    int32_t Long(int16_t list, int16_t item) const
    {
        int32_t value = -12345;
        EXPECT_TRUE(Last().GetLongRes(list, item, value)) << list << "/" << item;
        return value;
    }

    TPreferences record;
    std::vector<std::unique_ptr<TValueList>> applied;
    std::vector<bool> redraws;
    std::vector<int32_t> commands;
    TPreferenceDialog* dialog = nullptr;
    TPrefPanel* panel = nullptr;
};

TEST_F(PrefPanelTest, TheLayoutHoldsEveryControlInItsClass)
{
    Open();
    int count = 0;
    const prefpanel::Reaction* rows = prefpanel::Reactions(count);
    EXPECT_EQ(count, 112);
    for (int i = 0; i < count; ++i)
        EXPECT_NE(panel->FindPaneByID(rows[i].code), nullptr) << std::hex << rows[i].code;
    for (const char* id : {"MiMa", "Rang", "Blen", "StCo", "xFad", "AltD", "NviF", "sFis", "ElSt", "ZoSt"})
        EXPECT_NE(panel->Find<TNeoSlider>(Id(id)), nullptr) << id;
    EXPECT_NE(panel->Find<TCircularSlider>(C("Azim")), nullptr);
    EXPECT_NE(panel->Find<LGAColorSwatchControl>(C("BgCr")), nullptr);
    EXPECT_NE(panel->GetDemoPane(), nullptr);
}

TEST_F(PrefPanelTest, TheSetUpShowsTheStoredValuesAndRaisesNoChange)
{
    record.mNightVision = true;
    record.mDefaultAzimuth = 180.0;
    record.mOverlayBackColour = RGBColor{65535, 0, 0};
    record.mZoomStep = 0.12;
    record.mHomeZoomOption = true;
    Open();
    EXPECT_TRUE(applied.empty()) << "the set-up sends nothing";
    EXPECT_EQ(panel->Find<LControl>(C("Nvis"))->GetValue(), 1);
    EXPECT_EQ(panel->Find<LControl>(C("Zoom"))->GetValue(), 1);
    EXPECT_NEAR(panel->Find<TCircularSlider>(C("Azim"))->GetRealValue(), std::numbers::pi, 1e-12);
    EXPECT_NEAR(panel->Find<TNeoSlider>(C("ZoSt"))->GetRealValue(), 12.0, 1e-9);
    RGBColor colour;
    panel->Find<LGAColorSwatchControl>(C("BgCr"))->GetSwatchColour(colour);
    EXPECT_EQ(colour.red, 65535);
    EXPECT_EQ(colour.green, 0);
}

TEST_F(PrefPanelTest, EveryChangeCarriesTheRecordsNightVisionButItsOwn)
{
    Open();
    record.mNightVision = true;
    Send(C("Zoom"), 1);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(Bool(A, 40));
    EXPECT_TRUE(Bool(B, 112)) << "night vision stays as it was";
    Send(C("Nvis"), 0);
    EXPECT_FALSE(Bool(B, 112)) << "the box decides";
    Send(C("xxxx"), 1);
    EXPECT_EQ(Last().GetCount(), 1) << "an unknown control sends the night-vision key alone";
    EXPECT_TRUE(Bool(B, 112));
}

TEST_F(PrefPanelTest, BoxesStoreTheirRowsRule)
{
    Open();
    const struct {
        const char* id;
        int32_t value;
        int16_t list, item;
        bool stored;
    } cases[] = {
        {"Zoom", 1, A, 40, true}, {"Zoom", 2, A, 40, false}, {"AniP", 0, A, 71, true}, {"AniP", 2, A, 71, false},
        {"Dist", 2, A, 65, true}, {"Dist", 1, A, 65, false}, {"rotL", 1, B, 92, false}, {"rotL", 0, B, 92, true},
        {"PrPr", 1, A, 69, true}, {"PrCu", 1, A, 69, false}, {"FiPa", 1, A, 35, false},
        {"UsGL", 0, B, 167, false}, {"UsGL", 1, B, 167, true},
    };
    for (const auto& c : cases) {
        Send(Id(c.id), c.value);
        EXPECT_EQ(Bool(c.list, c.item), c.stored) << c.id << " " << c.value;
    }
    Send(20559, 1);
    EXPECT_TRUE(Bool(10105, 14));
    EXPECT_TRUE(Bool(10105, 15));
    EXPECT_TRUE(Bool(10105, 16));
}

TEST_F(PrefPanelTest, SlidersDialsAndFieldsConvertAsTheirRowsSay)
{
    Open();
    auto slider = [&](const char (&id)[5]) { return panel->Find<TNeoSlider>(C(id)); };
    slider("ZoSt")->SetRealValue(12.0, true);
    Send(C("ZoSt"), 0);
    EXPECT_NEAR(Double(A, 50), 0.12, 1e-12);
    slider("PlSt")->SetRealValue(2.9, true);
    Send(C("PlSt"), 0);
    EXPECT_EQ(Long(10122, 33), 2);
    for (const auto& [value, level] : std::vector<std::pair<double, int32_t>>{{0.75, 49153}, {0.5, 32769}, {1.0, 65538}}) {
        panel->Find<TNeoSlider>(20545)->SetRealValue(value, true);
        Send(20545, 0);
        EXPECT_EQ(Long(10105, 17), level) << value;
    }
    TNeoSlider* elasticity = slider("ElSt");
    const double m = elasticity->GetMaximum();
    elasticity->SetRealValue(m, true);
    Send(C("ElSt"), 0);
    EXPECT_NEAR(Double(A, 42), m / 100.0, 1e-12);
    EXPECT_NEAR(Double(A, 43), (m / 100.0) / (m / 100.0 + 1.0), 1e-12);
    slider("Blen")->SetUnclamped(true);
    slider("Blen")->SetRealValue(1.5, true);
    Send(C("Blen"), 0);
    EXPECT_EQ(Double(A, 75), 1.0);
    panel->Find<TCircularSlider>(C("Azim"))->SetRealValue(std::numbers::pi, true);
    Send(C("Azim"), 0);
    EXPECT_NEAR(Double(A, 4), 180.0, 1e-9);

    auto type = [&](const char (&id)[5], const char* text) {
        panel->Find<LEditText>(C(id))->SetText(LStr255(text));
        Send(C(id), 0);
    };
    for (const auto& [text, stored] : std::vector<std::pair<const char*, int32_t>>{{"0", 2}, {"1", 2}, {"-3", 2}, {"3", 3}}) {
        type("Undo", text);
        EXPECT_EQ(Long(A, 53), stored) << text;
    }
    // Counts of bodies to read are bounded when stored; the planet rows' capacity and the glide
    // factor too.
    const struct {
        const char* id;
        int16_t item;
    } counts[] = {{"maSa", 21}, {"maAs", 22}, {"maCo", 23}, {"maSm", 42}};
    for (const auto& [text, stored] : std::vector<std::pair<const char*, int32_t>>{
             {"600", 600}, {"-5", 0}, {"100000", 100000}, {"2000000000", 100000}})
        for (const auto& count : counts) {
            panel->Find<LEditText>(Id(count.id))->SetText(LStr255(text));
            Send(Id(count.id), 0);
            EXPECT_EQ(Long(10122, count.item), stored) << count.id << " " << text;
        }
    for (const auto& [value, stored] : std::vector<std::pair<double, int32_t>>{{499.75, 499}, {-0.5, 2}, {5e6, 1000000}}) {
        slider("PlSt")->SetUnclamped(true);
        slider("PlSt")->SetRealValue(value, true);
        Send(C("PlSt"), 0);
        EXPECT_EQ(Long(10122, 33), stored) << value;
    }
    slider("GoSp")->SetUnclamped(true);
    slider("GoSp")->SetRealValue(0.0, true);
    Send(C("GoSp"), 0);
    EXPECT_EQ(Double(A, 67), 0.01) << "a glide factor of 0 never ends a flight";
    type("moWi", "70000");
    int16_t width = 0;
    EXPECT_TRUE(Last().GetShortRes(B, 62, width));
    EXPECT_EQ(width, 32767) << "a movie size saturates instead of wrapping";
    type("SHst", "  dome.local");
    LStr255 host;
    EXPECT_TRUE(Last().GetStringRes(B, 73, host));
    EXPECT_EQ(host.ToStdString(), "  dome.local") << "stored as typed";
    type("SPrt", "");
    EXPECT_EQ(Long(B, 74), 0);
}

TEST_F(PrefPanelTest, DependentPanesAndRedrawsFollowTheirBoxes)
{
    Open();
    Send(C("PolY"), 0);
    EXPECT_FALSE(panel->FindPaneByID(C("FaSt"))->IsEnabled());
    EXPECT_EQ(redraws.back(), false);
    Send(C("Anim"), 1);
    EXPECT_TRUE(panel->FindPaneByID(C("AniD"))->GetEnabledState() != TriState::Off);
    Send(C("Movi"), 0);
    EXPECT_EQ(commands, (std::vector<int32_t>{6125}));
    // A star slider dragged redraws at once; set otherwise, the scenes are only marked.
    TNeoSlider* radii = panel->Find<TNeoSlider>(C("MiMa"));
    radii->SetLowerRealValue(0.5, true);
    radii->SetRealValue(8.0, true);
    Send(C("MiMa"), 0);
    EXPECT_EQ(redraws.back(), false);
    EXPECT_NEAR(Double(A, 72), 0.5, 1e-12);
    EXPECT_NEAR(Double(A, 73), 8.0, 1e-12);
    // The default stars move the sliders back.
    Send(C("DefR"), 0);
    EXPECT_NEAR(radii->GetLowerRealValue(), 0.1, 1e-12);
    EXPECT_NEAR(radii->GetRealValue(), 9.0, 1e-12);
    EXPECT_EQ(redraws.back(), true);
}

TEST_F(PrefPanelTest, OnlyThisMachinesDialogAdoptsAndTheDomeDialogSends)
{
    Open(false);
    Send(C("Zoom"), 1);
    EXPECT_TRUE(applied.empty()) << "a panel of no known dialog changes nothing";
    int sent = 0;
    GetPrefPanelServices().sendToDomePeers = [&](const TValueList&, const TValueList& changes) {
        bool value = false;
        EXPECT_TRUE(changes.GetBoolRes(A, 40, value));
        ++sent;
    };
    gDomePreferenceDialog = dialog;
    Send(C("Zoom"), 1);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(applied.empty()) << "the local preferences stay unchanged";
}

TEST_F(PrefPanelTest, TheSoundRoutineOpensOnlyTheChosenSound)
{
    Open();
    std::vector<std::string> opened;
    int closed = 0;
    GetPrefPanelServices().openSoundFile = [&](const LString& text) {
        opened.push_back(text.ToStdString());
        return false;
    };
    GetPrefPanelServices().closeSoundFile = [&] { ++closed; };
    record.mSoundChoice = 3;
    panel->ChooseSound(1);
    EXPECT_FALSE(record.mSoundOn);
    EXPECT_EQ(record.mSoundChoice, 1);
    EXPECT_EQ(closed, 1);
    panel->ChooseSound(2);
    EXPECT_FALSE(record.mSoundOn) << "a sound that does not open leaves the sound off";
    EXPECT_EQ(opened.size(), 1u);
}

} // namespace
