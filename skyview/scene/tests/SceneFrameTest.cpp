#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/TTimeStep.h"
#include "framework/draw/DebugReadout.h"
#include "framework/draw/TCorvaneGDI.h"
#include "math/TTimer.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "foundation/valuelist/TValueList.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

class SceneFrameTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

TEST_F(SceneFrameTest, AFrameCalculatesEveryLayerBeforeDrawingAnyInHandlerOrder)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    ASSERT_TRUE(sky.scene->IsOpenGLReady());
    MessageCounter drawn(msg_SituationFrameDrawn);
    world.situation->AddListener(&drawn);
    // The window's first paint was the first frame: 10001 at its start, 10002 at its end.
    EXPECT_EQ(sky.scene->GetFrameNumber(), 10002);
    Log().clear();
    sky.scene->DrawNow();
    EXPECT_EQ(Log(), (std::vector<std::string>{"calc 5001 10003", "calc 20002 10003", "draw 5001",
                                               "draw 20002"}));
    EXPECT_EQ(sky.scene->GetFrameNumber(), 10004);
    EXPECT_EQ(drawn.count, 1);
    sky.scene->DrawNow();
    EXPECT_EQ(sky.scene->GetFrameNumber(), 10006);
    EXPECT_EQ(drawn.count, 2);
    EXPECT_FALSE(sky.scene->IsInFrame());
}

// The drawing-statistics read-out as a list of what was written to it.
class RecordingReadout : public DebugReadout
{
public:
    RecordingReadout() { SetOpenDebugReadout(this); }
    ~RecordingReadout() override { SetOpenDebugReadout(nullptr); }
    void AddHeading(const LStr255& text) override { lines.push_back("# " + text.ToStdString()); }
    void AddLine(const LStr255& label, const LStr255& value, bool, const RGBColor&) override
    {
        lines.push_back(label.ToStdString() + " = " + value.ToStdString());
    }
    void FrameDrawn() override { ++frames; }
    std::vector<std::string> lines;
    int frames = 0;
};

TEST_F(SceneFrameTest, AnOpenReadOutHearsOfEachFrameWhoseLayersKeepTheirDrawingTimes)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    RecordingReadout readout;
    sky.scene->DrawNow();
    sky.scene->DrawNow();
    EXPECT_EQ(readout.frames, 2);
    // Each layer keeps its drawing time of the last frame.
    for (TLayer* layer : world.situation->GetLayers())
        layer->SetDrawTime(-1.0);
    sky.scene->DrawNow();
    for (TLayer* layer : world.situation->GetLayers())
        EXPECT_GE(layer->GetDrawTime(), 0.0) << layer->GetID();
    sky.scene->WriteDebugReadout();
    ASSERT_EQ(readout.lines.size(), 3u) << testing::PrintToString(readout.lines);
    EXPECT_EQ(readout.lines[0], "# Projector");
    EXPECT_EQ(readout.lines[1].rfind("PPR = ", 0), 0u);
    EXPECT_EQ(readout.lines[2].rfind("Geo = ", 0), 0u); // the centre's place, as text
}

TEST_F(SceneFrameTest, TheReadBackShowsEachLayerAtItsPixelsOverBlack)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, 200);
    ASSERT_EQ(image->height, 100);
    EXPECT_EQ(RGB(*image, 20, 20), 0xFF0000u);   // the first layer alone
    EXPECT_EQ(RGB(*image, 40, 40), 0x00FF00u);   // the later layer over the earlier one
    EXPECT_EQ(RGB(*image, 60, 60), 0x00FF00u);
    EXPECT_EQ(RGB(*image, 150, 90), 0x000000u);  // the background
    EXPECT_EQ(RGB(*image, 9, 20), 0x000000u);
    // The request lives for one frame only.
    sky.scene->DrawNow();
    EXPECT_EQ(sky.scene->CaptureOffscreen() != nullptr, true);
}

TEST_F(SceneFrameTest, WhiteSkyInvertsWhatWasDrawnBeforeTheSolarSystemAndInvertedPictureAll)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    // Red is drawn before the solar system (10000) and is inverted with the black sky; green comes
    // after, while the scene answers that it draws inverted.
    world.situation->GetOptions().SetWhiteSky(true);
    std::unique_ptr<TCapturedImage> white = sky.scene->CaptureOffscreen();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(RGB(*white, 150, 90), 0xFFFFFFu);
    EXPECT_EQ(RGB(*white, 20, 20), 0x00FFFFu);
    EXPECT_TRUE(QuadLayer::invertedWhileDrawing);
    world.situation->GetOptions().SetWhiteSky(false);
    world.situation->GetOptions().SetInvertedPicture(true);
    std::unique_ptr<TCapturedImage> inverted = sky.scene->CaptureOffscreen();
    ASSERT_NE(inverted, nullptr);
    // The whole finished frame is inverted before it goes to the screen.
    EXPECT_EQ(RGB(*inverted, 150, 90), 0xFFFFFFu);
    EXPECT_EQ(RGB(*inverted, 20, 20), 0x00FFFFu);
    EXPECT_TRUE(sky.scene->IsInvertedDrawing());
}

double gClockMicroseconds = 0.0;
double StandInClock()
{
    return gClockMicroseconds;
}

TEST_F(SceneFrameTest, ACrossFadeBlendsTheOldPictureWithAWeightThatFallsAsTheRootOfTheTimeLeft)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    ASSERT_TRUE(sky.scene->GetOpenGLDrawer().HasTextureRectangle());
    gClockMicroseconds = 1e9;
    SetMicrosecondClock(&StandInClock);
    sky.scene->StartCrossFade(0.005); // too short: nothing
    EXPECT_FALSE(sky.scene->IsFading());
    sky.scene->StartCrossFade(1.0); // grabs the red and green picture
    EXPECT_TRUE(sky.scene->IsFading());
    QuadLayer::hidden = true;        // the new picture is black
    sky.scene->DrawNow();            // the fade counts from here
    gClockMicroseconds += 250000.0;
    std::unique_ptr<TCapturedImage> blend = sky.scene->CaptureOffscreen();
    ASSERT_NE(blend, nullptr);
    const int red = int((blend->Pixel(20, 20) >> 16) & 0xFF);
    EXPECT_NEAR(red, 255.0 * std::sqrt(0.75), 2.0);
    EXPECT_TRUE(sky.scene->IsAnotherFrameWanted() || sky.scene->IsFading());
    gClockMicroseconds += 750000.0;
    std::unique_ptr<TCapturedImage> after = sky.scene->CaptureOffscreen();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(RGB(*after, 20, 20), 0x000000u);
    EXPECT_FALSE(sky.scene->IsFading());
    SetMicrosecondClock(nullptr);
}

TEST_F(SceneFrameTest, AResizeDuringACrossFadeShowsTheNewPicturePlainly)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    gClockMicroseconds = 1e9;
    SetMicrosecondClock(&StandInClock);
    sky.scene->StartCrossFade(1.0);
    QuadLayer::hidden = true;
    sky.scene->ResizeBy(10, 0, false);
    sky.scene->DrawNow();
    gClockMicroseconds += 250000.0;
    std::unique_ptr<TCapturedImage> plain = sky.scene->CaptureOffscreen();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(RGB(*plain, 20, 20), 0x000000u);
    EXPECT_TRUE(sky.scene->IsFading());
    SetMicrosecondClock(nullptr);
}

TEST_F(SceneFrameTest, TheAverageDrawTimeCountsTheDrawingAloneNotThePauseBetweenFrames)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    SetMicrosecondClock(&StandInClock);
    QuadLayer::onDraw = [](TScene&) { gClockMicroseconds += 10000.0; }; // 10 ms a frame
    const double before = sky.scene->GetAverageDrawMilliseconds();
    double expected = before;
    for (int frame = 0; frame < 3; ++frame) {
        gClockMicroseconds += 1.0e6; // a second between frames
        sky.scene->DrawNow();
        expected = expected - expected / 40.0 + 10.0 / 40.0;
    }
    SetMicrosecondClock(nullptr);
    QuadLayer::onDraw = nullptr;
    EXPECT_NEAR(sky.scene->GetAverageDrawMilliseconds(), expected, 1e-6);
    EXPECT_NEAR(sky.scene->GetLastDrawMilliseconds(), 10.0, 1e-6);
}

TEST_F(SceneFrameTest, APaneInsideTheSceneDrawsThroughOpenGLOnlyWhileAFrameIsOpen)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    ASSERT_TRUE(sky.scene->IsOpenGLReady());
    PaneSettings settings;
    settings.paneID = FourCC("Insi");
    settings.width = 20;
    settings.height = 20;
    settings.visible = true;
    settings.enabled = true;
    auto* inside = new LPane(settings);
    inside->PutInside(sky.scene);
    bool attachedInFrame = false;
    QuadLayer::onDraw = [&](TScene&) {
        inside->PrepareDrawing();
        attachedInFrame = TCorvaneGDI::Instance().GetOpenGLRenderer() != nullptr;
    };
    sky.scene->DrawNow();
    QuadLayer::onDraw = nullptr;
    EXPECT_TRUE(attachedInFrame);
    EXPECT_EQ(sky.scene->FindAncestorContext(), nullptr); // no frame open now
    inside->PrepareDrawing();
    EXPECT_EQ(TCorvaneGDI::Instance().GetOpenGLRenderer(), nullptr);
}

TEST_F(SceneFrameTest, ARequestFromInsideAFrameMakesNoNestedFrameButAnotherOneWanted)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    QuadLayer::drawRequest = true;
    Log().clear();
    const int32_t before = sky.scene->GetFrameNumber();
    sky.scene->DrawNow();
    EXPECT_EQ(Log().size(), 4u);
    EXPECT_EQ(sky.scene->GetFrameNumber(), before + 2);
}

TEST_F(SceneFrameTest, WithoutOpenGLTheBodiesComeOnceBeforeTheFirstLayerOfOrder3000)
{
    GetSceneServices().preferences.useOpenGL = false;
    int bodies = 0;
    GetSceneServices().drawBodies = [&bodies](TScene&, const TRect32&, bool) {
        ++bodies;
        Log().push_back("bodies");
    };
    StSceneWindow sky(world.situation.get(), 200, 100);
    ASSERT_FALSE(sky.scene->IsOpenGLReady());
    Log().clear();
    bodies = 0;
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    EXPECT_EQ(bodies, 1);
    ASSERT_EQ(Log().size(), 5u);
    EXPECT_EQ(Log()[2], "bodies"); // after both calculations, before every draw
    EXPECT_NE(image, nullptr);

    // With OpenGL the planet layer draws the bodies in its own turn.
    GetSceneServices().preferences.useOpenGL = true;
    StSceneWindow gl(world.situation.get(), 200, 100);
    bodies = 0;
    gl.scene->DrawNow();
    EXPECT_EQ(bodies, 0);
}

TEST_F(SceneFrameTest, DeferredDrawsWaitForTheSidePanelAndFlushOnceInInteractiveMode)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TMessage begins(msg_SidePanelSlideBegins);
    TMessage step(msg_SidePanelSlideStep);
    TMessage ends(msg_SidePanelSlideEnds);
    const int32_t start = sky.scene->GetFrameNumber();
    sky.scene->ListenToMessage(begins);
    sky.scene->DrawNow();
    EXPECT_EQ(sky.scene->GetFrameNumber(), start);
    EXPECT_TRUE(sky.scene->IsRedrawPending());
    sky.scene->ListenToMessage(step);
    EXPECT_EQ(sky.scene->GetFrameNumber(), start + 2);
    EXPECT_TRUE(sky.scene->IsDrawingSuspended());
    EXPECT_EQ(sky.scene->GetPortUpdateMode(), 1);
    sky.scene->ListenToMessage(ends);
    sky.scene->DrawNow();
    EXPECT_EQ(sky.scene->GetFrameNumber(), start + 4);
}

} // namespace

// The flowing time asks the scene for its situation's time-flow limit: mode 3 with its span stops
// the time; the factory mode 1 sets no limit.
TEST(SceneTimeLimit, TheSceneAnswersItsSituationsTimeFlowLimit)
{
    StSceneWorld world;
    StSceneWindow sky(world.situation.get(), 200, 100);
    EXPECT_EQ(sky.scene->GetTimeLimitKind(), 1);
    EXPECT_DOUBLE_EQ(sky.scene->GetTimeLimitSpanDays(), 10.0);
    TValueList limit;
    limit.SetLongRes(10087, 9, 3, false);
    limit.SetStringRes(10087, 7, LStr255("36h"), false);
    world.situation->GetOptions().ReadValueList(limit);
    EXPECT_EQ(sky.scene->GetTimeLimitKind(), 3);
    EXPECT_DOUBLE_EQ(sky.scene->GetTimeLimitSpanDays(), 1.5);
}

TEST_F(SceneFrameTest, AnExposedPartAloneStillDrawsTheWholeOpenGLFrame)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    ASSERT_TRUE(sky.scene->IsOpenGLReady());
    // A stopped clock: no new date asks for the whole frame either.
    world.situation->GetCurrentTime().SetFlowMode(kFlowStopped);
    sky.scene->DrawNow(); // nothing pending: the next frame need not be a full redraw
    RgnHandle exposed = NewRgn();
    SetRectRgn(exposed, 150, 60, 170, 80); // what an alert over the sky uncovers
    sky.scene->Draw(exposed);
    DisposeRgn(exposed);
    const TRect32 area = QuadLayer::lastArea;
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.left, 0);
    EXPECT_EQ(area.bottom, 100);
    EXPECT_EQ(area.right, 200);
}

// A still view with the time at the real rate: the timer's ticks that would draw the same picture
// draw nothing while the time runs on; a new second, or anything that asks for a frame, draws one.
class StillTicks : public SceneFrameTest
{
protected:
    void SetUp() override
    {
        gClockMicroseconds = 1e9;
        SetMicrosecondClock(&StandInClock);
        sky = std::make_unique<StSceneWindow>(world.situation.get(), 200, 100);
        TFlowingTime& time = world.situation->GetCurrentTime();
        time.SetJulianDate(kWholeSecond);
        time.SetRealTimeRate(1.0, true);
        sky->scene->DrawNow();
    }
    void TearDown() override
    {
        sky.reset();
        SetMicrosecondClock(nullptr);
    }
    // One tick a thirtieth of a second on: true when it drew a frame.
    bool Tick()
    {
        gClockMicroseconds += 1e6 / 30.0;
        const int32_t before = sky->scene->GetFrameNumber();
        sky->scene->SpendTime(FrameworkEvent{});
        return sky->scene->GetFrameNumber() != before;
    }
    static constexpr double kWholeSecond = 2460705.375; // 2025-01-29 21:00:00 UT
    std::unique_ptr<StSceneWindow> sky;
};

TEST_F(StillTicks, TicksThatWouldDrawTheSamePictureDrawNothingButTheTimeRunsOnToTheNextSecond)
{
    TFlowingTime& time = world.situation->GetCurrentTime();
    ASSERT_TRUE(time.IsRealTimeRate());
    int drawn = 0;
    for (int tick = 1; tick <= 29; ++tick)
        drawn += Tick() ? 1 : 0;
    EXPECT_EQ(drawn, 0);
    EXPECT_NEAR((time.GetJulianDate() - kWholeSecond) * 86400.0, 29.0 / 30.0, 1e-4);
    EXPECT_TRUE(Tick()); // 21:00:01 is shown
    EXPECT_FALSE(Tick());
}

TEST_F(StillTicks, WhatAsksForAFrameGetsItAtTheNextTick)
{
    struct Case
    {
        const char* what;
        std::function<void(TScene&)> ask;
    };
    const Case cases[] = {
        {"a forced redraw", [](TScene& scene) { scene.ForceRedraw(); }},
        {"an animation", [](TScene& scene) { scene.SetKeepAnimating(); }},
        {"a resize", [](TScene& scene) { scene.ResizeBy(4, 0, false); }},
        {"a tracked place", [](TScene& scene) { scene.TrackViewCentre(kFrameLocal); }},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(Tick()) << c.what;
        c.ask(*sky->scene);
        EXPECT_TRUE(Tick()) << c.what;
        sky->scene->StopTracking();
        sky->scene->DrawNow();
    }
}

TEST_F(StillTicks, TimeFlowingFasterThanTheRealRateDrawsEveryTick)
{
    TTimeStep step;
    step.mIsRate = true;
    step.mMultiplier = 1.0;
    step.mValue = 60.0; // a minute a second
    world.situation->GetCurrentTime().SetTimeStep(step);
    sky->scene->DrawNow();
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_TRUE(Tick()) << tick;
}
