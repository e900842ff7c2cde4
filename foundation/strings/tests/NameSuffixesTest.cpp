// Names that carry an order and a remark, taken apart.

#include "foundation/strings/NameSuffixes.h"

#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <string>

TEST(NameSuffixes, SplitsTheNumberTheNameAndTheRemark)
{
    struct Case {
        const char* name;
        int32_t number;
        const char* shortened;
        const char* suffix;
    } cases[] = {
        {"03_Andromeda (M31)", 3, "Andromeda ", "M31)"},
        {"Mars", 2147483647, "Mars", ""},
        {"_Mars", 0, "Mars", ""},
        {"12_", 12, "", ""},
        {"2_Moon_Phases", 2, "Moon_Phases", ""},  // only the first "_" splits
        {"7 (old)_Saturn", 7, "Saturn", ""},      // a "(" before the "_" is the number's
        {"Saturn (rings", 2147483647, "Saturn ", "rings"},
        {"(", 2147483647, "", ""},
        {"x_(y)", 0, "", "y)"},
        {"-4_Moon", -4, "Moon", ""},
    };
    for (const Case& c : cases) {
        LStr255 name(c.name);
        LStr255 suffix("stale");
        int32_t number = -99;
        SplitNameSuffixes(name, suffix, &number);
        EXPECT_EQ(c.number, number) << c.name;
        EXPECT_EQ(c.shortened, name.ToStdString()) << c.name;
        EXPECT_EQ(c.suffix, suffix.ToStdString()) << c.name;
    }
}

TEST(NameSuffixes, AFullLengthNameSplitsWithoutRunningPastItsEnd)
{
    std::string text(254, 'a');
    text += "(";
    LStr255 name(text.c_str());
    LStr255 suffix;
    SplitNameSuffixes(name, suffix, nullptr);
    EXPECT_EQ(254, name.Length());
    EXPECT_EQ(0, suffix.Length());
}
