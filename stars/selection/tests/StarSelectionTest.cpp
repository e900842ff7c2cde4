// The star selection base: the three values every star selection carries, the magnitude in
// hundredths, and the window size of a selected star, which is the star layer's disc.

#include "stars/selection/THTSelection.h"
#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/layer/tests/StarSituationWorld.h"

#include "foundation/streams/LHandleStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using star_test::StarSituation;

namespace {

// A bright-star selection at (x, y, z) whose magnitude can be set to any double.
class MagnitudeStar : public THTSelection {
public:
    MagnitudeStar(double x, double y, double z, double magnitude) : THTSelection(Record(x, y, z), LStr255()),
        mMagnitude(magnitude)
    {
    }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    static HTStarRecord Record(double x, double y, double z)
    {
        RecordFields f;
        f.x = x;
        f.y = y;
        f.z = z;
        f.magnitudeCode = 160;
        return MakeRecord(f);
    }

private:
    double mMagnitude;
};

TEST(StarSelection, EveryStarSelectionCarriesKindLayerAndDrawOrder)
{
    THTSelection star(MagnitudeStar::Record(1, 0, 0), LStr255());
    EXPECT_EQ(star.GetKindCode(), 2003);
    EXPECT_EQ(star.GetLayerID(), 9000);
    EXPECT_EQ(star.GetDrawOrder(), 9500);
    std::unique_ptr<TSelection> copy(star.Clone());
    EXPECT_EQ(copy->GetKindCode(), 2003);
    EXPECT_EQ(copy->GetLayerID(), 9000);
    EXPECT_EQ(copy->GetDrawOrder(), 9500);
    TCartesian direction;
    copy->GetNativePosition(nullptr, direction);
    EXPECT_NEAR(direction.x, 1.0, 1e-9);

    // The stream begins with the class code and the star layer's id, as stored documents have it.
    LHandleStream stream;
    star.WriteStream(stream);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(OSType(stream.ReadSInt32()), FourCC("HipS"));
    EXPECT_EQ(stream.ReadSInt32(), 9000);
}

TEST(StarSelection, MagnitudeInHundredthsTruncatesTowardZero)
{
    const struct {
        double magnitude;
        int16_t hundredths;
    } cases[] = {
        {0.999, 99}, {5.678, 567}, {-1.466, -146}, {1.0, 100}, {0.0, 0},
        // Hundredths stored as a double in magnitudes land a rounding step below their value.
        {146 / 100.0, 146}, {29 / 100.0, 29}, {-29 / 100.0, -29}, {-144 / 100.0, -144},
        {1e9, 32767}, {-1e9, -32768}, {std::numeric_limits<double>::quiet_NaN(), 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TStarSelection::MagnitudeHundredths(c.magnitude), c.hundredths) << c.magnitude;
}

TEST(StarSelection, WindowSizeIsTheStarLayersDiscWithTheBasePointAndFlag)
{
    StarSituation world;
    TStarLayer& layer = world.StarLayer();
    world.scene.autoLimit = 600;
    layer.SetScene(&world.scene, false);

    // In view at the centre, beyond the label margin, and behind the projection.
    const struct {
        TCartesian direction;
        bool inView;
    } places[] = {
        {TCartesian(1, 0, 0), true},
        {TCartesian(std::cos(1.2), 0, std::sin(1.2)), false},
        {TCartesian(-1, 0, 0), false},
    };
    for (const auto& place : places) {
        for (double magnitude : {0.999, 3.5, -1.466}) {
            MagnitudeStar star(place.direction.x, place.direction.y, place.direction.z, magnitude);
            FPoint point{-1, -1};
            float size = -1.0f;
            const bool inView = star.GetScreenPosition(&world.scene, point, size);
            EXPECT_EQ(inView, place.inView) << magnitude << " at " << point.v;
            EXPECT_EQ(size, layer.GetStarDiscSize(TStarSelection::MagnitudeHundredths(magnitude))) << magnitude;
            FPoint projected;
            if (world.scene.projector.SkyToWindowF(4, place.direction, projected) && place.inView) {
                EXPECT_FLOAT_EQ(point.h, projected.h);
                EXPECT_FLOAT_EQ(point.v, projected.v);
            }
        }
    }
    // 0.999 asks for the disc of 99 hundredths, not 100.
    MagnitudeStar star(1, 0, 0, 0.999);
    FPoint point;
    float size = 0;
    star.GetScreenPosition(&world.scene, point, size);
    EXPECT_EQ(size, layer.GetStarDiscSize(99));
    EXPECT_NE(layer.GetStarDiscSize(99), layer.GetStarDiscSize(100));
}

TEST(StarSelection, WithoutAStarLayerTheSizeIsTheBases)
{
    // A scene that shows no situation: the point and flag of the base, its size (none).
    star_test::StarScene scene;
    MagnitudeStar star(1, 0, 0, 2.0);
    FPoint point;
    float size = -1.0f;
    EXPECT_TRUE(star.GetScreenPosition(&scene, point, size));
    EXPECT_EQ(size, 0.0f);
    EXPECT_NEAR(point.h, star_test::StarScene::kWidth / 2, 1.0);
    EXPECT_NEAR(point.v, star_test::StarScene::kHeight / 2, 1.0);
}

} // namespace
