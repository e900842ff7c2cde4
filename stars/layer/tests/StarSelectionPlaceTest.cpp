// Where a selected bright star is and what it is called in a situation: its place in space and
// distance, its direction moved to the situation's date while the star layer moves the stars,
// and its name label in the layer's style with the Greek letter spelled out on request.

#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/layer/tests/BuiltStarSituation.h"
#include "stars/selection/THTSelection.h"

#include "astro/TTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using star_test::BuiltStarSituation;

constexpr double kAUPerLightYear = 63239.73489695299;

HTStarRecord FastStar(uint16_t parallaxWord)
{
    RecordFields f;
    f.parallaxWord = parallaxWord;
    f.pmRA = 20000; // 8 arcseconds a year
    f.pmDec = -10000;
    return MakeRecord(f);
}

std::string Label(const THTSelection& star, SelectionSituation* situation, bool spellOut, bool& outCode)
{
    LStr255 name;
    outCode = star.GetLabelName(name, situation, spellOut);
    return name.ToStdString();
}

} // namespace

TEST(StarSelectionPlace, PlaceInSpaceAndDistance)
{
    const THTSelection far(FastStar(0x4000 | 20), LStr255()); // 1 mas: 3261.633 light years
    TCartesian place;
    ASSERT_TRUE(far.Get3DPosition(place, nullptr));
    EXPECT_NEAR(place.x / kAUPerLightYear, 3261.633, 1e-3);
    EXPECT_NEAR(place.y, 0.0, 1e-6 * place.x);
    const THTSelection unmeasured(FastStar(0x4000), LStr255());
    EXPECT_FALSE(unmeasured.Get3DPosition(place, nullptr));
    EXPECT_EQ(unmeasured.GetDistance(nullptr), -1.0);
    EXPECT_EQ(far.GetDistance(nullptr), -1.0) << "no observer without a situation";

    UseStarResources();
    BuiltStarSituation sky;
    ASSERT_TRUE(sky.IsReady()) << "build the bright-star file (target nc_star_file) first";
    // From the Earth the distance is the star's from the Sun, up to an astronomical unit.
    const double metres = far.GetDistance(sky.situation.get());
    EXPECT_NEAR(metres / 9460529681687062.0, 3261.633, 1e-3);
    EXPECT_EQ(unmeasured.GetDistance(sky.situation.get()), -1.0);
}

TEST(StarSelectionPlace, DirectionAtTheShownDateWhileTheLayerMovesTheStars)
{
    UseStarResources();
    BuiltStarSituation sky;
    ASSERT_TRUE(sky.IsReady()) << "build the bright-star file (target nc_star_file) first";
    const THTSelection star(FastStar(0x4000 | 2000), LStr255());
    TCartesian stored, shown;
    star.GetNativePosition(nullptr, stored);
    EXPECT_NEAR(stored.x, 1.0, 1e-9);

    sky.situation->GetTime().SetJulianDate(2451545.0 + 36525.0 * 10.0); // ten centuries on
    TStarOptions& options = sky.StarLayer().GetStarOptions();
    options.mProperMotionOn = true;
    star.GetNativePosition(sky.situation.get(), shown);
    TCartesian expected;
    star.GetRecord().GetDirectionAt(expected, 0, sky.situation->GetTime().GetCenturiesTT());
    EXPECT_NEAR(shown.y, expected.y, 1e-12);
    EXPECT_NEAR(shown.z, expected.z, 1e-12);
    EXPECT_GT(std::abs(shown.y) + std::abs(shown.z), 1e-3) << "8 arcseconds a year for a thousand years";
    options.mProperMotionOn = false;
    star.GetNativePosition(sky.situation.get(), shown);
    EXPECT_NEAR(shown.x, stored.x, 1e-15);
    EXPECT_NEAR(shown.y, stored.y, 1e-15);
}

TEST(StarSelectionPlace, LabelNameInTheLayersStyle)
{
    UseStarResources();
    BuiltStarSituation sky;
    ASSERT_TRUE(sky.IsReady()) << "build the bright-star file (target nc_star_file) first";
    RecordFields f;
    f.identifierWord = 32349u << 14;
    const std::string aux = std::string("Sirius\ta\t9\t") + char(100 + 16);
    const THTSelection sirius(MakeRecord(f), LStr255(aux.data(), uint8_t(aux.size())));
    TStarOptions& options = sky.StarLayer().GetStarOptions();
    bool code = true;

    options.mLabelStyle = 1; // the proper name
    EXPECT_EQ(Label(sirius, sky.situation.get(), false, code), "Sirius");
    EXPECT_FALSE(code);
    options.mLabelStyle = 5; // the Greek letter: a code for the sky's labels, spelled out for menus
    const std::string asCode = Label(sirius, sky.situation.get(), false, code);
    EXPECT_TRUE(code);
    EXPECT_EQ(asCode.substr(0, 1), "a");
    const std::string spelled = Label(sirius, sky.situation.get(), true, code);
    EXPECT_FALSE(code);
    EXPECT_EQ(spelled.substr(0, 5), "Alpha");
    EXPECT_EQ(spelled.substr(5), asCode.substr(1));
    options.mLabelStyle = 6; // the number designation; a star without one takes the first style's label
    EXPECT_EQ(Label(sirius, sky.situation.get(), false, code).substr(0, 2), "9 ");
    const std::string unnumbered = std::string("Sirius\ta\t\t") + char(100 + 16);
    const THTSelection withoutNumber(MakeRecord(f), LStr255(unnumbered.data(), uint8_t(unnumbered.size())));
    EXPECT_EQ(Label(withoutNumber, sky.situation.get(), false, code), "Sirius");
    // A stored name, as a find gave it, is kept whatever the style.
    THTSelection named(sirius);
    const LStr255 found("Alpha Canis Majoris");
    named.SetName(&found);
    options.mLabelStyle = 4;
    EXPECT_EQ(Label(named, sky.situation.get(), true, code), "Alpha Canis Majoris");
    EXPECT_FALSE(code);
    options.mLabelStyle = 1;
}
