#include "render/planet/ToneTable.h"

#include <gtest/gtest.h>

TEST(ToneTable, TheCurveLiftsMostTonesAndKeepsBothEnds)
{
    struct Case {
        double strength;
        int in;
        int out;
    };
    const Case cases[] = {{0.4, 10, 7},   {0.4, 60, 74}, {0.4, 100, 118}, {0.4, 200, 211}, {1.0, 10, 4},
                          {1.0, 100, 145}, {1.0, 200, 228}, {0.4, 0, 0},   {0.4, 255, 255}};
    for (const Case& c : cases) {
        BuildToneTable(c.strength);
        EXPECT_EQ(c.out, GetToneTable()[size_t(c.in)]) << c.strength << " at " << c.in;
    }
}

TEST(ToneTable, TheStrengthIsKeptAsGivenAndTheTableBuiltForItsClampedValue)
{
    BuildToneTable(1.0);
    const auto full = GetToneTable();
    BuildToneTable(5.0);
    EXPECT_EQ(5.0, GetToneStrength());
    EXPECT_EQ(full, GetToneTable());
    BuildToneTable(-1.0);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(i, GetToneTable()[size_t(i)]);
    for (double s : {0.0, 0.25, 0.4, 0.75, 1.0}) {
        BuildToneTable(s);
        for (int i = 1; i < 256; ++i)
            EXPECT_LE(GetToneTable()[size_t(i - 1)], GetToneTable()[size_t(i)]) << s << " at " << i;
    }
}
