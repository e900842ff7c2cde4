// The diagram's options against panel controls: filling them from the settings with the
// dependent panes enabled, each control's change going into the settings, the axis buttons, the
// dot-size slider's truncation, the copy request and a panel without some of the controls.

#include "stars/hr/THRDiagramOptions.h"
#include "stars/hr/THRDiagramPane.h"
#include "stars/hr/THRDiagramSettings.h"

#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

namespace {

using layer_test::FakeControl;
using layer_test::FakePanel;
using Kind = PanelControl::Kind;

class CountingScene : public LayerScene {
public:
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override { ++redraws; }
    int32_t GetFrameNumber() const override { return 1; }
    int16_t GetAutoLimitingMagnitude() override { return 600; }
    int redraws = 0;
};

// A pane id from its four characters.
int32_t Id(const char* code)
{
    return int32_t(uint32_t(uint8_t(code[0])) << 24 | uint32_t(uint8_t(code[1])) << 16 |
        uint32_t(uint8_t(code[2])) << 8 | uint8_t(code[3]));
}

constexpr const char* kSwitches[] = {"Abso", "Main", "Regi", "MagR", "Labl", "DimL", "Grid", "BMiV", "Spec", "Temp",
    "DCut", "Copy", "Expo"};

// The options with every control of the layout, on a scene with a diagram pane.
struct OptionsFixture {
    OptionsFixture()
    {
        auto made = std::make_unique<FakePanel>();
        panel = made.get();
        for (const char* id : kSwitches)
            panel->Add(Id(id), Kind::Control);
        panel->Add(int32_t(FourCC("Ldis")), Kind::Pane);
        panel->Add(int32_t(FourCC("Brig")), Kind::Slider);
        panel->Add(int32_t(FourCC("CutO")), Kind::Slider);
        options.SetPanel(std::move(made));
        pane.SetScene(&scene);
    }
    ~OptionsFixture() { GetHRDiagramSettings() = saved; }
    FakeControl& Control(const char* id) { return *panel->controls.at(Id(id)); }
    // What a user's change of the control sends.
    void Change(const char* id, int32_t value)
    {
        FakeControl& control = Control(id);
        control.value = value;
        control.Broadcast();
    }

    const THRDiagramSettings saved = GetHRDiagramSettings(); // the program's record, put back after
    CountingScene scene;
    THRDiagramPane pane{nullptr};
    THRDiagramOptions options{nullptr};
    FakePanel* panel = nullptr;
};

} // namespace

TEST(HRDiagramOptions, FillsTheControlsFromTheSettings)
{
    const struct {
        int32_t axis;
        const char* button;
    } axes[] = {{0, "BMiV"}, {1, "BMiV"}, {2, "Spec"}, {3, "Temp"}, {4, "BMiV"}};
    for (const auto& c : axes) {
        OptionsFixture f;
        THRDiagramSettings& settings = GetHRDiagramSettings();
        settings.horizontalAxis = c.axis;
        settings.absoluteMagnitudes = false;
        settings.showLabels = false;
        settings.showGrid = true;
        settings.dotSize = 512;
        f.options.SetScene(&f.scene);
        for (const char* button : {"BMiV", "Spec", "Temp"})
            EXPECT_EQ(f.Control(button).value, std::string(button) == c.button ? 1 : 0) << c.axis << button;
        EXPECT_EQ(f.Control("Abso").value, 0);
        EXPECT_EQ(f.Control("Grid").value, 1);
        EXPECT_DOUBLE_EQ(f.Control("Brig").real, 512.0);
        // Without absolute magnitudes there is no main sequence or region; without labels no lines.
        for (const char* dependent : {"Main", "Regi", "Ldis", "DimL", "Grid"})
            EXPECT_FALSE(f.Control(dependent).enabled) << dependent;
        EXPECT_TRUE(f.Control("MagR").enabled);
        // Filling is not taken for a change.
        EXPECT_EQ(f.scene.redraws, 0);
        EXPECT_EQ(settings.horizontalAxis, c.axis);
    }
}

TEST(HRDiagramOptions, EachControlChangesItsSetting)
{
    OptionsFixture f;
    f.options.SetScene(&f.scene);
    THRDiagramSettings& settings = GetHRDiagramSettings();

    // Absolute magnitudes off: the main sequence and the regions go grey and the scene collects anew.
    f.Change("Abso", 0);
    EXPECT_FALSE(settings.absoluteMagnitudes);
    EXPECT_FALSE(f.Control("Main").enabled);
    EXPECT_FALSE(f.Control("Regi").enabled);
    EXPECT_EQ(f.scene.redraws, 1);
    f.Change("Abso", 1);
    EXPECT_TRUE(f.Control("Main").enabled);

    const struct {
        const char* id;
        bool THRDiagramSettings::*field;
    } switches[] = {{"Main", &THRDiagramSettings::showMainSequence}, {"Regi", &THRDiagramSettings::showRegionLabels},
        {"MagR", &THRDiagramSettings::fitMagnitudeRange}, {"DimL", &THRDiagramSettings::dimLines},
        {"Grid", &THRDiagramSettings::showGrid}, {"Labl", &THRDiagramSettings::showLabels}};
    for (const auto& s : switches) {
        f.Change(s.id, 1);
        EXPECT_TRUE(settings.*s.field) << s.id;
        f.Change(s.id, 0);
        EXPECT_FALSE(settings.*s.field) << s.id;
    }
    // Labels off greys their lines' caption only; the two line switches keep their state.
    EXPECT_FALSE(f.Control("Ldis").enabled);
    EXPECT_TRUE(f.Control("DimL").enabled);
    EXPECT_EQ(f.scene.redraws, 2);

    // An axis button turned on takes the axis and turns the others off; one turned off does nothing.
    f.Change("Spec", 1);
    EXPECT_EQ(settings.horizontalAxis, 2);
    EXPECT_EQ(f.Control("Temp").value, 0);
    EXPECT_EQ(f.Control("BMiV").value, 0);
    f.Change("Temp", 0);
    EXPECT_EQ(settings.horizontalAxis, 2);
    f.Change("BMiV", 1);
    EXPECT_EQ(settings.horizontalAxis, 1);
    EXPECT_EQ(f.Control("Spec").value, 0);

    // The dot size is the slider's value truncated toward zero.
    for (const auto& [slider, stored] : {std::pair{450.9, 450}, {-3.7, -3}, {1200.0, 1200}}) {
        f.Control("Brig").real = slider;
        f.Control("Brig").Broadcast();
        EXPECT_EQ(settings.dotSize, stored) << slider;
    }

    // Copy asks the scene's diagram pane for the clipboard picture at its next drawing.
    EXPECT_FALSE(f.pane.IsCopyRequested());
    f.Change("Copy", 1);
    EXPECT_TRUE(f.pane.IsCopyRequested());
    // Without a star layer the distance cut changes nothing and redraws nothing.
    f.Change("DCut", 1);
    f.Control("CutO").Broadcast();
    EXPECT_EQ(f.scene.redraws, 2);
}

TEST(HRDiagramOptions, APanelWithoutSomeControlsAndASceneWithoutPane)
{
    const THRDiagramSettings saved = GetHRDiagramSettings();
    CountingScene scene;
    THRDiagramOptions options(nullptr);
    auto made = std::make_unique<FakePanel>();
    FakeControl& absolute = made->Add(int32_t(FourCC("Abso")), Kind::Control);
    FakeControl& copy = made->Add(int32_t(FourCC("Copy")), Kind::Control);
    options.SetPanel(std::move(made));
    options.SetScene(&scene);
    options.SetScene(&scene); // again: still one listener each
    absolute.value = 0;
    absolute.Broadcast();
    EXPECT_FALSE(GetHRDiagramSettings().absoluteMagnitudes);
    EXPECT_EQ(scene.redraws, 1);
    copy.Broadcast(); // no pane: nothing to ask
    GetHRDiagramSettings() = saved;
}
