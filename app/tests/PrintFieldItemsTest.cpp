// The print options dialog's field popups from the sky view's field-of-view menu: the compact
// items with their widths, names as the user reads them, and the fixed fields without a view.
#include "app/PrintFieldItems.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"
#include "timeloc/fov/FieldMenuServices.h"
#include "timeloc/toolbar/ZoomLevels.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace nav_test;

TEST(PrintFieldItems, TheMenusFieldsWithTheirWidthsAndTheFixedFieldsWithoutAView)
{
    constexpr double kDegree = std::numbers::pi / 180.0;
    panetest::UseProgramResources();
    StNavigationWorld world;
    StNavigationWindow sky(world.situation.get(), 400, 200);
    TZoomLevelList saved;
    saved.swap(gZoomLevels);
    AddDefaultZoomLevel(gZoomLevels, 5.0 * kDegree);
    auto wide = std::make_unique<TUnit>();
    wide->mName = LStr255("Wide & far");
    wide->mValue = 170.0 * kDegree; // beyond the limit: offered all the same
    gZoomLevels.push_back(std::move(wide));

    const std::vector<PrintFieldItem> items = FieldMenuPrintItems(sky.scene);
    ASSERT_EQ(items.size(), 3u) << "the current field and the two fixed fields";
    double width = 0.0, height = 0.0;
    sky.scene->GetProjector().GetFieldOfView(width, height, true);
    EXPECT_DOUBLE_EQ(items[0].fieldOfView, width);
    EXPECT_EQ(items[1].text, "    Wide & far");
    EXPECT_DOUBLE_EQ(items[1].fieldOfView, 170.0 * kDegree);
    EXPECT_DOUBLE_EQ(items[2].fieldOfView, 5.0 * kDegree);
    EXPECT_EQ(FindFieldItemByText(items, "    Wide & far"), 2);
    gZoomLevels.swap(saved);

    const std::vector<PrintFieldItem> fixed = FieldMenuPrintItems(nullptr);
    EXPECT_EQ(fixed.size(), FixedPrintFieldItems().size());
}
