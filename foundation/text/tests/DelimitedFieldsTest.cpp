// Fields of comma- and tab-separated lines: walking, trimming, the end of the line.

#include "foundation/text/DelimitedFields.h"

#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DelimitedFields, CommaWalkStopsAtTheEnd)
{
    const LStr255 line("a,b,,c");
    int32_t position = 1;
    LStr255 field;
    const struct {
        const char* field;
        int32_t position;
    } steps[] = {{"a", 3}, {"b", 5}, {"", 6}, {"c", 8}, {"", 8}, {"", 8}};
    for (const auto& step : steps) {
        ReadCommaField(line, position, field, true);
        EXPECT_EQ(field.ToStdString(), step.field);
        EXPECT_EQ(position, step.position);
    }
}

TEST(DelimitedFields, AFullLineNeverWrapsToItsFirstField)
{
    std::string text(253, 'x');
    text += ",y";
    const LStr255 line(text.c_str());
    ASSERT_EQ(line.Length(), 255);
    int32_t position = 1;
    LStr255 field;
    ReadCommaField(line, position, field, false);
    ReadCommaField(line, position, field, false);
    EXPECT_EQ(field.ToStdString(), "y");
    for (int i = 0; i < 3; ++i) {
        ReadCommaField(line, position, field, false);
        EXPECT_EQ(field.Length(), 0);
    }
}

TEST(DelimitedFields, TrimmingTakesBlanksOnly)
{
    const LStr255 line(" x ,\tt\t");
    int32_t position = 1;
    LStr255 field;
    ReadCommaField(line, position, field, true);
    EXPECT_EQ(field.ToStdString(), "x");
    ReadCommaField(line, position, field, true);
    EXPECT_EQ(field.ToStdString(), "\tt\t");
    position = 1;
    ReadCommaField(line, position, field, false);
    EXPECT_EQ(field.ToStdString(), " x ");
}

TEST(DelimitedFields, TabFieldsByNumber)
{
    const LStr255 line("a\tb");
    const struct {
        int16_t n;
        bool result;
        const char* field;
        int32_t start;
        int32_t length;
    } cases[] = {{0, true, "a", 1, 2}, {1, true, "b", 3, 2}, {2, false, "", 5, 0}};
    for (const auto& row : cases) {
        LStr255 field("old");
        int32_t start = -1;
        int32_t length = -1;
        EXPECT_EQ(GetTabField(line, row.n, field, start, length), row.result) << row.n;
        EXPECT_EQ(field.ToStdString(), row.field) << row.n;
        EXPECT_EQ(start, row.start) << row.n;
        EXPECT_EQ(length, row.length) << row.n;
    }
    LStr255 field("old");
    int32_t start = -1;
    int32_t length = -1;
    EXPECT_FALSE(GetTabField(line, 256, field, start, length));
    EXPECT_FALSE(GetTabField(line, -1, field, start, length));
    EXPECT_EQ(field.ToStdString(), "old");
    EXPECT_EQ(start, -1);
}

TEST(DelimitedFields, FourCommaFieldsFillMissingOnesEmpty)
{
    LStr255 first, second, third("x"), fourth("y");
    ReadFourCommaFields(LStr255(" one , two"), first, second, third, fourth);
    EXPECT_EQ(first.ToStdString(), "one");
    EXPECT_EQ(second.ToStdString(), "two");
    EXPECT_EQ(third.Length(), 0);
    EXPECT_EQ(fourth.Length(), 0);
}

} // namespace
