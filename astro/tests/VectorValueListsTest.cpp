// The value-list text forms of vectors, matrices and fixed-point vectors.

#include "math/TCartesian.h"
#include "math/TFixedVector.h"
#include "math/TMatrix.h"

#include "astro/tests/AstroTestResources.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const TValueList& list, const char* key)
{
    LStr255 text;
    list.GetString(LStr255(key), text);
    return text.ToStdString();
}

TEST(VectorValueLists, CartesianTexts)
{
    TValueList list;
    TCartesian{1, 0, -2}.WriteValue(list, LStr255("v"));
    EXPECT_EQ(Text(list, "v"),
              "1.000000000000000e+00, 0.000000000000000e+00, -2.000000000000000e+00");
    TCartesian back;
    EXPECT_TRUE(back.ReadValue(list, LStr255("v")));
    EXPECT_EQ(back, TCartesian(1, 0, -2));

    list.SetString(LStr255("short"), LStr255("1, 2"), false);
    TCartesian partial{7, 7, 7};
    EXPECT_FALSE(partial.ReadValue(list, LStr255("short")));
    EXPECT_EQ(partial, TCartesian(1, 2, 7));
    for (const char* four : {"1,2,3,4", "1, 2, 3, 4"}) {
        list.SetString(LStr255("four"), LStr255(four), false);
        TCartesian v;
        EXPECT_TRUE(v.ReadValue(list, LStr255("four")));
        EXPECT_EQ(v, TCartesian(1, 2, 3));
    }
    TCartesian untouched{5, 5, 5};
    EXPECT_FALSE(untouched.ReadValue(list, LStr255("absent")));
    EXPECT_EQ(untouched, TCartesian(5, 5, 5));
}

TEST(VectorValueLists, FixedVectorTexts)
{
    TValueList list;
    TFixedVector{1, -2, 3}.WriteValue(list, LStr255("f"));
    EXPECT_EQ(Text(list, "f"), "1,-2,3");
    TFixedVector back;
    EXPECT_TRUE(back.ReadValue(list, LStr255("f")));
    EXPECT_EQ(back, (TFixedVector{1, -2, 3}));
}

TEST(VectorValueLists, MatrixTexts)
{
    astro_test::ResourceScope resources; // the key is an item of a string list
    TValueList list;
    const TMatrix rotation(TCartesian(1, 2, 3), 0.7);
    rotation.WriteValue(list, 10090, 1);
    TMatrix back(0, 0, 0, 0, 0, 0, 0, 0, 0);
    back.ReadValue(list, 10090, 1);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(back.m[i], rotation.m[i], 1e-12);

    for (const char* damaged : {"1, 0, 0, 0, 1", "1, 0, 0, 0, 1, 0, 0, 0, nan"}) {
        TValueList bad;
        bad.SetStringRes(10090, 1, LStr255(damaged), false);
        TMatrix kept = rotation;
        kept.ReadValue(bad, 10090, 1);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(kept.m[i], rotation.m[i]) << damaged;
    }
}

} // namespace
