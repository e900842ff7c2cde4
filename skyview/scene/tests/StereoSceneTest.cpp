// The stereo scene: the split layout's sizes and viewports, its commands, the update rectangle
// folded into the left picture, and one frame that holds both pictures and the line between
// them, with and without OpenGL.

#include "skyview/scene/tests/SceneTestSupport.h"

#include "platform/quicktime/draw/QDDrawing.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/scene/TStereoScene.h"

#include <memory>

using namespace scene_test;

namespace {

class StereoSceneTest : public ::testing::Test
{
protected:
    std::unique_ptr<StSceneWindow> MakeWindow(int16_t width, int16_t height)
    {
        auto sky = std::make_unique<StSceneWindow>(width, height, [this](const PaneSettings& pane) {
            return new TStereoScene(pane, ViewSettings{}, world.situation.get(), 0.0, 0.0, -1.0, -1.0, true);
        });
        stereo = static_cast<TStereoScene*>(sky->scene);
        return sky;
    }
    uint16_t MarkOf(CommandT command)
    {
        bool enabled = false;
        bool usesMark = false;
        uint16_t mark = 1;
        unsigned char name[256] = {0};
        stereo->GetCommandStatus(command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled && usesMark) << command;
        return mark;
    }

    StSceneWorld world;
    TStereoScene* stereo = nullptr; // the window's
};

TEST_F(StereoSceneTest, TheSplitHalvesTheDrawingAndPlacesTheRightViewportPastTheLine)
{
    struct Case {
        int16_t width;
        int16_t drawingWidth, leftRight, offset;
    };
    const Case cases[] = {{800, 399, 400, 401}, {201, 99, 100, 101}, {4, 1, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto sky = MakeWindow(c.width, 100);
        int16_t w = 0;
        int16_t h = 0;
        stereo->GetViewSize(w, h);
        EXPECT_EQ(w, c.width) << "single until split";
        EXPECT_EQ(stereo->GetLeftViewport().right, c.leftRight) << "the viewports are the split ones";
        EXPECT_TRUE(stereo->DoCommand(TStereoScene::kSplitPictureCommand, nullptr));
        stereo->GetViewSize(w, h);
        EXPECT_EQ(w, c.drawingWidth);
        EXPECT_EQ(h, 100);
        TRect32 drawing;
        stereo->GetLocalFrame32(drawing);
        EXPECT_EQ(drawing.left, 0);
        EXPECT_EQ(drawing.right, c.leftRight);
        EXPECT_EQ(drawing.bottom, 100);
        EXPECT_EQ(stereo->GetLeftViewport(), (TRect16{0, 0, 100, c.leftRight}));
        EXPECT_EQ(stereo->GetSecondPictureOffset(), c.offset);
        EXPECT_EQ(stereo->GetRightViewport(), (TRect16{0, c.offset, 100, int16_t(c.leftRight + c.offset)}));
    }
    // A resize recomputes the viewports, split or not.
    auto sky = MakeWindow(800, 100);
    stereo->ResizeBy(-200, 0, false);
    EXPECT_EQ(stereo->GetSecondPictureOffset(), 301);
    EXPECT_EQ(stereo->GetLeftViewport().right, 300);
}

TEST_F(StereoSceneTest, TheTwoCommandsMarkTheLayoutInForceAndRepeatingOneChangesNothing)
{
    auto sky = MakeWindow(200, 100);
    EXPECT_EQ(MarkOf(TStereoScene::kSinglePictureCommand), TStereoScene::kSplitMark);
    EXPECT_EQ(MarkOf(TStereoScene::kSplitPictureCommand), 0);
    EXPECT_TRUE(stereo->DoCommand(TStereoScene::kSinglePictureCommand, nullptr)) << "handled while single";
    EXPECT_FALSE(stereo->IsSplit());
    EXPECT_TRUE(stereo->DoCommand(TStereoScene::kSplitPictureCommand, nullptr));
    EXPECT_TRUE(stereo->DoCommand(TStereoScene::kSplitPictureCommand, nullptr)) << "handled while split";
    EXPECT_TRUE(stereo->IsSplit());
    EXPECT_EQ(MarkOf(TStereoScene::kSinglePictureCommand), 0);
    EXPECT_EQ(MarkOf(TStereoScene::kSplitPictureCommand), TStereoScene::kSplitMark);
    EXPECT_TRUE(stereo->DoCommand(TStereoScene::kSinglePictureCommand, nullptr));
    EXPECT_FALSE(stereo->IsSplit());
    int16_t w = 0;
    int16_t h = 0;
    stereo->GetViewSize(w, h);
    EXPECT_EQ(w, 200);
}

TEST_F(StereoSceneTest, WhatNeedsDrawingInTheRightPictureIsDrawnInTheLeftOne)
{
    auto sky = MakeWindow(800, 100);
    stereo->DoCommand(TStereoScene::kSplitPictureCommand, nullptr);
    const struct {
        TRect16 update, expected;
    } cases[] = {
        {{10, 450, 20, 500}, {10, 49, 20, 99}},   // wholly right: moved left by 401
        {{10, 50, 20, 100}, {10, 50, 20, 100}},   // wholly left: unchanged
        {{10, 350, 20, 450}, {10, 0, 20, 400}},    // both: the union of the two parts
        {{10, 400, 20, 401}, {0, 0, 0, 0}},        // the line alone: nothing
    };
    TPoint16 origin;
    stereo->GetPortOrigin(origin);
    for (const auto& c : cases) {
        SetRectRgn(stereo->GetUpdateRegion(), int16_t(c.update.left + origin.h), int16_t(c.update.top + origin.v),
                   int16_t(c.update.right + origin.h), int16_t(c.update.bottom + origin.v));
        TRect16 bounds;
        stereo->GetUpdateBounds(bounds);
        EXPECT_EQ(bounds, c.expected) << c.update.left << "-" << c.update.right;
    }
}

// Without OpenGL the red layer paints its square straight into the off-screen picture.
void PaintRedSquareOffscreen(TScene& scene)
{
    TScreenEnvironment* environment = scene.GetScreenEnvironment();
    if (environment == nullptr || scene.IsOpenGLReady())
        return;
    auto* base = reinterpret_cast<uint8_t*>(environment->GetPixelBase());
    for (int32_t v = 10; v < 50; ++v)
        for (int32_t h = 10; h < 50; ++h)
            reinterpret_cast<uint32_t*>(base + size_t(v) * size_t(environment->GetRowBytes()))[h] = 0xFFFF0000u;
}

TEST_F(StereoSceneTest, OneFrameHoldsBothPicturesAndTheLineAndTheSinglePictureNeither)
{
    for (const bool openGL : {true, false}) {
        SCOPED_TRACE(openGL ? "OpenGL" : "off-screen");
        GetSceneServices().preferences.useOpenGL = openGL;
        QuadLayer::onDraw = &PaintRedSquareOffscreen;
        auto sky = MakeWindow(200, 100);
        ASSERT_EQ(stereo->IsOpenGLReady(), openGL);
        std::unique_ptr<TCapturedImage> single = stereo->CaptureOffscreen();
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(RGB(*single, 20, 20), 0xFF0000u);
        EXPECT_EQ(RGB(*single, 121, 20), 0x000000u);
        EXPECT_EQ(RGB(*single, 100, 20), 0x000000u);

        stereo->DoCommand(TStereoScene::kSplitPictureCommand, nullptr);
        MessageCounter drawn(msg_SituationFrameDrawn);
        world.situation->AddListener(&drawn);
        Log().clear();
        std::unique_ptr<TCapturedImage> split = stereo->CaptureOffscreen();
        ASSERT_NE(split, nullptr);
        ASSERT_EQ(split->width, 200) << "the read-back is the whole pane";
        EXPECT_EQ(drawn.count, 1) << "one frame";
        EXPECT_EQ(std::count(Log().begin(), Log().end(), "draw 5001"), 2) << "two pictures";
        // The left picture where the single one stood, the right one 101 pixels further on.
        EXPECT_EQ(RGB(*split, 20, 20), 0xFF0000u);
        EXPECT_EQ(RGB(*split, 121, 20), 0xFF0000u);
        EXPECT_EQ(RGB(*split, 9, 20), 0x000000u);
        EXPECT_EQ(RGB(*split, 110, 20), 0x000000u);
        EXPECT_EQ(RGB(*split, 160, 90), 0x000000u);
        if (openGL) {
            EXPECT_EQ(RGB(*split, 40, 40), 0x00FF00u);
            EXPECT_EQ(RGB(*split, 141, 40), 0x00FF00u);
        }
        for (const int32_t v : {0, 50, 99})
            EXPECT_EQ(RGB(*split, 100, v), 0xFFFFFFu) << "the line at " << v;
        EXPECT_FALSE(stereo->IsInFrame());
        EXPECT_EQ(stereo->GetCurrentPicture(), 0);
        world.situation->RemoveListener(&drawn);
    }
    GetSceneServices().preferences.useOpenGL = true;
}

} // namespace
