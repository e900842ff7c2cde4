// The location dialog's maps over the built body data and the built body maps: the map layout
// in both directions, the day and night sides and the marker in pixels at the June solstice,
// the location map following its location and moved by a drag, the surface view's zoom buttons
// and scroll bars, and the untying at teardown.

#include "timeloc/locdialog/tests/LocationDialogTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TimeZones.h"
#include "bodies/catalogue/BodyImageSets.h"
#include "cmake/TestPaths.h"
#include "framework/controls/LScrollBar.h"
#include "framework/shell/TScrollerMessage.h"
#include "math/TPolar.h"
#include "platform/win32/WinGdi.h"
#include "skyview/trackers/TTracker.h"
#include "timeloc/location/TLocationMapView.h"
#include "timeloc/location/TSurfaceView.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

using locdialog_test::LocationDialogTest;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;
constexpr double kSolstice2025Noon = 2460848.0; // 2025-06-21 12:00 UT

// A location map outside a dialog: the day and night sides are drawn for the situation given.
class ProbeMap : public TLocationMapView {
public:
    ProbeMap(LWindow* window, int16_t width, int16_t height) : TLocationMapView(nullptr)
    {
        InitFromSettings(windowtest::PaneAt(kClassID, width, height, 0, 0));
        PutInside(window);
        OnSuperShown();
    }
    TSituation* shown = nullptr;

protected:
    TSituation* GetShownSituation() const override { return shown; }
};

// The mouse the drag loop sees: one point a poll while points are left, then the button is up.
std::deque<TPoint16>& Script()
{
    static std::deque<TPoint16> sScript;
    return sScript;
}
TPoint16 sLastScripted{};
bool ScriptButton() { return !Script().empty(); }
void ScriptMouse(LView*, TPoint16& outPoint)
{
    if (!Script().empty()) {
        sLastScripted = Script().front();
        Script().pop_front();
    }
    outPoint = sLastScripted;
}

class MapViewsTest : public LocationDialogTest {
protected:
    void SetUp() override
    {
        LocationDialogTest::SetUp();
        LoadBodyImageSetsFrom(LStr255(TestProgramPath("/Data/Planets")));
    }
    void TearDown() override
    {
        delete window;
        LocationDialogTest::TearDown();
    }
    ProbeMap* MakeMap(int16_t width, int16_t height)
    {
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        window->SetContentBounds(TRect16{20, 20, int16_t(40 + height), int16_t(40 + width)});
        window->Show();
        auto* map = new ProbeMap(window, width, height);
        windowtest::Drain();
        return map;
    }
    COLORREF PixelAt(LPane& pane, float v, float h)
    {
        TPoint16 point{int16_t(std::lround(v)), int16_t(std::lround(h))};
        pane.LocalToPortPoint(point);
        HDC dc = GetDC(window->GetOwnHWND());
        const COLORREF colour = GetPixel(dc, point.h, point.v) & 0xFFFFFF;
        ReleaseDC(window->GetOwnHWND(), dc);
        return colour;
    }
    static FPoint PointOf(const TMapView& map, double longitudeDegrees, double latitudeDegrees)
    {
        FPoint point{};
        map.LonLatToViewPoint(TPolar(longitudeDegrees * kDegree, latitudeDegrees * kDegree, 1.0), point);
        return point;
    }

    LWindow* window = nullptr;
};

TEST_F(MapViewsTest, TheMapPutsLongitudeZeroInTheMiddleAndTheNorthPoleAtTheTop)
{
    ProbeMap* map = MakeMap(400, 200);
    TRect16 frame{};
    map->GetFrameInLocal(frame);
    const float left = frame.left, top = frame.top;
    const struct {
        double longitude, latitude; // degrees
        float h, v;                 // from the frame's top-left corner
    } cases[] = {
        {0.0, 0.0, 200.0f, 100.0f}, {180.0, 0.0, 0.0f, 100.0f},   {-180.0, 0.0, 0.0f, 100.0f},
        {270.0, 0.0, 100.0f, 100.0f}, {90.0, 45.0, 300.0f, 50.0f}, {0.0, 90.0, 200.0f, 0.0f},
        {0.0, -90.0, 200.0f, 200.0f},
    };
    for (const auto& c : cases) {
        const FPoint point = PointOf(*map, c.longitude, c.latitude);
        EXPECT_NEAR(point.h - left, c.h, 1e-3) << c.longitude << " " << c.latitude;
        EXPECT_NEAR(point.v - top, c.v, 1e-3) << c.longitude << " " << c.latitude;
        TPolar back(0.0, 0.0, 7.0);
        map->ViewPointToLonLat(point, back);
        EXPECT_NEAR(std::remainder(back.longitude - c.longitude * kDegree, 2.0 * kPi), 0.0, 1e-5);
        EXPECT_GE(back.longitude, 0.0);
        EXPECT_LT(back.longitude, 2.0 * kPi);
        EXPECT_NEAR(back.latitude, c.latitude * kDegree, 1e-5);
        EXPECT_EQ(back.radius, 7.0) << "the radius is left as it was";
    }
    // Nothing is clamped: above the picture lies a latitude above the pole.
    TPolar above;
    map->ViewPointToLonLat(FPoint{top - 20.0f, left + 200.0f}, above);
    EXPECT_GT(above.latitude, kPi / 2.0);
}

TEST_F(MapViewsTest, AtTheSolsticeTheDaySideIsWashedTheNightSideKeptAndThePlaceMarked)
{
    ProbeMap* map = MakeMap(512, 256);
    document->GetCurrentTime().SetJulianDate(kSolstice2025Noon);
    TPlanetLocation* berlin = DocumentPlace();
    ASSERT_NE(berlin, nullptr);
    berlin->SetLatitude(52.52 * kDegree, true, true);
    berlin->SetLongitude(13.40 * kDegree, false, true, true);
    const FPoint subsolar = PointOf(*map, 0.0, 23.44);
    const FPoint antisolar = PointOf(*map, 180.0 - 0.5, -23.44); // just inside the right edge
    const FPoint marker = PointOf(*map, 13.40, 52.52);

    // The map alone: no place, no situation.
    map->SetLocation(berlin);
    map->SetLocation(nullptr);
    map->Draw(nullptr);
    ASSERT_TRUE(map->GetTexture().IsLoaded()) << "build the body maps first";
    const COLORREF plainSub = PixelAt(*map, subsolar.v, subsolar.h);
    const COLORREF plainAnti = PixelAt(*map, antisolar.v, antisolar.h);
    std::vector<COLORREF> plainMarker;
    for (float dv : {-1.0f, 0.0f, 1.0f})
        for (float dh : {-1.0f, 0.0f, 1.0f})
            plainMarker.push_back(PixelAt(*map, marker.v + dv, marker.h + dh));

    map->SetLocation(berlin);
    map->shown = document.get();
    map->Draw(nullptr);
    EXPECT_NE(PixelAt(*map, subsolar.v, subsolar.h), plainSub) << "the day side carries the wash";
    EXPECT_EQ(PixelAt(*map, antisolar.v, antisolar.h), plainAnti) << "the night side keeps the map";
    int reddened = 0, index = 0;
    for (float dv : {-1.0f, 0.0f, 1.0f})
        for (float dh : {-1.0f, 0.0f, 1.0f}) {
            const COLORREF now = PixelAt(*map, marker.v + dv, marker.h + dh);
            reddened += now != plainMarker[size_t(index++)] && GetRValue(now) > GetGValue(now);
        }
    EXPECT_GT(reddened, 0) << "the marker crosses within a pixel of the place";
}

TEST_F(MapViewsTest, TheMapFollowsItsPlaceButNotItsElevationOrZone)
{
    ProbeMap* map = MakeMap(300, 150);
    TPlanetLocation* place = DocumentPlace();
    const int32_t associations = place->CountAssociations();
    map->SetLocation(place);
    map->SetLocation(place); // again: still one listener, one tie
    EXPECT_EQ(place->CountAssociations(), associations + 1);
    EXPECT_EQ(map->GetBodyID(), 4);
    FSSpec earth{};
    map->GetFileSpec(earth);
    ASSERT_NE(earth.name[0], 0) << "the Earth has a map";
    auto reloaded = [&](MessageT message) {
        map->SetFileSpec(FSSpec{}, false);
        TLocationMessage broadcast(message, place);
        place->BroadcastMessage(broadcast);
        FSSpec now{};
        map->GetFileSpec(now);
        return now.name[0] != 0;
    };
    for (MessageT message : {msg_LocationChanged, msg_SurfaceCoordinatesChanged, msg_BoundToOtherBody})
        EXPECT_TRUE(reloaded(message)) << message;
    for (MessageT message : {msg_ElevationChanged, msg_TimeZoneChanged})
        EXPECT_FALSE(reloaded(message)) << message;
    delete window; // the map goes with its window and leaves the place's list
    window = nullptr;
    EXPECT_EQ(place->CountAssociations(), associations);
}

TEST_F(MapViewsTest, ADragMovesThePlaceAlongTheEdgesOfTheMapAndTheZoneFollows)
{
    ProbeMap* map = MakeMap(360, 180);
    TPlanetLocation* place = DocumentPlace();
    map->SetLocation(place);
    place->SetName(LStr255("Somewhere"));
    TRect16 frame{};
    map->GetFrameInLocal(frame);
    const auto at = [&](int v, int h) { return TPoint16{int16_t(frame.top + v), int16_t(frame.left + h)}; };
    const TTracker::ButtonReader button = TTracker::SetButtonReader(ScriptButton);
    const TTracker::MouseReader mouse = TTracker::SetMouseReader(ScriptMouse);
    struct Case {
        std::vector<TPoint16> drag;
        double longitude, latitude; // degrees, where the place ends
    };
    const Case cases[] = {
        {{at(90, 180), at(90, -50)}, -180.0, 0.0},  // beyond the left edge
        {{at(90, 180), at(90, 500)}, -180.0, 0.0},  // beyond the right edge: the same meridian
        {{at(90, 180), at(-40, 90)}, -90.0, 90.0},  // above the top
        {{at(90, 180), at(400, 270)}, 90.0, -90.0}, // below the bottom
        {{at(45, 270), at(45, 270)}, 91.0, 45.0},   // a still press ends a pixel to the right
    };
    for (const Case& c : cases) {
        Script().assign(c.drag.begin(), c.drag.end());
        MouseDownRecord record;
        record.localPoint = c.drag.front();
        map->ClickSelf(record);
        EXPECT_NEAR(place->GetLongitude() / kDegree, c.longitude, 1e-3) << c.drag.back().h;
        EXPECT_NEAR(place->GetLatitude() / kDegree, c.latitude, 1e-3) << c.drag.back().v;
        EXPECT_EQ(place->GetCustomName().Length(), 0) << "a picked place has no name";
        EXPECT_EQ(place->GetTimeZoneSeconds(),
                  TimeZoneForPosition(TPolar(place->GetLongitude(), place->GetLatitude(), 1.0)));
    }
    Script().clear();
    TTracker::SetButtonReader(button);
    TTracker::SetMouseReader(mouse);
    EXPECT_EQ(TTracker::GetOverlayTracker(), nullptr);
}

TEST_F(MapViewsTest, TheSurfaceViewsButtonsAndBarsZoomAndScrollTheMap)
{
    TLocationDialog* dialog = OpenOnDocument();
    ASSERT_NE(dialog, nullptr);
    auto* surface = dynamic_cast<TSurfaceView*>(dialog->FindPaneByID(TSurfaceView::kClassID));
    auto* map = dynamic_cast<TLocationMapView*>(dialog->FindPaneByID(TLocationMapView::kClassID));
    auto* vertical = dynamic_cast<LScrollBar*>(dialog->FindPaneByID(TSurfaceView::kVerticalBar));
    auto* horizontal = dynamic_cast<LScrollBar*>(dialog->FindPaneByID(TSurfaceView::kHorizontalBar));
    ASSERT_TRUE(surface != nullptr && map != nullptr && vertical != nullptr && horizontal != nullptr);
    EXPECT_EQ(map->GetLocation(), dialog->GetWorkingLocation()) << "the map shows the working copy";
    auto send = [&](MessageT message) {
        TMessage m(message, 0, nullptr);
        surface->ListenToMessage(m);
    };
    const int32_t half = vertical->GetMaxValue() / 2;

    send(TSurfaceView::kZoomOut); // at zoom 1 already
    EXPECT_DOUBLE_EQ(map->GetZoom(), 1.0);
    EXPECT_FALSE(vertical->IsEnabled());
    EXPECT_EQ(vertical->GetValue(), half);
    send(TSurfaceView::kZoomIn);
    EXPECT_NEAR(map->GetZoom(), 1.2, 1e-12);
    EXPECT_TRUE(vertical->IsEnabled());
    EXPECT_TRUE(horizontal->IsEnabled());
    EXPECT_EQ(horizontal->GetValue(), half);
    for (int i = 0; i < 30; ++i)
        send(TSurfaceView::kZoomIn);
    EXPECT_DOUBLE_EQ(map->GetZoom(), 20.0);

    // At zoom 2 an arrow moves the map by 0.005 of the scroll range, a page by 0.375, and a
    // step past the end stops there.
    map->ZoomBy(0.01, 0.5f, 0.5f);
    map->ZoomBy(2.0, 0.5f, 0.5f);
    const struct {
        int16_t part;
        double fraction;
    } steps[] = {{kScrollPartLineDown, 0.505}, {kScrollPartPageDown, 0.88}, {kScrollPartPageDown, 1.0},
                 {kScrollPartLineUp, 0.995}, {kScrollPartThumb, 0.995}};
    for (const auto& step : steps) {
        TScrollerMessage message(205, 0, static_cast<LControl*>(horizontal), horizontal, step.part);
        surface->ListenToMessage(message);
        FPoint position{};
        map->GetScrollPosition(position);
        EXPECT_NEAR(position.h, step.fraction, 2e-3) << step.part;
    }
    // The centre button brings the place back to the middle, as far as the zoom allows.
    send(TSurfaceView::kCentre);
    auto* place = dynamic_cast<TPlanetLocation*>(dialog->GetWorkingLocation());
    ASSERT_NE(place, nullptr);
    EXPECT_NEAR(map->GetCentreV(), std::clamp((kPi / 2.0 - place->GetLatitude()) / kPi, 0.25, 0.75), 1e-5);
}

} // namespace
