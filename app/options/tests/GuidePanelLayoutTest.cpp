// The guides' panels 1118, 1119, 1120, 1121 and 1124 as the program builds them from their
// layouts, with its own check boxes, radio buttons, swatches and popups: each family finds its
// controls in its own sub-view, the panel shows the settings, and a click on a control changes
// the setting at once.
#include "guides/ecliptic/TEclipticOptions.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/galactic/TGalacticOptions.h"
#include "guides/local/TLocalOptions.h"
#include "guides/supergalactic/TExtragalacticOptions.h"

#include "framework/panes/LControl.h"
#include "layers/tests/LayerFakes.h"
#include "framework/panes/ViewResources.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "ui/ClassRegistration.h"
#include "ui/controls/ColourSwatchBase.h"
#include "ui/controls/TPaneControls.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

using Kind = PanelControl::Kind;

namespace {

constexpr int32_t kPlanePane = int32_t(FourCC("LVie"));

class GuidePanelLayout : public ::testing::TestWithParam<int16_t>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen());
        static const bool registered = [] {
            RegisterFrameworkClasses();
            RegisterUIClasses();
            return true;
        }();
        (void)registered;
        for (TGuideOptionsBase* options : Families())
            options->SetDefaults();
        panel = CreatePanesFromResource(GetParam(), &root, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(panel->GetSuperView(), &root);
        view = std::make_unique<TPaneControlView>(root);
        for (TGuideOptionsBase* options : Families())
            options->AttachToPanel(*view);
    }
    void TearDown() override
    {
        view.reset();
        root.DeleteAllSubPanes();
    }
    std::array<TGuideOptionsBase*, 5> Families() { return {&local, &equatorial, &ecliptic, &galactic, &supergalactic}; }
    // The family whose panel this is: the one whose panel layout the edition gives.
    TGuideOptionsBase& Own()
    {
        for (TGuideOptionsBase* options : Families())
            if (options->GetPanelID() == GetParam())
                return *options;
        ADD_FAILURE() << "no family has panel " << GetParam();
        return local;
    }
    // A family whose panel this is not.
    TGuideOptionsBase& Other() { return &Own() == &local ? static_cast<TGuideOptionsBase&>(equatorial) : local; }
    LPane& Pane(int32_t id)
    {
        LPane* pane = root.FindPaneByID(id);
        EXPECT_NE(pane, nullptr) << id;
        return *pane;
    }
    // A click on a control: its value changes and it broadcasts.
    void Click(int32_t id, int32_t value) { Pane(id).SetValue(value); }
    void Update()
    {
        for (TGuideOptionsBase* options : Families())
            options->UpdatePanel(*view);
    }

    layer_test::StProgramResources resources;
    TLocalOptions local;
    TEquatorialOptions equatorial;
    TEclipticOptions ecliptic;
    TGalacticOptions galactic;
    TExtragalacticOptions supergalactic;
    panetest::TestRootView root{440, 380};
    LPane* panel = nullptr;
    std::unique_ptr<TPaneControlView> view;
};

TEST_P(GuidePanelLayout, TheFamilysSubViewHoldsEveryControlOfItsKindAndShowsTheSettings)
{
    OptionsPanel* sub = view->FindSubview(Own().mPanelPageID);
    ASSERT_NE(sub, nullptr);
    for (TGuideOptionsBase* options : Families()) {
        if (options != &Own()) {
            EXPECT_EQ(view->FindSubview(options->mPanelPageID), nullptr) << "one family's panel";
        }
    }
    for (int32_t id = 20101; id <= 20119; ++id) {
        PanelControl* control = sub->FindPaneByID(id);
        ASSERT_NE(control, nullptr) << id;
        const bool swatch = id == 20104 || id == 20105 || id == 20108 || id == 20109 || id == 20116 || id == 20117;
        const Kind expected = swatch ? Kind::ColourSwatch : id == 20107 ? Kind::PopupButton : Kind::Control;
        EXPECT_EQ(control->GetKind(), expected) << id;
    }
    EXPECT_NE(sub->FindPaneByID(20152), nullptr);
    EXPECT_NE(sub->FindPaneByID(kPlanePane), nullptr);

    TGuideOptionsBase& own = Own();
    own.mGridSwitch.SetImmediately(true);
    own.mMeridianSwitch.SetImmediately(true);
    own.mGridDensity = 5;
    own.mThreeDTripod = true;
    Update();
    EXPECT_EQ(Pane(20120).GetValue(), own.mGridChoiceValue);
    EXPECT_EQ(Pane(20106).GetValue(), 1);
    EXPECT_EQ(Pane(20103).GetValue(), 1);
    EXPECT_EQ(Pane(20102).GetValue(), 0);
    EXPECT_EQ(Pane(20107).GetValue(), 3) << "style 5 is the coarse item";
    EXPECT_EQ(Pane(20111).GetValue(), 1);
    EXPECT_EQ(Pane(20112).GetValue(), 0) << "the tripod's radio group";
    EXPECT_EQ(Pane(20115).GetValue(), 1) << "axes and plane both on";
    EXPECT_FALSE(Pane(20152).IsEnabled()) << "the spatial guides are off";
    EXPECT_FALSE(Pane(kPlanePane).IsEnabled()) << "the tripod replaces plane and axes";
    RGBColor shown{};
    auto* swatch = dynamic_cast<TColourSwatchBase*>(&Pane(20108));
    ASSERT_NE(swatch, nullptr);
    swatch->GetSwatchColour(shown);
    EXPECT_EQ(shown.red, own.mGridColour.red);
    EXPECT_EQ(shown.green, own.mGridColour.green);
    EXPECT_TRUE(own.IsListening()) << "filling the panel leaves the options listening";
}

TEST_P(GuidePanelLayout, ClicksChangeTheSettingsAtOnce)
{
    TGuideOptionsBase& own = Own();
    TGuideOptionsBase& other = Other();
    other.mGridSwitch.SetImmediately(true);
    Update();

    // The selector names one family: its grid on at once, every other family's off.
    Click(20120, own.mGridChoiceValue);
    EXPECT_TRUE(own.mGridSwitch.GetState());
    EXPECT_EQ(own.mGridSwitch.GetLevel(), 1.0);
    EXPECT_FALSE(other.mGridSwitch.GetState());
    Click(20120, 1);
    EXPECT_FALSE(own.mGridSwitch.GetState()) << "\"None\" shows no grid";

    Click(20102, 1);
    EXPECT_TRUE(own.mEquatorSwitch.GetState());
    EXPECT_EQ(own.mEquatorSwitch.GetLevel(), 1.0);
    EXPECT_FALSE(other.mEquatorSwitch.GetState()) << "the other family hears only the selector";
    Click(20107, 1);
    EXPECT_EQ(own.mGridDensity, 3);

    Click(20110, 1);
    EXPECT_TRUE(own.mThreeDSwitch.GetState());
    EXPECT_TRUE(Pane(20152).IsEnabled());
    Click(20111, 1);
    EXPECT_TRUE(own.mThreeDTripod);
    EXPECT_FALSE(Pane(kPlanePane).IsEnabled());
    Click(20112, 1);
    EXPECT_FALSE(own.mThreeDTripod);
    EXPECT_TRUE(Pane(kPlanePane).IsEnabled());
    Click(20114, 1);
    EXPECT_FALSE(own.mThreeDAxes);
    EXPECT_TRUE(own.mThreeDPlane);
    EXPECT_EQ(Pane(20115).GetValue(), 0) << "one choice of three";

    auto* swatch = dynamic_cast<TColourSwatchBase*>(&Pane(20104));
    ASSERT_NE(swatch, nullptr);
    swatch->SetSwatchColour(RGBColor{1, 2, 3});
    EXPECT_EQ(own.mCircleColour.blue, 3);

    Click(20119, 0);
    EXPECT_FALSE(own.GetLabelsShown());
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, GuidePanelLayout,
                         ::testing::Values(int16_t(1118), int16_t(1119), int16_t(1120), int16_t(1121), int16_t(1124)));

} // namespace
