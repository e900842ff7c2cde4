// Picking bright stars: the search action's rules on a cell of made-up records, and a click on
// Sirius in a view of the built file.

#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/layer/tests/BuiltStarSituation.h"
#include "stars/selection/THTSelection.h"

#include "platform/powerplant/TArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using star_test::BuiltStarSituation;
using star_test::DirectionOf;

// A star the angle (radians) from the x axis, at a magnitude code.
HTStarRecord StarAt(double angle, uint32_t magnitudeCode)
{
    RecordFields f;
    f.x = std::cos(angle);
    f.y = std::sin(angle);
    f.magnitudeCode = magnitudeCode;
    return MakeRecord(f);
}

class StarPick : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseStarResources();
        ASSERT_TRUE(sky.IsReady()) << "build the bright-star file (target nc_star_file) first";
        layer = &sky.StarLayer();
        sky.Gaze(TCartesian(1.0, 0.0, 0.0));
        layer->SetScene(&sky.scene, false);
        layer->mLimitingMagnitude = 600;
        pixel = sky.scene.projector.GetInverseScale();
    }
    // The single-best search over the records, in their order: the kept star's index or -1.
    int Best(const std::vector<HTStarRecord>& cell)
    {
        sky.item->BeginSearch(TCartesian(1.0, 0.0, 0.0), static_cast<LayerScene*>(&sky.scene), nullptr, 0.0);
        Run(cell);
        std::unique_ptr<TSelection> found(sky.item->GetSearchResult());
        sky.item->EndSearch();
        if (found == nullptr)
            return -1;
        auto* star = dynamic_cast<THTSelection*>(found.get());
        for (size_t i = 0; i < cell.size(); ++i)
            if (std::memcmp(&star->GetRecord(), &cell[i], 28) == 0)
                return int(i);
        return -2;
    }
    void Run(const std::vector<HTStarRecord>& cell)
    {
        (sky.item->*sky.item->GetSearchAction())(reinterpret_cast<const uint8_t*>(cell.data()),
            int32_t(cell.size() * 28), layer);
    }

    BuiltStarSituation sky;
    TStarLayer* layer = nullptr;
    double pixel = 0.0;
};

TEST_F(StarPick, SingleBestKeepsTheNearerUnlessTheOtherIsBrighterWithinTwoPixels)
{
    const uint32_t bright = 160, faint = 200; // 1.00 and 2.25
    const struct {
        double first, second; // in pixels
        uint32_t firstCode, secondCode;
        int wins;
    } cases[] = {
        {1.0, 1.2, faint, bright, 1},  // brighter within the band
        {1.0, 1.2, bright, faint, 0},  // fainter and farther
        {1.0, 3.5, faint, bright, 0},  // outside the band even when brighter
        {4.0, 1.0, bright, faint, 1},  // nearer by more than two pixels whatever the magnitudes
        {1.0, 1.0, bright, bright, 0}, // a tie keeps the first
        {100.0, 200.0, bright, bright, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Best({StarAt(c.first * pixel, c.firstCode), StarAt(c.second * pixel, c.secondCode)}), c.wins)
            << c.first << " " << c.second;
    // Anything 90 degrees or more away is no hit at all.
    EXPECT_EQ(Best({StarAt(1.6, bright), StarAt(3.0, bright)}), -1);
}

TEST_F(StarPick, ACellEndsAtItsFirstStarFainterThanTheLimit)
{
    // 3.00, 4.50 and 7.00 at a limit of 6.00: the third, although nearest, is never seen.
    std::vector<HTStarRecord> cell = {StarAt(0.02, 224), StarAt(0.01, 272), StarAt(0.0, 352)};
    EXPECT_EQ(Best(cell), 1);
    TArray<TSelection*> found;
    sky.item->BeginSearch(TCartesian(1.0, 0.0, 0.0), static_cast<LayerScene*>(&sky.scene), &found, 1.0);
    Run(cell);
    sky.item->EndSearch();
    EXPECT_EQ(found.GetCount(), 2u);
    for (ArrayIndexT i = 1; i <= ArrayIndexT(found.GetCount()); ++i)
        delete found[i];
}

TEST_F(StarPick, CollectTakesStarsStrictlyInsideTheRadius)
{
    const double radius = 0.001;
    std::vector<HTStarRecord> cell = {StarAt(std::asin(0.000999), 160), StarAt(std::asin(0.001), 160)};
    TArray<TSelection*> found;
    sky.item->BeginSearch(TCartesian(1.0, 0.0, 0.0), static_cast<LayerScene*>(&sky.scene), &found, radius);
    Run(cell);
    sky.item->EndSearch();
    ASSERT_EQ(found.GetCount(), 1u);
    EXPECT_NEAR(found[1]->GetHitDistance(), 0.000999, 1e-9);
    delete found[1];
}

TEST_F(StarPick, AClickOnSiriusSelectsSirius)
{
    const TCartesian sirius = DirectionOf(101.28716, -16.71612);
    sky.Gaze(sirius);
    for (const FPoint offset : {FPoint{0.0f, 0.0f}, FPoint{2.0f, -2.0f}}) {
        FPoint p = sky.WindowPoint(sirius);
        p.v += offset.v;
        p.h += offset.h;
        std::unique_ptr<TSelection> found(
            layer->FindSelectionNear(&sky.scene, p.v, p.h, 14.0 * sky.scene.projector.GetInverseScale(), false));
        ASSERT_NE(found, nullptr);
        auto* star = dynamic_cast<THTSelection*>(found.get());
        ASSERT_NE(star, nullptr);
        int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
        star->GetRecord().GetIdentifiers(star->GetAuxText(), catalogue, region, inRegion, component);
        EXPECT_EQ(catalogue, 32349);
        EXPECT_LT(found->GetHitDistance(), 3.0 * sky.scene.projector.GetInverseScale());
    }
    // Every star within a degree, each strictly inside.
    TArray<TSelection*> near;
    const FPoint p = sky.WindowPoint(sirius);
    const double degree = 0.017453292519943295;
    layer->CollectSelectionsNear(near, &sky.scene, p.v, p.h, degree);
    ASSERT_GE(near.GetCount(), 1u);
    bool siriusIn = false;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(near.GetCount()); ++i) {
        EXPECT_LT(near[i]->GetHitDistance(), degree);
        siriusIn = siriusIn || near[i]->GetMagnitude(nullptr) < -1.0;
        delete near[i];
    }
    EXPECT_TRUE(siriusIn);
}

} // namespace
