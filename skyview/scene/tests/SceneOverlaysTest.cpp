#include "skyview/scene/tests/SceneTestSupport.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/projection/TProjector.h"
#include "render/texture/TTexture.h"
#include "skyview/situation/TSituationOptions.h"

#include <cmath>
#include <cstdlib>

using namespace scene_test;

namespace {

constexpr uint32_t kWhite = 0xFFFFFFu;
constexpr uint32_t kBlue = 0x0000FFu;

// An observer that counts its head-up display's draws.
class HudLocation : public TPlanetLocation
{
public:
    HudLocation() : TPlanetLocation(kEarthID) {}
    void DrawHUD(void* scene) override
    {
        ++sDraws;
        sScene = scene;
    }
    static inline int sDraws = 0;
    static inline void* sScene = nullptr;
};

// A data folder beside a program folder holding the watermark (40 x 20, white) and the two pole
// marks (9 x 9, white up and blue down), and a feet picture (30 x 20, blue) outside it.
class SceneOverlaysTest : public ::testing::Test
{
protected:
    SceneOverlaysTest()
    {
        setenv("HOME", mTree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", mTree.Path("home/.local/share").c_str(), 1);
        mTree.MakeFolder("home");
        mTree.MakeFolder("program/Data/Defaults");
        mTree.MakeFolder("program/Data/Textures");
        WriteImage("program/Data/Defaults/Watermark.png", 40, 20, 0xFFFFFFFFu);
        WriteImage("program/Data/Textures/OrientationUp.png", 9, 9, 0xFFFFFFFFu);
        WriteImage("program/Data/Textures/OrientationDown.png", 9, 9, 0xFF0000FFu);
        WriteImage("Feet.png", 30, 20, 0xFF0000FFu);
        RecordProgramFolderPath(mTree.Path("program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        mLocated = LocateDataFolder();
        TScene::ReleaseOverlayImages();
        HudLocation::sDraws = 0;
    }
    ~SceneOverlaysTest() override
    {
        TScene::ReleaseOverlayImages();
        ResetProgramFoldersForTesting();
    }

    void WriteImage(const std::string& relative, int width, int height, uint32_t pixel)
    {
        const std::vector<uint32_t> pixels(size_t(width) * size_t(height), pixel);
        ASSERT_EQ(WriteImageFile(mTree.Path(relative).c_str(), pixels.data(), width, height, width * 4),
                  noErr);
    }

    // A frame in the drawing mode, read back through the picture capture.
    static std::vector<uint32_t> Frame(TScene& scene, uint8_t mode, int32_t& outWidth)
    {
        scene.BeginCapture(true);
        scene.DrawNowWithMode(mode);
        Handle picture = scene.TakeCapturedPicture();
        std::vector<uint32_t> pixels;
        int32_t height = 0;
        outWidth = 0;
        EXPECT_NE(picture, nullptr);
        if (picture != nullptr) {
            EXPECT_TRUE(DecodePicturePixels(picture, outWidth, height, pixels));
            DisposeHandle(picture);
        }
        return pixels;
    }

    nc_test::TempFolder mTree;
    bool mLocated = false;
    StSceneWorld world;
};

TEST_F(SceneOverlaysTest, TheWatermarkSitsInTheCornerWithTheMarginsOfItsWidthClass)
{
    ASSERT_TRUE(mLocated);
    GetSceneServices().preferences.watermarkAlways = true;
    struct {
        int16_t width;
        int32_t right;
        int32_t bottom;
    } const cases[] = {{329, 20, 10}, {330, 40, 20}, {644, 40, 20}, {645, 70, 45}};
    for (const auto& c : cases) {
        StSceneWindow sky(world.situation.get(), c.width, 120);
        std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
        ASSERT_NE(image, nullptr) << c.width;
        const int32_t right = c.width - c.right;  // one past the watermark's last column
        const int32_t bottom = 120 - c.bottom;    // one past its last row
        EXPECT_EQ(RGB(*image, right - 1, bottom - 1), kWhite) << c.width;
        EXPECT_EQ(RGB(*image, right - 40, bottom - 20), kWhite) << c.width;
        EXPECT_EQ(RGB(*image, right, bottom - 1), 0u) << c.width;
        EXPECT_EQ(RGB(*image, right - 1, bottom), 0u) << c.width;
        EXPECT_EQ(RGB(*image, right - 41, bottom - 10), 0u) << c.width;
        EXPECT_EQ(RGB(*image, right - 20, bottom - 21), 0u) << c.width;
    }
    // Without the preference and without an export nothing is marked.
    GetSceneServices().preferences.watermarkAlways = false;
    StSceneWindow plain(world.situation.get(), 330, 120);
    std::unique_ptr<TCapturedImage> image = plain.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RGB(*image, 289, 99), 0u);
}

TEST_F(SceneOverlaysTest, WithoutItsFileTheWatermarkIsNeverDrawn)
{
    ASSERT_TRUE(mLocated);
    std::filesystem::remove(mTree.Path("program/Data/Defaults/Watermark.png"));
    GetSceneServices().preferences.watermarkAlways = true;
    StSceneWindow sky(world.situation.get(), 330, 120);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RGB(*image, 289, 99), 0u);
    // The file coming back later changes nothing: the lookup was made once.
    WriteImage("program/Data/Defaults/Watermark.png", 40, 20, 0xFFFFFFFFu);
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RGB(*image, 289, 99), 0u);
}

TEST_F(SceneOverlaysTest, ThePoleMarksShowOnlyInInteractiveFramesWhereThePoleIsSeen)
{
    ASSERT_TRUE(mLocated);
    StSceneWindow sky(world.situation.get(), 200, 200);
    // The fisheye looks straight up: the upward pole is the centre, the downward one unseen.
    sky.scene->SetProjection(kFisheyeProjection, M_PI / 2.0, 0.0, -1.0, -1.0);
    int32_t width = 0;
    std::vector<uint32_t> interactive = Frame(*sky.scene, 2, width);
    ASSERT_EQ(width, 200);
    EXPECT_EQ(interactive[100 * 200 + 100] & 0xFFFFFFu, kWhite);
    EXPECT_EQ(interactive[100 * 200 + 110] & 0xFFFFFFu, 0u);
    std::vector<uint32_t> plain = Frame(*sky.scene, 1, width);
    EXPECT_EQ(plain[100 * 200 + 100] & 0xFFFFFFu, 0u);
    // Looking down, the downward mark shows; the preference turns both off.
    sky.scene->SetProjection(kFlatProjection, 0.0, 0.0, -1.0, -1.0);
    sky.scene->SetProjection(kFisheyeProjection, -M_PI / 2.0, 0.0, -1.0, -1.0);
    std::vector<uint32_t> down = Frame(*sky.scene, 2, width);
    EXPECT_EQ(down[100 * 200 + 100] & 0xFFFFFFu, kBlue);
    GetSceneServices().preferences.orientationMarks = false;
    std::vector<uint32_t> off = Frame(*sky.scene, 2, width);
    EXPECT_EQ(off[100 * 200 + 100] & 0xFFFFFFu, 0u);
}

TEST_F(SceneOverlaysTest, TheFeetShowBelowTheNadirOnlyInTallUnflippedPanes)
{
    TTexture feet;
    FSSpec file{};
    ASSERT_EQ(NativePathNameToFSSpec(mTree.Path("Feet.png").c_str(), &file, false), noErr);
    GetSceneServices().feetTexture = [&feet, &file](TLocation&) {
        feet.LoadFileOnce(file);
        return &feet;
    };
    world.situation->GetOptions().GetFeet().SetImmediately(true);
    world.situation->SetLocation(new HudLocation, false, false);
    struct {
        int16_t height;
        int32_t flip;
        bool whiteSky;
        bool drawn;
    } const cases[] = {
        {400, cmd_FlipNone, false, true},
        {320, cmd_FlipNone, false, false},
        {400, cmd_FlipVertical, false, false},
        {400, cmd_FlipHorizontal, false, true},
        {400, cmd_FlipNone, true, false},
    };
    for (const auto& c : cases) {
        GetSceneServices().preferences.flipCommand = c.flip;
        world.situation->GetOptions().SetWhiteSky(c.whiteSky);
        StSceneWindow sky(world.situation.get(), 300, c.height);
        sky.scene->SetProjection(kFisheyeProjection, -M_PI / 2.0, 0.0, -1.0, -1.0);
        sky.scene->ApplyFlipMode();
        std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
        ASSERT_NE(image, nullptr);
        // The nadir is the centre; the picture's top is at centre + half the pane - its height.
        const int32_t top = c.height / 2 + c.height / 2 - 20;
        const uint32_t colour = RGB(*image, 150, top + 5);
        EXPECT_EQ(colour == (c.whiteSky ? ~kBlue & 0xFFFFFFu : kBlue), c.drawn)
            << c.height << " " << c.flip << " " << c.whiteSky;
    }
    // Every frame hands the head-up display to the location with the scene.
    EXPECT_GE(HudLocation::sDraws, 5);
    EXPECT_NE(HudLocation::sScene, nullptr);
    GetSceneServices().feetTexture = nullptr;
}

TEST_F(SceneOverlaysTest, ADisplayStationFollowsTheFisheyePreferenceAtTheEndOfTheFrame)
{
    StSceneWindow sky(world.situation.get(), 200, 200);
    SScenePreferences& preferences = GetSceneServices().preferences;
    TSceneTestEdition edition;
    struct {
        bool station;
        bool fisheye;
        int32_t kind;
    } const cases[] = {
        {false, true, kFlatProjection},
        {true, true, kFisheyeProjection},
        {true, true, kFisheyeProjection},
        {true, false, kFlatProjection},
    };
    for (const auto& c : cases) {
        edition.dome = c.station;
        preferences.startInFisheye = c.fisheye;
        sky.scene->DrawNow();
        EXPECT_EQ(sky.scene->GetProjector().GetProjectionCommand(), c.kind)
            << c.station << " " << c.fisheye;
    }
}

TEST_F(SceneOverlaysTest, ADropHighlightFramesThePaneWithBorderWidthPlusOneRings)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    sky.scene->SetDropHighlight(true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    const uint32_t blue = RGB(*image, 0, 50);
    EXPECT_NEAR(int((blue >> 16) & 0xFF), 51, 2);
    EXPECT_NEAR(int((blue >> 8) & 0xFF), 153, 2);
    EXPECT_EQ(blue & 0xFF, 0xFFu);
    for (const int32_t i : {0, 1, 2}) {
        EXPECT_EQ(RGB(*image, 100, i), blue) << i;
        EXPECT_EQ(RGB(*image, 199 - i, 50), blue) << i;
        EXPECT_EQ(RGB(*image, 150, 99 - i), blue) << i;
    }
    EXPECT_EQ(RGB(*image, 150, 3), 0u);
    EXPECT_EQ(RGB(*image, 196, 50), 0u);
    sky.scene->SetDropHighlight(false);
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RGB(*image, 0, 50), 0u);
}

TEST_F(SceneOverlaysTest, AMovieFrameIsWatermarkedInTheCornerOfTheRecordedPartUnlessPaused)
{
    ASSERT_TRUE(mLocated);
    StSceneWindow sky(world.situation.get(), 400, 120);
    std::vector<TRect16> appended;
    GetSceneServices().appendMovieFrame = [&](TScene&, const TRect16& rect, bool) {
        appended.push_back(rect);
        return int32_t(0);
    };
    const TRect16 recorded{10, 20, 90, 300}; // 280 wide: the narrow margins (20, 10)
    sky.scene->SetRecordingRect(recorded);
    sky.scene->SetRecordingMovie(true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RGB(*image, 279, 79), kWhite);
    EXPECT_EQ(RGB(*image, 240, 60), kWhite);
    EXPECT_EQ(RGB(*image, 280, 79), 0u);
    EXPECT_EQ(RGB(*image, 279, 80), 0u);
    EXPECT_EQ(RGB(*image, 389, 109), 0u); // not in the pane's own corner
    ASSERT_EQ(appended.size(), 1u);
    EXPECT_EQ(appended[0].right, 300);

    sky.scene->SetRecordingPaused(true);
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(RGB(*image, 279, 79), 0u);
    EXPECT_EQ(appended.size(), 1u);
}

TEST_F(SceneOverlaysTest, AMovieFrameThatCannotBeAddedStopsTheRecordingWithOneAlert)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    std::vector<std::string> alerts;
    AlertHandler before = SetAlertHandler([&](const AlertRequest& request) {
        alerts.push_back(request.message.ToStdString());
        return kAlertAnswerOK;
    });
    int finished = 0;
    GetSceneServices().finishMovieRecording = [&](TScene&, bool open) { finished += open ? 1 : 0; };
    GetSceneServices().appendMovieFrame = [](TScene&, const TRect16&, bool) { return int32_t(-1); };
    sky.scene->SetRecordingRect(TRect16{0, 0, 100, 200});
    sky.scene->SetRecordingMovie(true);
    sky.scene->ForceRedraw();
    sky.scene->DrawNow();
    sky.scene->ForceRedraw();
    sky.scene->DrawNow();
    SetAlertHandler(before);
    EXPECT_FALSE(sky.scene->IsRecordingMovie());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(alerts, (std::vector<std::string>{LStr255(10030, 4).ToStdString()}));
}

TEST_F(SceneOverlaysTest, TheMediumTrackerFeedbackAndSlidesTakeTheirTurnsInTheFrame)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    ASSERT_TRUE(sky.scene->IsOpenGLReady());
    std::vector<std::string> turns;
    SceneServices& services = GetSceneServices();
    services.updateMedium = [&](TScene& scene) {
        turns.push_back(scene.IsInFrame() ? "medium in frame" : "medium");
    };
    services.drawTrackerFeedback = [&](TScene&) { turns.push_back("feedback"); };
    services.drawRecordingOverlay = [&](TScene&) { turns.push_back("recording"); };
    services.drawSlides = [&](TScene& scene) {
        turns.push_back(scene.GetOpenGLDrawer().IsFrameOpen() ? "slides" : "slides late");
    };
    services.slidesAfterFrame = [&](TScene& scene) {
        turns.push_back(scene.GetOpenGLDrawer().IsFrameOpen() ? "after early" : "after");
    };
    sky.scene->DrawNow();
    EXPECT_EQ(turns, (std::vector<std::string>{"medium in frame", "feedback", "slides", "after"}));
    turns.clear();
    services.preferences.mediumUpdate = 0;
    sky.scene->SetRecordingMovie(true);
    sky.scene->DrawNow();
    EXPECT_EQ(turns, (std::vector<std::string>{"feedback", "recording", "slides", "after"}));
    sky.scene->SetRecordingMovie(false);
}

} // namespace
