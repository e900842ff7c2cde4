// The online update check's settings: read from a preference list key by key, written back, and
// set to the factory settings by the edition.
#include "app/UpdateCheckSettings.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(UpdateCheckSettings, ReadsWhatTheListHoldsWritesItBackAndResetsByEdition)
{
    UseProgramResources();
    UpdateCheckSettings settings;
    settings.lastCheckJulianDate = 2461000.25;
    TValueList partial;
    partial.SetLongRes(10108, 40, 30, false);
    settings.ReadSettings(partial);
    EXPECT_EQ(settings.intervalDays, 30);
    EXPECT_TRUE(settings.autoCheck);
    EXPECT_DOUBLE_EQ(settings.lastCheckJulianDate, 2461000.25);

    settings.autoCheck = false;
    settings.askFirst = false;
    TValueList written;
    settings.WriteSettings(written);
    UpdateCheckSettings back;
    back.ReadSettings(written);
    EXPECT_FALSE(back.autoCheck);
    EXPECT_FALSE(back.askFirst);
    EXPECT_EQ(back.intervalDays, 30);
    EXPECT_DOUBLE_EQ(back.lastCheckJulianDate, 2461000.25);

    for (double bad : {-1.0, std::nan("")}) {
        TValueList list;
        list.SetDoubleRes(10108, 25, bad, 1, 18, false);
        back.ReadSettings(list);
        EXPECT_EQ(back.lastCheckJulianDate, 0.0) << bad;
    }

    for (bool edition : {true, false}) {
        back.connectorKind = 3;
        back.ResetUpdateSettings(edition);
        EXPECT_EQ(back.autoCheck, edition);
        EXPECT_TRUE(back.askFirst);
        EXPECT_EQ(back.intervalDays, 7);
        EXPECT_EQ(back.lastCheckJulianDate, 0.0);
        EXPECT_EQ(back.connectorKind, 1);
    }
}
