// The constellation layouts as the program builds them: panels 1140 and 1141 give every pane
// the constellation options bind, with its kind, and the tool options dialog 3072 writes its
// switches and selection colour at once and puts back only its own values on Cancel.

#include "app/ClassRegistration.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LView.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstToolOptions.h"
#include "platform/powerplant/TMessage.h"
#include "prefs/TPreferences.h"
#include "ui/controls/ColourSwatchBase.h"
#include "ui/controls/TPaneControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Kind = PanelControl::Kind;

class ConstellationLayouts : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        windowtest::EnsureFramework();
        RegisterClasses();
    }
    void SetUp() override
    {
        ConstellationServices& services = GetConstellationServices();
        services.preferences = [this] { return &prefs; };
        services.sendDomeSettings = [this] { ++domeSends; };
        services.panelOf = [](LView& view) -> std::unique_ptr<OptionsPanel> {
            return std::make_unique<TPaneControlView>(view);
        };
    }
    void TearDown() override
    {
        for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
            delete window;
        windowtest::Drain();
        GetConstellationServices() = ConstellationServices{};
    }

    TPreferences prefs;
    int domeSends = 0;
};

void ExpectKinds(int16_t layout, const std::vector<std::pair<int32_t, Kind>>& panes)
{
    std::unique_ptr<LRegisteredObject> root(BuildObjectsFromResource(kViewResourceType, layout));
    auto* view = dynamic_cast<LView*>(root.get());
    ASSERT_NE(view, nullptr) << layout;
    TPaneControlView panel(*view);
    for (const auto& [paneID, kind] : panes) {
        PanelControl* control = panel.FindPaneByID(paneID);
        ASSERT_NE(control, nullptr) << layout << " pane " << paneID;
        EXPECT_EQ(control->GetKind(), kind) << layout << " pane " << paneID;
    }
}

TEST_F(ConstellationLayouts, ThePanelsHoldEveryPaneWithItsKind)
{
    ExpectKinds(1140, {{20000, Kind::Control},      {20001, Kind::PopupButton},  {20002, Kind::Control},
                       {20003, Kind::Control},      {20004, Kind::Slider},       {20005, Kind::ColourSwatch},
                       {20006, Kind::ColourSwatch}, {20007, Kind::ColourSwatch}, {20008, Kind::Control},
                       {20009, Kind::Control},      {20010, Kind::Control},      {20011, Kind::Control},
                       {20012, Kind::Control},      {20013, Kind::Control},      {20014, Kind::Pane},
                       {20015, Kind::PopupButton},  {20020, Kind::ColourSwatch}, {20021, Kind::PopupButton},
                       {20022, Kind::Pane},         {20023, Kind::Pane},         {20024, Kind::Slider},
                       {20060, Kind::Control},      {20064, Kind::ColourSwatch}, {20066, Kind::Pane}});
    ExpectKinds(1141, {{20008, Kind::Control}, {20009, Kind::Control}, {20010, Kind::Control},
                       {20011, Kind::Control}, {20012, Kind::Control}, {20022, Kind::Pane}});
}

TEST_F(ConstellationLayouts, TheToolDialogWritesAtOnceAndCancelPutsBackOnlyItsOwnValues)
{
    prefs.mSelectionColour = RGBColor{0x1111, 0x2222, 0x3333};
    TConstToolOptions* dialog = TConstToolOptions::Open();
    ASSERT_NE(dialog, nullptr);
    auto* swatch = dynamic_cast<TColourSwatchBase*>(dialog->FindPaneByID(TConstToolOptions::kColourSwatch));
    ASSERT_NE(swatch, nullptr);
    RGBColor shown{};
    swatch->GetSwatchColour(shown);
    EXPECT_EQ(shown.green, 0x2222); // the swatch shows the preference

    swatch->SetSwatchColour(RGBColor{1, 2, 3});
    EXPECT_EQ(prefs.mSelectionColour.blue, 3);
    EXPECT_EQ(domeSends, 0); // a colour goes nowhere else

    auto* boundary = dynamic_cast<LControl*>(dialog->FindPaneByID(TConstToolOptions::kBoundaryBox));
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->GetValue(), 0);
    boundary->SetValue(1);
    EXPECT_TRUE(prefs.mAutoIdentifyBoundary);
    EXPECT_EQ(domeSends, 1);

    prefs.mSoundOn = true; // changed elsewhere while the dialog is open
    TMessage cancel(TConstToolOptions::kCancelButton);
    dialog->ReceiveMessage(cancel);
    windowtest::Drain();
    EXPECT_FALSE(prefs.mAutoIdentifyBoundary);
    EXPECT_EQ(prefs.mSelectionColour.green, 0x2222);
    EXPECT_TRUE(prefs.mSoundOn);
    EXPECT_EQ(domeSends, 2); // the peers hear the switches as they were
}

} // namespace
