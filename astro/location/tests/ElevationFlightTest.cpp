// The flight to an elevation through a scripted view: targets near enough or not a number, a
// descent, the keys that stop it or finish it, a target the location clamps away, and the view's
// turn and tilt.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/FlightView.h"
#include "math/TPolar.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace location_test;

namespace {

using Key = TLocationFlightView::FlightKey;

class ScriptedView : public TLocationFlightView
{
public:
    double GetFrameSeconds() override { return 0.05; }
    bool BeginDirectDrawing() override
    {
        ++mBegins;
        return mCanDraw;
    }
    void EndDirectDrawing() override { ++mEnds; }
    void DrawFrameNow() override { ++mFrames; }
    Key PollFlightKeys() override
    {
        ++mPolls;
        return mPolls == mKeyAtPoll ? mKey : Key::None;
    }
    void GetViewDirection(TPolar& out) override { out = mDirection; }
    void SetViewDirection(const TPolar& direction) override
    {
        mDirections.push_back(direction);
        mDirection = direction;
    }

    bool mCanDraw = true;
    int mBegins = 0, mEnds = 0, mFrames = 0, mPolls = 0;
    int mKeyAtPoll = -1;
    Key mKey = Key::None;
    TPolar mDirection{1.0, 0.3, 1.0};
    std::vector<TPolar> mDirections;
};

using ElevationFlight = LocationWorld;

} // namespace

TEST_F(ElevationFlight, TargetsThatAreNotFlownTo)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->StoreElevation(1000.0, false);
    for (const double target : {1050.0, 950.0, std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity()}) {
        ScriptedView view;
        location->FlyToElevation(view, target);
        EXPECT_EQ(view.mBegins, 0) << target;
        EXPECT_DOUBLE_EQ(location->GetElevation(), 1000.0);
    }
    // A view that cannot draw by itself now.
    ScriptedView busy;
    busy.mCanDraw = false;
    location->FlyToElevation(busy, 5000.0);
    EXPECT_EQ(busy.mEnds, 0);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 1000.0);
}

TEST_F(ElevationFlight, ADescentEndsAtOneMetreWithTheViewTiltedTowardsTheLimb)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->StoreElevation(100.0, false);
    ScriptedView view;
    location->FlyToElevation(view, 0.2);
    EXPECT_LE(location->GetElevation(), 1.0);
    EXPECT_GT(view.mFrames, 5);
    EXPECT_EQ(view.mEnds, 1);
    ASSERT_FALSE(view.mDirections.empty());
    // Longitude 1 rad (below pi) turns towards 0; the latitude goes down towards the limb.
    EXPECT_LT(view.mDirections.back().longitude, 1.0);
    EXPECT_LT(view.mDirections.back().latitude, 0.3);
    for (const TPolar& d : view.mDirections) {
        EXPECT_TRUE(std::isfinite(d.latitude) && std::isfinite(d.longitude));
        EXPECT_GE(d.longitude, 0.0);
        EXPECT_LE(d.latitude, 1.5707963267948966);
    }
}

TEST_F(ElevationFlight, KeysStopWhereItStandsOrFinishAtTheTarget)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->StoreElevation(1000.0, false);
    ScriptedView stop;
    stop.mKeyAtPoll = 3;
    stop.mKey = Key::Stop;
    location->FlyToElevation(stop, 1e6);
    EXPECT_EQ(stop.mFrames, 3);
    EXPECT_GT(location->GetElevation(), 1000.0);
    EXPECT_LT(location->GetElevation(), 1e6);

    location->StoreElevation(1000.0, false);
    ScriptedView finish;
    finish.mKeyAtPoll = 2;
    finish.mKey = Key::Finish;
    location->FlyToElevation(finish, 1e6);
    EXPECT_DOUBLE_EQ(location->GetElevation(), 1e6);
    EXPECT_EQ(finish.mFrames, 3); // two steps and the final frame
    EXPECT_EQ(finish.mDirection.longitude, 0.0);
    EXPECT_EQ(finish.mEnds, 1);
}

TEST_F(ElevationFlight, ATargetTheLocationClampsAwayEndsTheFlight)
{
    TPlanetLocation* location = HeldEarthLocation();
    location->StoreElevation(1e25, false);
    ScriptedView view;
    location->FlyToElevation(view, 1e300); // far beyond the highest elevation
    EXPECT_EQ(view.mEnds, 1);
    EXPECT_LT(location->GetElevation(), 1e300);
    EXPECT_LT(view.mFrames, 10000);
}
