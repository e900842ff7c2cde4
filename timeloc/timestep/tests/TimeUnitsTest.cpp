// The program's time units in the preferences: the built-in units, the stored ones replacing
// them, and what the preference lists from outside may not do to the list.
#include "timeloc/timestep/TimeUnits.h"

#include "framework/panes/tests/PaneTestSupport.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

class TimeUnitsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        gTimeUnitList.clear();
    }
    void TearDown() override { gTimeUnitList.clear(); }

    static std::string Names()
    {
        std::string out;
        for (const auto& unit : gTimeUnitList)
            out += (out.empty() ? "" : ",") + unit->mName.ToStdString();
        return out;
    }
    // A stored unit N under the preferences' keys.
    static void Store(TValueList& list, int32_t n, const char* name, double days, double multiplier = 1.0)
    {
        TTimeStep step;
        step.mName = LStr255(name);
        step.mValue = days;
        step.mMultiplier = multiplier;
        step.WriteValueList(list, LStr255(10090, 8), LStr255(std::to_string(n).c_str()));
    }
};

TEST_F(TimeUnitsTest, PreferencesWithoutUnitsGiveTheBuiltInUnitsInOrderOfLength)
{
    EXPECT_TRUE(gTimeUnitList.empty()) << "empty until the preferences are read";
    TValueList none;
    LoadTimeUnits(&none);
    EXPECT_EQ(Names(), "seconds,minutes,hours,days (sidereal),days,lunar months,years");
    EXPECT_DOUBLE_EQ(gTimeUnitList[3]->mValue, 0.9972695601851852);
    EXPECT_DOUBLE_EQ(gTimeUnitList[0]->mValue, 1.0 / 86400.0);
}

TEST_F(TimeUnitsTest, SavedUnitsComeBackInOrderAndReplaceWhatTheListHeld)
{
    TValueList none;
    LoadTimeUnits(&none);
    TValueList stored;
    Store(stored, 3, "A", 0.5);
    Store(stored, 2, "B", 2.0);
    Store(stored, 1, "C", 10.0);
    stored.SetLongRes(10090, 6, 3, false);
    LoadTimeUnits(&stored);
    EXPECT_EQ(Names(), "A,B,C") << "the stored units replace the built-in ones";

    TValueList saved;
    SaveTimeUnits(&saved);
    int32_t count = 0;
    ASSERT_TRUE(saved.GetLongRes(10090, 6, count));
    EXPECT_EQ(count, 3);
    LStr255 first;
    ASSERT_TRUE(saved.GetString(LStr255("TimeUnitUnitName3"), first));
    EXPECT_EQ(first.ToStdString(), "A") << "the first unit is stored as number 3";

    // Every preference list applied carries the units: applying it again never duplicates them,
    // and a list without the count changes nothing.
    LoadTimeUnits(&saved);
    LoadTimeUnits(&saved);
    LoadTimeUnits(&none);
    LoadTimeUnits(nullptr);
    EXPECT_EQ(Names(), "A,B,C");
}

TEST_F(TimeUnitsTest, UnusableStoredUnitsAreDroppedAndTheCountIsBounded)
{
    TValueList stored;
    Store(stored, 5, "good", 1.0);
    Store(stored, 4, "zero", 0.0);
    Store(stored, 3, "negative multiplier", 1.0, -2.0);
    Store(stored, 2, "not a number", std::numeric_limits<double>::quiet_NaN());
    stored.SetString(LStr255("TimeUnitUnitName1"), LStr255("no length"), false);
    stored.SetLongRes(10090, 6, 5, false);
    LoadTimeUnits(&stored);
    EXPECT_EQ(Names(), "good");

    TValueList many;
    for (int32_t n = 1; n <= 150; ++n)
        Store(many, n, ("u" + std::to_string(n)).c_str(), double(n));
    many.SetLongRes(10090, 6, 2000000000, false);
    LoadTimeUnits(&many);
    EXPECT_EQ(gTimeUnitList.size(), size_t(kMaxStoredTimeUnits));
    EXPECT_EQ(gTimeUnitList.front()->mName.ToStdString(), "u1");
}

} // namespace
