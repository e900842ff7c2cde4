// The selections' services the application installs: a selection names its constellation
// through the constellation data item while one exists, and 100 without it.

#include "app/SelectionServicesSetup.h"

#include "cmake/TestPaths.h"
#include "guides/constellations/ConstellationLookup.h"
#include "guides/constellations/TConstellationDI.h"
#include "platform/quicktime/MacResources.h"
#include "stars/selection/THTSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

TEST(SelectionServicesTest, ASelectionNamesItsConstellationThroughTheDataItem)
{
    int16_t resources = 0;
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr"), &resources), 0);
    HTStarRecord sirius{};
    const double ra = 101.28716 * M_PI / 180.0, dec = -16.71612 * M_PI / 180.0;
    constellations::WriteFixedVector(
        TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)),
        sirius.head);
    sirius.head[15] = 128;
    const THTSelection star(sirius, LStr255("Sirius"));
    InstallSelectionServices();
    EXPECT_EQ(star.GetConstellation(nullptr), 100);
    {
        auto item = std::make_unique<TConstellationDI>();
        EXPECT_EQ(star.GetConstellation(nullptr), 13); // Canis Major
    }
    EXPECT_EQ(star.GetConstellation(nullptr), 100);
    RemoveSelectionServices();
    CloseResFile(resources);
}
