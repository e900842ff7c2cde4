// The bright-star selection's context menu and its move beside the star (which entries a star
// offers, the commands' answers without a sky view, where the observer lands), and its
// information rows.

#include "stars/selection/THTSelection.h"
#include "stars/catalogue/tests/StarTestRecords.h"

#include "astro/location/TInfoAtom.h"
#include "foundation/text/DistanceFormat.h"
#include "layers/selection/TMenuBuilderMixin.h"
#include "math/Points.h"
#include "math/TPolar.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kAUPerLightYear = 63239.73489695299;

THTSelection Star(uint16_t parallaxWord)
{
    RecordFields f;
    f.parallaxWord = parallaxWord;
    return THTSelection(MakeRecord(f), LStr255());
}

} // namespace

TEST(HTSelectionCommands, MenuOffersGoingThereOnlyWithAMeasuredParallax)
{
    UseStarResources();
    const struct {
        uint16_t parallaxWord;
        std::vector<int32_t> commands;
    } cases[] = {
        {0x4000 | 2605, {1010, 1066}}, // measured
        {2605, {1066}},                // a code without the known flag
        {0x4000, {1066}},              // known, but 0: no distance
    };
    for (const auto& c : cases) {
        THTSelection star = Star(c.parallaxWord);
        std::vector<TContextualMenuItem> items;
        star.AddContextMenuItems(nullptr, FPoint{}, items, false);
        std::vector<int32_t> commands;
        for (const auto& item : items)
            commands.push_back(item.command);
        EXPECT_EQ(commands, c.commands) << c.parallaxWord;
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().order, 6000);
        EXPECT_EQ(items.back().text.ToStdString(), "Print a Chart");
        if (items.size() == 2) {
            EXPECT_EQ(items[0].order, 3200);
            EXPECT_EQ(items[0].text.ToStdString(), "Go There");
            EXPECT_TRUE(items[0].enabled);
        }
    }
    // Without a sky view both commands are taken and change nothing; others go to the base.
    THTSelection star = Star(0x4000 | 2605);
    EXPECT_TRUE(star.ObeyCommand(nullptr, 1010));
    EXPECT_TRUE(star.ObeyCommand(nullptr, 1066));
    EXPECT_FALSE(star.ObeyCommand(nullptr, 4242));
}

TEST(HTSelectionCommands, ObserverLandsJustBeyondTheStar)
{
    const struct {
        double lightYears, latitude;
        double landedLightYears, landedLatitude;
    } cases[] = {
        {4.37, 0.0, 4.67, 1.0 / 600.0},           // at least 0.3 light years further, off the equator
        {100.0, -0.5, 101.0, -0.5 + 1.0 / 600.0}, // 1 %, toward the equator
        {10000.0, 0.5, 10050.0, 0.5 - 1.0 / 600.0}, // at most 50 light years further
    };
    for (const auto& c : cases) {
        const TCartesian star(TPolar(1.2, c.latitude, c.lightYears * kAUPerLightYear));
        const TPolar landed(THTSelection::PlaceBesideStar(star));
        EXPECT_NEAR(landed.radius / kAUPerLightYear, c.landedLightYears, 1e-9 * c.landedLightYears) << c.lightYears;
        EXPECT_NEAR(landed.latitude, c.landedLatitude, 1e-12) << c.lightYears;
        EXPECT_NEAR(landed.longitude, 1.2, 1e-12) << c.lightYears;
    }
}

TEST(HTSelectionInfo, RowsInOrderWithLiveDistanceAndPlace)
{
    UseStarResources();
    RecordFields f;
    f.parallaxWord = 0x4000 | 20; // 1 mas: 3261.633 light years, along x
    f.colourIndex = 650;
    f.identifierWord = 32349u << 14;
    THTSelection measured(MakeRecord(f), LStr255());
    TArray<TInfoAtom*> rows;
    measured.AddInfoFields(nullptr, rows);
    std::vector<int32_t> codes;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i)
        codes.push_back(rows[i]->GetCode());
    // No letter or number designation (no auxiliary text): rows 150 and 155 are left out.
    const std::vector<int32_t> expected = {1300, 160, 165, 1301, 2750, 2710, 2505, 2510, 2730, 2740, 2720, 2500,
        1320, 1325, 7100, 7110, 7120};
    EXPECT_EQ(codes, expected);
    const LStr255 missing(10007, 28);
    auto value = [&](int32_t code) {
        for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i)
            if (rows[i]->GetCode() == code) {
                LStr255 text;
                rows[i]->GetValueText(text);
                return text.ToStdString();
            }
        return std::string("(none)");
    };
    for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i)
        EXPECT_EQ(rows[i]->IsLive(), rows[i]->GetCode() == 1300 || rows[i]->GetCode() >= 7100) << rows[i]->GetCode();
    // Without a situation there is no observer; the place from the Sun is there all the same.
    EXPECT_EQ(value(1300), missing.ToStdString());
    LStr255 far;
    FormatDistance(3261.633 * 9460529681687062.0, 0, far, 1);
    EXPECT_EQ(value(7100), far.ToStdString());
    LStr255 none;
    FormatDistance(0.0, 0, none, 1);
    EXPECT_EQ(value(7110), none.ToStdString());
    DeleteInfoAtoms(rows);

    f.parallaxWord = 0x4000; // no distance: the live rows say so
    THTSelection unmeasured(MakeRecord(f), LStr255());
    unmeasured.AddInfoFields(nullptr, rows);
    EXPECT_EQ(value(7100), missing.ToStdString());
    EXPECT_EQ(value(1301), "(none)");
    DeleteInfoAtoms(rows);
}

TEST(HTSelectionDescription, LuminosityGroupsAndWhetherADescriptionCanBeMade)
{
    UseStarResources();
    const struct {
        uint16_t parallaxWord;  // 2000 units, 100 mas: the absolute magnitude is the apparent one
        uint32_t magnitudeCode; // 283: 4.84, 118: -0.32, 460: 10.37
        int16_t colourIndex;
        int variability;
        bool multiple;
        int32_t group;
        bool describable;
    } cases[] = {
        {0x4000 | 2000, 283, 650, 0, false, 3, true},    // the Sun's place: the main sequence
        {0x4000 | 2000, 118, 1230, 0, false, 1, true},   // a red giant above it
        {0x4000 | 2000, 460, 0, 0, false, 2, true},      // a white dwarf below it
        {0x4000, 155, 650, 0, false, 0, false},          // known but 0: no absolute magnitude
        {2000, 155, 650, 0, false, 0, false},            // a parallax not known
        {0x4000 | 2000, 155, HTStarRecord::kNoColourIndex, 0, false, 0, false},
        {0, 155, 650, 2, false, 0, true},                // variable only
        {0, 155, 650, 0, true, 0, true},                 // multiple only
    };
    for (const auto& c : cases) {
        RecordFields f;
        f.parallaxWord = c.parallaxWord;
        f.magnitudeCode = c.magnitudeCode;
        f.colourIndex = c.colourIndex;
        f.variability = c.variability;
        f.multiple = c.multiple;
        THTSelection star(MakeRecord(f), LStr255());
        EXPECT_EQ(star.GetLuminosityGroup(), c.group) << c.magnitudeCode << " " << c.colourIndex;
        EXPECT_EQ(star.HasDescription(nullptr), c.describable) << c.magnitudeCode << " " << c.colourIndex;
    }
}
