// The tool bar's read-outs: the strip pane's text and looks, the gaze read-out's systems and
// menu, the field-of-view texts and the location read-out's text, layout and situation.
#include "timeloc/readouts/TFOVDisplay.h"
#include "timeloc/readouts/TGazeDirectionDisplay.h"
#include "timeloc/readouts/TLCDDisplay.h"
#include "timeloc/readouts/TLocationDisplay.h"

#include "framework/menus/tests/MenuRows.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/location/TLocation.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace nav_test;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

using menutest::Row;

std::vector<Row> Rows(LMenu& menu) { return menutest::MenuRows(menu); }

std::string Text(const LPane& pane)
{
    LStr255 text;
    pane.GetText(text);
    return text.ToStdString();
}

// The pane record of a read-out, then its own bytes.
template <class T> T* Make(LView* superView, const char* id, std::vector<uint8_t> extra)
{
    panetest::StreamWriter w;
    w.PaneRecord(int32_t(panetest::StreamWriter::Code(id)), 160, 22, 0, 0);
    for (uint8_t byte : extra)
        w.Put8(byte);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LView* before = LView::GetDefaultView();
    LView::SetDefaultView(superView);
    auto* pane = new T(&stream);
    LView::SetDefaultView(before);
    pane->CompleteCreation();
    return pane;
}

class ReadoutsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 400, 200);
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
};

TEST_F(ReadoutsTest, TheStripStoresOnlyAChangedTextAndPicksItsImagesAndTextArea)
{
    auto* strip = Make<TLCDDisplay>(sky->window, "lcdd", {1});
    EXPECT_TRUE(strip->HasMenu());
    strip->SetText(LStr255("Mars"));
    EXPECT_EQ(Text(*strip), "Mars");
    strip->SetText(LStr255("mars"));
    EXPECT_EQ(Text(*strip), "mars") << "letter case counts";
    std::string longText(300, 'x');
    LStr255 cut(longText.c_str());
    strip->SetText(cut);
    EXPECT_EQ(Text(*strip).size(), 255u);

    struct Case {
        bool menu, night, alternate;
        int16_t image;
    };
    for (const Case& c : {Case{false, false, false, 14}, Case{false, true, true, 14}, Case{true, false, false, 15},
                          Case{true, true, false, 16}, Case{true, false, true, 16}})
        EXPECT_EQ(TLCDDisplay::RightEndImage(c.menu, c.night, c.alternate), c.image)
            << c.menu << c.night << c.alternate;
    EXPECT_EQ(TLCDDisplay::StripTransferMode(0), 258);
    EXPECT_EQ(TLCDDisplay::StripTransferMode(3), 256);
    const TRect16 frame{0, 0, 22, 160};
    const TRect16 plain = TLCDDisplay::TextRect(frame, false, 10);
    const TRect16 withMenu = TLCDDisplay::TextRect(frame, true, 6);
    EXPECT_EQ(plain.top, 10);
    EXPECT_EQ(plain.left, 8);
    EXPECT_EQ(plain.right - withMenu.right, 18);
    EXPECT_EQ(withMenu.top, 6);
    EXPECT_EQ(withMenu.bottom, 22);
}

TEST_F(ReadoutsTest, TheGazeReadOutFollowsItsSystemAndLosesItsTextWithTheScene)
{
    auto* gaze = Make<TGazeDirectionDisplay>(sky->window, "gazD", {1});
    EXPECT_EQ(Text(*gaze), "") << "no scene, no text";
    EXPECT_FALSE(gaze->UpdateText());
    // The view's centre at 23.6 h and +20.4 degrees of J2000.
    sky->scene->GetProjector().SetGazePolar(4, TPolar(23.6 * 15.0 * kDegree, 20.4 * kDegree, 1.0), false);
    gaze->SetScene(sky->scene);
    const std::string horizon = Text(*gaze);
    EXPECT_EQ(horizon.rfind("Az ", 0), 0u) << horizon;
    EXPECT_NE(horizon.find("Alt "), std::string::npos) << horizon;
    EXPECT_FALSE(gaze->UpdateText()) << "an unchanged view changes nothing";

    gaze->SetSystem(1);
    EXPECT_TRUE(gaze->UpdateText());
    EXPECT_EQ(Text(*gaze), "RA 24h  Dec 20\xB0") << "whole hours and degrees, rounded";
    // The ecliptic and galactic systems read their longitude as it is (not as an azimuth).
    for (uint8_t system : {uint8_t(3), uint8_t(4)}) {
        gaze->SetSystem(system);
        gaze->UpdateText();
        LStr255 expected;
        TPolar direction;
        sky->scene->GetProjector().GetCentreDirection(*sky->scene, TGazeDirectionDisplay::FrameOfSystem(system),
                                                       direction);
        const std::string text = Text(*gaze);
        ASSERT_EQ(text.rfind("Lon ", 0), 0u) << text;
        EXPECT_NEAR(std::stod(text.substr(4)), direction.longitude / kDegree, 0.5) << text;
    }

    gaze->SetScene(nullptr);
    EXPECT_EQ(Text(*gaze), "");
}

TEST_F(ReadoutsTest, TheGazeMenuOffersTheSystemsWithOneCheckAndTheGoToDialog)
{
    auto* gaze = Make<TGazeDirectionDisplay>(sky->window, "gazD", {1});
    gaze->SetScene(sky->scene);
    gaze->SetSystem(2);
    gaze->UpdateText();
    TGazePopupHelper helper(true, sky->scene, gaze);
    helper.BuildMenu(helper.GetMenu());
    const std::vector<Row> rows = Rows(*helper.GetMenu());
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0].command, 1400);
    EXPECT_TRUE(rows[0].grey);
    EXPECT_TRUE(rows[1].separator);
    int checks = 0;
    for (size_t i = 2; i < 7; ++i) {
        EXPECT_EQ(rows[i].command, int32_t(1399 + i)) << i;
        EXPECT_EQ(rows[i].text.rfind("    ", 0), 0u) << "indented: " << rows[i].text;
        checks += rows[i].checked;
    }
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(rows[4].checked) << "system 2 is item 1403";
    EXPECT_TRUE(rows[7].separator);
    EXPECT_EQ(rows[8].command, 1406);

    const std::string before = Text(*gaze);
    EXPECT_TRUE(helper.HandleChoice(1403)) << "the checked system again";
    EXPECT_EQ(Text(*gaze), before);
    EXPECT_TRUE(helper.HandleChoice(1401));
    EXPECT_EQ(gaze->GetSystem(), 0);
    EXPECT_NE(Text(*gaze), before) << "the text follows the new system at once";
    EXPECT_FALSE(helper.HandleChoice(1400));
    EXPECT_FALSE(helper.HandleChoice(1407));
    EXPECT_EQ(gaze->GetSystem(), 0);
}

TEST_F(ReadoutsTest, TheFieldOfViewIsShownInItsLargestWholeUnits)
{
    struct Case {
        double width, height;
        const char* text;
    };
    for (const Case& c : {Case{45.7 * kDegree, 30.2 * kDegree, "45\xB0 \xD7 30\xB0"},
                          Case{1.99 * kDegree, 0.5 * kDegree, "1\xB0 \xD7 30'"},
                          Case{14.6 / 3600 * kDegree, 0.4 / 3600 * kDegree, "14\" \xD7 <1\""},
                          Case{NAN, 1.0, ""}, Case{1.0, INFINITY, ""}}) {
        LStr255 text;
        TFOVDisplay::FormatFieldOfView(c.width, c.height, text);
        EXPECT_EQ(text.ToStdString(), c.text) << c.width << " " << c.height;
    }
    // The edition that shows a zoom factor (the projector's magnification): 100 degrees across is
    // 1, and a factor within a tenth of a whole number reads as it.
    struct Factor {
        double degrees;
        const char* text;
    };
    for (const Factor& f : {Factor{100, "1.0"}, Factor{90, "1.0"}, Factor{30, "2.0"}, Factor{20, "2.8"},
                            Factor{10, "5.0"}, Factor{2, "23"}, Factor{1, "46"}}) {
        sky->scene->SetFieldOfViewNow(f.degrees * kDegree, f.degrees * kDegree / 2.0);
        LStr255 text;
        FormatFactor(sky->scene->GetProjector().GetMagnification(), text);
        EXPECT_EQ(text.ToStdString().rfind(f.text, 0), 0u) << f.degrees << ": " << text.ToStdString();
    }
    auto* fov = Make<TFOVDisplay>(sky->window, "fovD", {1});
    EXPECT_FALSE(fov->UpdateText()) << "no scene";
    fov->SetScene(sky->scene);
    EXPECT_NE(Text(*fov), "");
    EXPECT_FALSE(fov->UpdateText());
    sky->scene->SetFieldOfViewNow(10.0 * kDegree, 5.0 * kDegree);
    EXPECT_TRUE(fov->UpdateText());
    EXPECT_EQ(Text(*fov).substr(0, 3), "10\xB0");
    EXPECT_FALSE(fov->UpdateText());
    fov->SetScene(nullptr);
    EXPECT_FALSE(fov->UpdateText());
    EXPECT_EQ(Text(*fov).substr(0, 3), "10\xB0") << "the last text stays";
}

TEST_F(ReadoutsTest, TheLocationReadOutNamesThePlaceAndDropsTheSituationWithTheScene)
{
    auto* place = Make<TLocationDisplay>(sky->window, "EleS", {1, 0});
    EXPECT_FALSE(place->HasStripLook());
    EXPECT_FALSE(place->UpdateText()) << "no situation";
    place->SetScene(sky->scene);
    ASSERT_EQ(place->GetSituation(), world.situation.get());
    EXPECT_TRUE(place->UpdateText());
    LStr255 name;
    world.situation->GetLocation()->GetName(name, true);
    EXPECT_EQ(Text(*place), name.ToStdString());
    EXPECT_FALSE(place->UpdateText());
    world.situation->GetLocation()->SetElevation(250000.0, false);
    EXPECT_TRUE(place->UpdateText()) << Text(*place);
    place->SetScene(nullptr);
    EXPECT_EQ(place->GetSituation(), nullptr);
    EXPECT_FALSE(place->UpdateText());
    MouseDownRecord click{};
    place->ClickSelf(click); // nothing to show without a situation

    struct Case {
        bool centred, menu;
        int16_t arrowLeft, textLeft;
    };
    const TRect16 frame{10, 20, 32, 220};
    for (const Case& c : {Case{false, true, 20, 38}, Case{false, false, 20, 20}, Case{true, true, 52, 70},
                          Case{true, false, 52, 70}}) {
        TRect16 arrow{};
        TRect16 text{};
        TLocationDisplay::LayoutPlain(frame, 100, c.centred, c.menu, arrow, text);
        EXPECT_EQ(arrow.left, c.arrowLeft) << c.centred << c.menu;
        EXPECT_EQ(arrow.right - arrow.left, 18);
        EXPECT_EQ(arrow.top, 12);
        EXPECT_EQ(text.left, c.textLeft) << c.centred << c.menu;
        EXPECT_EQ(text.top, 11);
    }
}

} // namespace
