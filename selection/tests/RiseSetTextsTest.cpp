// The rise and set texts by status: the template's markers, the list items that stand for the
// statuses, and the common text for a missing time. Universal time (no observer on the Earth).

#include "foundation/strings/LString.h"
#include "layers/selection/TSelection.h"
#include "layers/tests/LayerFakes.h"
#include "math/TCartesian.h"
#include "selection/RiseSetTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An object whose rise, transit and set are given.
class GivenTimes : public TSelection
{
public:
    GivenTimes(int32_t status) : TSelection(0, 0, 9500), mStatus(status)
    {
        const LStr255 name("Sirius");
        SetName(&name);
    }
    TSelection* Clone() const override { return nullptr; }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = TCartesian(1, 0, 0); }
    int32_t ComputeRiseTransitSet(SelectionSituation*, SRiseTransitSet& outTimes, double, bool) const override
    {
        outTimes.rise = mStatus == 2 ? 0.0 : 2460325.273508;
        outTimes.transit = 2460325.462936;
        outTimes.set = mStatus == 2 ? 0.0 : 2460325.652364;
        return outTimes.status = mStatus;
    }

private:
    int32_t mStatus;
};

std::string Text(const LString& text)
{
    return text.ToStdString();
}

TEST(RiseSetTexts, TheTemplateIsFilledOnlyWhenTheObjectRisesAndSets)
{
    layer_test::StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen());
    LStr255 text("* rises @1 @2, culminates @3 @4, sets @5 @6; *");
    EXPECT_TRUE(FillRiseSetText(GivenTimes(0), nullptr, text, false));
    const std::string filled = Text(text);
    EXPECT_EQ(filled.rfind("Sirius rises ", 0), 0u) << filled;
    EXPECT_EQ(filled.find('@'), std::string::npos) << filled;
    EXPECT_NE(filled.find("; *"), std::string::npos) << filled; // the first "*" only
    // Universal time on the 24-hour clock off the Earth: 18:33 rise, 23:06 transit, 03:39 set.
    EXPECT_NE(filled.find("18:33"), std::string::npos) << filled;
    EXPECT_NE(filled.find("23:06"), std::string::npos) << filled;
    EXPECT_NE(filled.find("03:39"), std::string::npos) << filled;
    EXPECT_NE(filled.find("UT"), std::string::npos) << filled;

    for (int32_t status : {1, 2, 3, 4, 5}) {
        LStr255 untouched("* @1 @2");
        EXPECT_FALSE(FillRiseSetText(GivenTimes(status), nullptr, untouched, false)) << status;
        EXPECT_EQ(Text(untouched), "* @1 @2");
    }
}

TEST(RiseSetTexts, TheDetailsUseTheStatusTextsOfTheList)
{
    layer_test::StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen());
    const std::string never = Text(LStr255(10198, 4));
    const std::string below = Text(LStr255(10198, 5));
    const std::string unavailable = Text(LStr255(10198, 7));
    const std::string none = Text(LStr255(10007, 28));
    ASSERT_FALSE(never.empty());
    ASSERT_FALSE(none.empty());
    struct Row {
        int32_t status;
        bool answer;
        std::string rise, transit, set; // "time": a built text
    };
    const Row rows[] = {
        {0, true, "time", "time", "time"},       {1, false, unavailable, unavailable, unavailable},
        {2, true, never, "time", never},         {3, false, below, below, below},
        {4, true, "time", "time", none},         {5, true, none, "time", "time"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        SRiseTransitSet times;
        LStr255 rise, transit, set;
        EXPECT_EQ(FillRiseTransitSetDetails(GivenTimes(row.status), nullptr, 10198, false, false, times, rise, transit,
                                            set),
                  row.answer);
        EXPECT_EQ(times.status, row.status);
        EXPECT_EQ(times.transit, 2460325.462936); // universal time, as computed
        auto check = [](const std::string& expected, const LString& got, const char* time) {
            if (expected == "time") {
                EXPECT_NE(Text(got).find(time), std::string::npos) << Text(got);
                EXPECT_EQ(Text(got).find('@'), std::string::npos) << Text(got);
            } else {
                EXPECT_EQ(Text(got), expected);
            }
        };
        check(row.rise, rise, "18:33");
        check(row.transit, transit, "23:06");
        check(row.set, set, "03:39");
    }
}

} // namespace
