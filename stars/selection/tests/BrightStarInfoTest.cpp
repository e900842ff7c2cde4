// A bright star's information rows: the physical data from colour and absolute magnitude, the
// decimals by size and the rows that missing data changes.

#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/selection/BrightStarInfo.h"
#include "stars/selection/THTSelection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

std::map<uint16_t, StarInfoRow> Rows(const THTSelection& star)
{
    std::vector<StarInfoRow> rows;
    for (uint16_t id : BrightStarInfoFieldIDs())
        MakeBrightStarInfoRow(star, id, rows);
    std::map<uint16_t, StarInfoRow> byID;
    for (const StarInfoRow& row : rows)
        byID[row.fieldID] = row;
    return byID;
}

TEST(BrightStarInfo, PhysicalDataFromColourAndAbsoluteMagnitude)
{
    const struct {
        double bv, m, t, bc, l, r;
    } cases[] = {
        {0.650, 4.83, 5933.95, -0.150, 1.067, 0.980},
        {0.000, 0.58, 8908.0, -0.2296, 59.4, 3.24},
    };
    for (const auto& c : cases) {
        const StarPhysicalData d = ComputeStarPhysicalData(c.bv, c.m);
        EXPECT_TRUE(d.measured);
        EXPECT_NEAR(d.temperature, c.t, 0.6) << c.bv;
        EXPECT_NEAR(d.luminosity, c.l, 0.05) << c.bv;
        EXPECT_NEAR(d.radius, c.r, 0.01) << c.bv;
    }
    EXPECT_NEAR(ComputeStarPhysicalData(0.65, 4.83).bolometricCorrection, -0.150, 0.001);
    for (auto [value, decimals] : std::vector<std::pair<double, int>>{{10.0, 0}, {9.99, 1}, {1.0, 1}, {0.999, 2}})
        EXPECT_EQ(DecimalsBySize(value), decimals) << value;
    EXPECT_EQ(FixedNumberText(1.067, DecimalsBySize(1.067)).ToStdString(), "1.1");
    EXPECT_EQ(FixedNumberText(0.980, DecimalsBySize(0.980)).ToStdString(), "0.98");
}

TEST(BrightStarInfo, RowsOfAMeasuredStarAndOfMissingData)
{
    UseStarResources();
    // Sirius as the record holds it: parallax 379.2 mas (measured), V -1.44, B-V 0.009.
    RecordFields f;
    f.parallaxWord = 0x4000 | 7584;
    f.magnitudeCode = 82;
    f.colourIndex = 9;
    f.pmRA = -1365;
    f.identifierWord = uint32_t(32349) << 14;
    const THTSelection sirius(MakeRecord(f), LStr255());
    double lightYears = 0, absolute = 0;
    ASSERT_TRUE(sirius.GetRecord().GetDistance(lightYears));
    EXPECT_NEAR(lightYears, 8.601, 0.001);
    ASSERT_TRUE(sirius.GetRecord().GetAbsoluteMagnitude(absolute));
    EXPECT_NEAR(absolute, 1.45, 0.01);
    auto rows = Rows(sirius);
    EXPECT_EQ(rows[160].value.ToStdString(), "32349");
    EXPECT_EQ(rows[165].value.ToStdString(), LStr255(10007, 21).ToStdString());
    EXPECT_EQ(rows[2710].value.ToStdString(), "1.45");
    EXPECT_EQ(rows[2720].value.ToStdString(), "A0 V"); // the V table's A0 reaches 0.009
    EXPECT_EQ(rows[1320].value.ToStdString(), "-0.5460 arcsec/yr");
    EXPECT_TRUE(rows.count(1301));
    EXPECT_TRUE(rows[1300].live);
    EXPECT_FALSE(rows.count(150)); // no letter designation in an empty text
    EXPECT_FALSE(rows.count(155));

    // No colour index: every derived row is unknown; a zero parallax takes the distance row away.
    f.colourIndex = HTStarRecord::kNoColourIndex;
    f.parallaxWord = 0;
    const std::string unknown = LStr255(10007, 28).ToStdString();
    auto bare = Rows(THTSelection(MakeRecord(f), LStr255()));
    for (uint16_t id : {2505, 2710, 2720, 2730, 2740, 2750})
        EXPECT_EQ(bare[id].value.ToStdString(), unknown) << id;
    EXPECT_FALSE(bare.count(1301));
    EXPECT_EQ(bare[2500].value.ToStdString(), LStr255(10007, 33).ToStdString());
    EXPECT_EQ(bare[2510].value.ToStdString(), LStr255(10007, 42).ToStdString());
    std::vector<StarInfoRow> none;
    EXPECT_FALSE(MakeBrightStarInfoRow(THTSelection(MakeRecord(f), LStr255()), 100, none));
    EXPECT_TRUE(none.empty());
}

} // namespace
