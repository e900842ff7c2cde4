// The postal-code table converter: the record form, the order by code, and entries that make
// no record.

#include "tools/postalbuild/PostalBuild.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace postalbuild;

TEST(PostalBuild, RecordsAre26BytesWithFourDecimals)
{
    EXPECT_EQ(FormatRecord("10001", 40.7484, -73.9967), "U10001 40.7484 -73.9967  \n");
    // The longest record there is fills the 25 bytes exactly.
    EXPECT_EQ(FormatRecord("96799", -14.27, -170.7), "U96799 -14.2700 -170.7000\n");
    for (const auto& bad : {FormatRecord("1000", 1, 1), FormatRecord("100011", 1, 1), FormatRecord("1000a", 1, 1),
                            FormatRecord("10001", 91, 1), FormatRecord("10001", 1, -180.5),
                            FormatRecord("10001", std::nan(""), 1)})
        EXPECT_EQ(bad, "");
}

TEST(PostalBuild, TheTableIsSortedByCodeAndSkipsWhatMakesNoRecord)
{
    const std::string text =
        "exports.codes = {\"90210\":{\"zip\":\"90210\",\"latitude\":34.0901,\"longitude\":-118.4065,\"city\":\"x\"},"
        "\"02139\":{\"zip\":\"02139\",\"latitude\":42.3647,\"longitude\":-71.1042},"
        "\"00000\":{\"zip\":\"00000\",\"latitude\":null,\"longitude\":1},"
        "\"A1\":{\"zip\":\"A1\",\"latitude\":1,\"longitude\":1},"
        "\"02139b\":{\"zip\":\"02139\",\"latitude\":1,\"longitude\":1},"
        "\"10001\":{\"zip\":\"10001\",\"longitude\":-73.9967,\"latitude\":40.7484}};\nexports.stash = [\"1\"];";
    SCounts counts;
    EXPECT_EQ(BuildTable(text, counts), "U02139 42.3647 -71.1042  \n"
                                        "U10001 40.7484 -73.9967  \n"
                                        "U90210 34.0901 -118.4065 \n");
    EXPECT_EQ(counts.read, 6u);
    EXPECT_EQ(counts.skipped, 3u);
}
