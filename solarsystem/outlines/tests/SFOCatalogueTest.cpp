#include "solarsystem/outlines/TSFOCatalogue.h"

#include "solarsystem/outlines/tests/OutlineTestSupport.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "math/TPolar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using namespace outlinetest;

class OutlineFixture : public ::testing::Test {
protected:
    std::string Moon(const std::string& relative = "") const
    {
        return mFolder.Path("outlines/Moon") + (relative.empty() ? "" : "/" + relative);
    }
    std::string Outlines() const { return mFolder.Path("outlines"); }
    nc_test::TempFolder mFolder;
};

} // namespace

TEST(OutlineGeometry, ShapeKindsAndBoxExtents)
{
    const struct {
        int type, kind;
    } kinds[] = {{3, 1}, {5, 1}, {13, 1}, {15, 1}, {23, 1}, {25, 1}, {31, 1}, {1, 2}, {8, 2},
                 {11, 2}, {18, 2}, {21, 2}, {28, 2}, {0, 0}, {2, 0}, {99, 0}};
    for (const auto& k : kinds)
        EXPECT_EQ(ShapeKindOf(k.type), k.kind) << k.type;

    const struct {
        double xMin, yMin, xMax, yMax, extentDegrees, centreLon, centreLat;
    } boxes[] = {
        {-1, -1, 1, 1, 2.82836, 0.0, 0.0},
        {-10, 0, 10, 10, 22.2687, -0.0773, 5.0},
        {-170, 0, 170, 10, 22.2687, -179.9227, 5.0},
        // A box shrunk to a point: the cosine may round past 1, the extent stays a number.
        {33.3, 12.1, 33.3, 12.1, 0.0, 33.3, 12.1},
    };
    for (const auto& b : boxes) {
        TCartesian centre;
        const double extent = BoxExtent(b.xMin, b.yMin, b.xMax, b.yMax, centre);
        EXPECT_NEAR(extent / kDegree, b.extentDegrees, 1e-4) << b.xMin;
        const TPolar polar(centre);
        double lon = polar.longitude / kDegree;
        if (lon >= 180.0)
            lon -= 360.0;
        EXPECT_NEAR(lon, b.centreLon, 1e-4) << b.xMin;
        EXPECT_NEAR(polar.latitude / kDegree, b.centreLat, 1e-4) << b.xMin;
    }
}

TEST_F(OutlineFixture, TheScanFindsSetFoldersOnly)
{
    WriteSet(Moon("Craters"), "Craters", SHPT_POLYGON, {Box("Tycho", 0, 0, 1)});
    WriteSet(Moon("Mountains.old"), "Mountains", SHPT_POLYGON, {Box("Mons", 0, 0, 1)});
    WriteSet(Moon("craters"), "craters", SHPT_POLYGON, {Box("small", 0, 0, 1)});
    WriteSet(Moon(), "Loose", SHPT_POLYGON, {Box("x", 0, 0, 1)});
    WriteSet(Moon(".hidden"), ".hidden", SHPT_POLYGON, {Box("x", 0, 0, 1)});
    WriteSet(Moon("Empty"), "Empty", SHPT_POLYGON, {});
    WriteSet(Moon("Misnamed"), "Other", SHPT_POLYGON, {Box("x", 0, 0, 1)});
    WriteSet(mFolder.Path("elsewhere/Linked"), "Linked", SHPT_POLYGON, {Box("x", 0, 0, 1)});
    std::filesystem::create_symlink(mFolder.Path("elsewhere/Linked"), Moon("Linked"));
    std::filesystem::create_directories(Moon("Garbage"));
    std::ofstream(Moon("Garbage/Garbage.shp"), std::ios::binary) << std::string(200, '\x7f');
    std::ofstream(Moon("Garbage/Garbage.shx"), std::ios::binary) << std::string(3, '\x01');

    TSFOCatalogue catalogue;
    catalogue.ScanFolder(Outlines(), "Moon");
    EXPECT_EQ(catalogue.GetSetNames(), (std::vector<std::string>{"Craters", "Mountains", "craters"}));
    EXPECT_EQ(catalogue.at("Craters").path, Moon("Craters/Craters"));
    EXPECT_EQ(catalogue.at("Craters").shapeKind, 1);
    EXPECT_FALSE(catalogue.at("Craters").loaded);

    TSFOCatalogue none;
    none.ScanFolder(Outlines(), "Mars");
    none.ScanFolder(mFolder.Path("absent"), "Moon");
    none.ScanFolder(Outlines(), "../outlines/Moon");
    EXPECT_TRUE(none.empty());
}

TEST_F(OutlineFixture, FeaturesLoadOnFirstUseLargestFirstWithTheirNamesAndParts)
{
    TRecord rings{{{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, {{2, 2}, {3, 2}, {3, 3}, {2, 2}}, {{4, 4}, {5, 4}, {4, 4}}},
                  "Rings"};
    WriteSet(Moon("Craters"), "Craters", SHPT_POLYGON,
             {Box("Small", 10, 10, 0.5), Box("Large", 20, 20, 4), rings, Box("large", 30, 30, 2), Box("Large", 40, 40, 1)});
    TSFOCatalogue catalogue;
    catalogue.ScanFolder(Outlines(), "Moon");
    EXPECT_EQ(catalogue.GetLoadedSet("Craters"), nullptr);
    EXPECT_EQ(catalogue.FindFeature("Craters", "Large"), nullptr);
    ASSERT_TRUE(catalogue.LoadSet("Craters"));
    EXPECT_FALSE(catalogue.LoadSet("Seas"));
    const TSFOSet* set = catalogue.GetLoadedSet("Craters");
    ASSERT_NE(set, nullptr);
    std::string order;
    for (const TSFOFeature& f : set->features)
        order += f.name + " ";
    EXPECT_EQ(order, "Large Rings large Large Small ");
    EXPECT_FALSE(set->features[0].shown);
    // Of two features of one name the larger is found; names are matched case and all.
    EXPECT_EQ(catalogue.FindFeature("Craters", "Large"), &set->features[0]);
    EXPECT_EQ(catalogue.FindFeature("Craters", "LARGE"), nullptr);
    const TSFOFeature* multi = catalogue.FindFeature("Craters", "Rings");
    ASSERT_NE(multi, nullptr);
    ASSERT_EQ(multi->parts.size(), 3u);
    EXPECT_EQ(multi->parts[0].size(), 5u);
    EXPECT_EQ(multi->parts[1].size(), 4u);
    EXPECT_EQ(multi->parts[2].size(), 3u);
    const TCartesian& v = multi->parts[0][1];
    EXPECT_NEAR(v.x, std::cos(kDegree), 1e-12);
    EXPECT_NEAR(v.y, std::sin(kDegree), 1e-12);
    EXPECT_NEAR(v.z, 0.0, 1e-12);
}

TEST_F(OutlineFixture, RecordsWithoutNamesVerticesOrTablesAndBadVertices)
{
    // No name field: the record numbers, with the empty second record's number used up.
    WriteSet(Moon("Numbered"), "Numbered", SHPT_ARC,
             {{{{{0, 0}, {1, 1}}}, "a"}, {{}, "b"}, {{{{0, 0}, {2, 2}}}, "c"}}, true, false);
    // A table of fewer rows than records.
    WriteSet(Moon("Short"), "Short", SHPT_ARC, {{{{{0, 0}, {1, 1}}}, "one"}, {{{{0, 0}, {3, 3}}}, "two"}}, true, true, 1);
    WriteSet(Moon("Untabled"), "Untabled", SHPT_ARC, {{{{{0, 0}, {1, 1}}}, "x"}}, false);
    // Not finite, past a pole, past a full turn: each drops its vertex and breaks the line.
    const double nan = std::nan("");
    WriteSet(Moon("Broken"), "Broken", SHPT_ARC,
             {{{{{0, 0}, {1, 0}, {nan, 0}, {2, 0}, {3, 0}, {4, 95}, {5, 0}, {400, 0}, {6, 0}}}, "line"}});
    WriteSet(Moon("Long"), "Long", SHPT_POINT, {{{{{5, 5}}}, "Peak"}});
    TSFOCatalogue catalogue;
    catalogue.ScanFolder(Outlines(), "Moon");

    ASSERT_TRUE(catalogue.LoadSet("Numbered"));
    std::vector<std::string> names;
    for (const TSFOFeature& f : catalogue.GetLoadedSet("Numbered")->features)
        names.push_back(f.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "3"}));

    ASSERT_TRUE(catalogue.LoadSet("Short"));
    EXPECT_NE(catalogue.FindFeature("Short", "one"), nullptr);
    EXPECT_NE(catalogue.FindFeature("Short", "2"), nullptr);

    EXPECT_EQ(catalogue.GetSetNames().size(), 5u);
    EXPECT_FALSE(catalogue.LoadSet("Untabled"));
    EXPECT_TRUE(catalogue.at("Untabled").loaded);
    EXPECT_EQ(catalogue.GetLoadedSet("Untabled"), nullptr);

    ASSERT_TRUE(catalogue.LoadSet("Broken"));
    const TSFOFeature* line = catalogue.FindFeature("Broken", "line");
    ASSERT_NE(line, nullptr);
    std::vector<size_t> sizes;
    for (const auto& part : line->parts)
        sizes.push_back(part.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 1, 1}));

    ASSERT_TRUE(catalogue.LoadSet("Long"));
    const TSFOSet* points = catalogue.GetLoadedSet("Long");
    EXPECT_EQ(points->shapeKind, 2);
    EXPECT_EQ(points->features[0].name, "Peak");
    EXPECT_EQ(points->features[0].extent, 0.0);
}

TEST_F(OutlineFixture, ACutShortShapefileLoadsWhatItHoldsAndNeverReadsPast)
{
    std::vector<TRecord> records;
    for (int i = 0; i < 20; ++i)
        records.push_back(Box("c" + std::to_string(i), i, 0, 0.5 + i * 0.01));
    WriteSet(Moon("Cut"), "Cut", SHPT_POLYGON, records);
    const auto size = std::filesystem::file_size(Moon("Cut/Cut.shp"));
    std::filesystem::resize_file(Moon("Cut/Cut.shp"), size / 2);
    TSFOCatalogue catalogue;
    catalogue.ScanFolder(Outlines(), "Moon");
    catalogue.LoadSet("Cut");
    const TSFOSet* set = catalogue.GetLoadedSet("Cut");
    ASSERT_NE(set, nullptr);
    EXPECT_GT(set->features.size(), 0u);
    EXPECT_LT(set->features.size(), 20u);
}

TEST_F(OutlineFixture, TheDrawingJoinsNearSideVerticesOfShownFeaturesLargeEnough)
{
    WriteSet(Moon("Craters"), "Craters", SHPT_POLYGON,
             {Box("Square", 0, 0, 1), Box("Hidden", 30, 0, 1.5), Box("Tiny", -30, 10, 0.1),
              // Along the equator over the limb and back.
              {{{{80, 0}, {85, 0}, {95, 0}, {100, 0}, {95, 0}, {85, 0}, {80, 0}}}, "Limb"},
              {{{{150, 0}, {160, 0}, {170, 0}}}, "Far"}});
    WriteSet(Moon("Peaks"), "Peaks", SHPT_POINT, {{{{{0, 20}}}, "Peak"}, {{{{180, 0}}}, "Back"}});
    TSFOCatalogue catalogue;
    catalogue.ScanFolder(Outlines(), "Moon");
    ASSERT_TRUE(catalogue.LoadSet("Craters"));
    ASSERT_TRUE(catalogue.LoadSet("Peaks"));
    for (const char* name : {"Square", "Tiny", "Limb", "Far"})
        catalogue.FindFeature("Craters", name)->shown = true;
    for (const char* name : {"Peak", "Back"})
        catalogue.FindFeature("Peaks", name)->shown = true;

    TFakeSphere moon(300.0, FPoint{400.0f, 400.0f});
    std::vector<std::vector<FPoint>> strips;
    catalogue.DrawOutlines(moon, 300.0, RGBColor{0, 0, 0xFFFF}, &strips);
    // The limb line in two strips, the square, then the peak's leader line; nothing of the far
    // line, the hidden crater, the tiny crater (300 px × 0.2° < 10 px) or the far peak.
    ASSERT_EQ(strips.size(), 4u);
    std::vector<size_t> sizes;
    for (const auto& s : strips)
        sizes.push_back(s.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 2, 5, 2}));
    const double corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const FPoint want = moon.Expected(corners[i][0], corners[i][1]);
        EXPECT_NEAR(strips[2][size_t(i)].h, want.h, 1.0) << i;
        EXPECT_NEAR(strips[2][size_t(i)].v, want.v, 1.0) << i;
    }
    const FPoint foot = moon.Expected(0, 20);
    EXPECT_NEAR(strips[3][0].h, foot.h, 1.0);
    EXPECT_NEAR(strips[3][0].v, foot.v, 1.0);
    EXPECT_NEAR(strips[3][1].v, 400.0 - (400.0 - foot.v) * 1.05, 1.0);

    // At 100 pixels the square (2.8°, 4.9 px) stops its set; the 20° limb line and the point
    // are still drawn.
    strips.clear();
    catalogue.DrawOutlines(moon, 100.0, RGBColor{0, 0, 0xFFFF}, &strips);
    EXPECT_EQ(strips.size(), 3u);
}

TEST_F(OutlineFixture, ADenseRingIsDrawnWithFewChordsThatStayWithinHalfAPixelOfItsVertices)
{
    // A crater ring of 360 vertices, 10 degrees across, at the disc's centre: about 52 pixels
    // across on a 300-pixel Moon, a vertex every half pixel.
    TRecord ring{{{}}, "Ring"};
    for (int k = 0; k <= 360; ++k)
        ring.parts[0].emplace_back(5.0 * std::cos(k * kDegree), 5.0 * std::sin(k * kDegree));
    WriteSet(Moon("Craters"), "Craters", SHPT_ARC, {ring});
    TSFOCatalogue catalogue;
    catalogue.ScanFolder(Outlines(), "Moon");
    ASSERT_TRUE(catalogue.LoadSet("Craters"));
    catalogue.FindFeature("Craters", "Ring")->shown = true;
    TFakeSphere moon(300.0, FPoint{400.0f, 400.0f});
    std::vector<std::vector<FPoint>> strips;
    catalogue.DrawOutlines(moon, 300.0, RGBColor{0, 0, 0xFFFF}, &strips);
    ASSERT_EQ(strips.size(), 1u);
    const std::vector<FPoint>& line = strips[0];
    EXPECT_LT(line.size(), 90u) << "a chord per vertex";
    EXPECT_GT(line.size(), 8u);
    // Every vertex lies within half a pixel of the drawn line, and the line starts and ends
    // where the ring does.
    const auto distance = [&](const FPoint& p) {
        double best = 1e9;
        for (size_t i = 1; i < line.size(); ++i) {
            const double dh = line[i].h - line[i - 1].h, dv = line[i].v - line[i - 1].v;
            const double l2 = dh * dh + dv * dv;
            double t = l2 > 0 ? ((p.h - line[i - 1].h) * dh + (p.v - line[i - 1].v) * dv) / l2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(line[i - 1].h + t * dh - p.h, line[i - 1].v + t * dv - p.v));
        }
        return best;
    };
    for (const auto& [lon, lat] : ring.parts[0])
        EXPECT_LE(distance(moon.Expected(lon, lat)), 0.5 + 1e-3) << lon << " " << lat;
    EXPECT_NEAR(line.front().h, moon.Expected(5.0, 0.0).h, 1e-3);
    EXPECT_NEAR(line.back().h, moon.Expected(5.0, 0.0).h, 1e-3);
}
