#include "skyview/scene/tests/SceneTestSupport.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "framework/shell/FrameworkEvent.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/situation/ExportFolder.h"
#include "skyview/situation/TSituationOptions.h"

#include <filesystem>
#include <stdexcept>

using namespace scene_test;

namespace {

// The pixel (h, v) of a picture's image, 0xRRGGBB.
uint32_t PicturePixel(Handle picture, int32_t h, int32_t v)
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
    if (!DecodePicturePixels(picture, width, height, pixels) || h >= width || v >= height)
        return 0xDEADu;
    return pixels[size_t(v) * size_t(width) + size_t(h)] & 0xFFFFFFu;
}

class SceneCaptureTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

TEST_F(SceneCaptureTest, ACaptureDrawsNowAndAnswersThePictureOrTheBitmapOfTheFrame)
{
    for (const bool openGL : {true, false}) {
        GetSceneServices().preferences.useOpenGL = openGL;
        StSceneWindow sky(world.situation.get(), 200, 100);
        ASSERT_EQ(sky.scene->IsOpenGLReady(), openGL);
        const int32_t before = sky.scene->GetFrameNumber();
        auto picture = static_cast<Handle>(sky.scene->Capture(true));
        ASSERT_NE(picture, nullptr) << openGL;
        EXPECT_EQ(sky.scene->GetFrameNumber(), before + 2);
        Rect frame = GetPictureFrame(picture);
        EXPECT_EQ(frame.right, 200);
        EXPECT_EQ(frame.bottom, 100);
        if (openGL) { // the quads are drawn through OpenGL
            EXPECT_EQ(PicturePixel(picture, 20, 20), 0xFF0000u);
            EXPECT_EQ(PicturePixel(picture, 60, 60), 0x00FF00u);
        }
        EXPECT_EQ(PicturePixel(picture, 150, 90), 0x000000u);
        DisposeHandle(picture);
        auto bitmap = static_cast<HBITMAP>(sky.scene->Capture(false));
        ASSERT_NE(bitmap, nullptr) << openGL;
        DeleteObject(bitmap);
        // Nothing is left to take.
        EXPECT_EQ(sky.scene->TakeCapturedPicture(), nullptr);
    }
}

TEST_F(SceneCaptureTest, ASecondRequestFreesTheFirstResultAndTheJPEGFormEncodesTheCapture)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    sky.scene->BeginCapture(true);
    sky.scene->DrawNow();
    sky.scene->BeginCapture(true); // frees the picture nobody took (the sanitizer watches)
    sky.scene->DrawNow();
    Handle picture = sky.scene->TakeCapturedPicture();
    ASSERT_NE(picture, nullptr);
    DisposeHandle(picture);
    EXPECT_EQ(sky.scene->TakeCapturedPicture(), nullptr);

    Handle jpeg = sky.scene->CaptureAsJPEG();
    ASSERT_NE(jpeg, nullptr);
    ASSERT_GT(GetHandleSize(jpeg), 4);
    EXPECT_EQ(uint8_t((*jpeg)[0]), 0xFF);
    EXPECT_EQ(uint8_t((*jpeg)[1]), 0xD8);
    DisposeHandle(jpeg);
}

TEST_F(SceneCaptureTest, WhilePrintingNoCaptureOrDrawOnDemandIsMadeAndTheLayersKnowTheyPrint)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    QuadLayer::hidden = true;
    bool printing = false;
    void* captured = &printing;
    int32_t framesInside = 0;
    QuadLayer::onDraw = [&](TScene& scene) {
        if (!scene.IsPrinting())
            return;
        printing = true;
        const int32_t at = scene.GetFrameNumber();
        captured = scene.Capture(true);
        scene.DrawNowOnce();
        framesInside = scene.GetFrameNumber() - at;
    };
    sky.scene->PrintPanelSelf(1, 1);
    EXPECT_TRUE(printing);
    EXPECT_EQ(captured, nullptr);
    EXPECT_EQ(framesInside, 0);
    EXPECT_FALSE(sky.scene->IsPrinting());
    EXPECT_FALSE(sky.scene->IsInFrame());
}

TEST_F(SceneCaptureTest, AFailingDrawEndsTheCaptureAndTheNextOneWorks)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    QuadLayer::onDraw = [](TScene& scene) {
        EXPECT_TRUE(scene.IsDrawingOnDemand());
        throw std::runtime_error("a layer failed");
    };
    EXPECT_THROW(sky.scene->Capture(true), std::runtime_error);
    EXPECT_FALSE(sky.scene->IsDrawingOnDemand());
    QuadLayer::onDraw = nullptr;
    auto picture = static_cast<Handle>(sky.scene->Capture(true));
    ASSERT_NE(picture, nullptr);
    DisposeHandle(picture);
}

// The immediate-draw bracket: keys pressed before it are no request to stop its draws; without
// OpenGL one off-screen image serves every draw inside it (and inside brackets nested in it)
// and goes with the outermost end.
TEST_F(SceneCaptureTest, AnImmediateDrawKeepsOneDragBufferUntilItsOutermostEnd)
{
    for (const bool openGL : {true, false}) {
        GetSceneServices().preferences.useOpenGL = openGL;
        StSceneWindow sky(world.situation.get(), 200, 100);
        TScreenEnvironment* environment = sky.scene->GetScreenEnvironment();
        ASSERT_NE(environment, nullptr);
        win32::SetKeyDown(VK_ESCAPE, true);
        win32::SetKeyDown(VK_ESCAPE, false);
        ASSERT_TRUE(sky.scene->BeginImmediateDraw()) << openGL;
        EXPECT_EQ(GetAsyncKeyState(VK_ESCAPE), 0) << "the press was read and cleared";
        EXPECT_TRUE(sky.scene->IsInImmediateDraw());
        EXPECT_EQ(environment->HasOffscreen(), !openGL) << openGL;
        const int32_t before = sky.scene->GetFrameNumber();
        sky.scene->DrawNowWithMode(2);
        sky.scene->DrawNowWithMode(2);
        EXPECT_GT(sky.scene->GetFrameNumber(), before) << openGL;
        EXPECT_EQ(environment->HasOffscreen(), !openGL) << "kept between the draws";
        ASSERT_TRUE(sky.scene->BeginImmediateDraw());
        sky.scene->EndImmediateDraw();
        EXPECT_EQ(environment->HasOffscreen(), !openGL) << "an inner end keeps it";
        sky.scene->EndImmediateDraw();
        EXPECT_FALSE(environment->HasOffscreen()) << openGL;
        EXPECT_FALSE(sky.scene->IsInImmediateDraw());
        // An end without a bracket changes nothing.
        sky.scene->EndImmediateDraw();
        EXPECT_FALSE(sky.scene->IsInImmediateDraw());
    }
}

TEST_F(SceneCaptureTest, TheDrawTargetIsAnOffscreenImageOnlyWithoutOpenGL)
{
    const TRect16 bounds{0, 0, 100, 200};
    for (const bool openGL : {true, false}) {
        GetSceneServices().preferences.useOpenGL = openGL;
        StSceneWindow sky(world.situation.get(), 200, 100);
        TScreenEnvironment* environment = sky.scene->GetScreenEnvironment();
        ASSERT_NE(environment, nullptr);
        EXPECT_TRUE(sky.scene->ConfigureDrawTarget(bounds, 32)) << openGL;
        EXPECT_EQ(environment->HasOffscreen(), !openGL) << openGL;
        sky.scene->RestoreDrawTarget(bounds, 32);
        EXPECT_FALSE(environment->HasOffscreen()) << openGL;
        // The next frame still draws and reads back.
        EXPECT_NE(sky.scene->CaptureOffscreen(), nullptr) << openGL;
    }
}

// ---- The timed export ----

double gNowMicroseconds = 0.0;
double StandInClock()
{
    return gNowMicroseconds;
}

struct SUpload {
    std::string path;
    std::string url;
};

// An export folder of its own, a stand-in clock and an uploader that records.
class SceneExportTest : public ::testing::Test
{
protected:
    SceneExportTest()
    {
        gNowMicroseconds = 1e9;
        SetMicrosecondClock(&StandInClock);
        SetExportFolderPath(mTree.Path("Exports/"));
        EnsureExportFolder();
        GetSceneServices().uploadFile = [this](const std::string& path, const std::string& url) {
            uploads.push_back({path, url});
            return true;
        };
        GetSceneServices().confirmedUploadDestinations = [] {
            return std::vector<std::string>{"https://sky.example.org/upload"};
        };
    }
    ~SceneExportTest() override
    {
        SetMicrosecondClock(nullptr);
        SetExportFolderPath("");
    }

    void Tick(TScene& scene, double seconds)
    {
        gNowMicroseconds += seconds * 1e6;
        scene.SpendTime(FrameworkEvent{});
    }
    bool Exported() const { return std::filesystem::exists(mTree.Path("Exports/sky.jpg")); }

    nc_test::TempFolder mTree;
    StSceneWorld world;
    std::vector<SUpload> uploads;
};

TEST_F(SceneExportTest, ThePictureIsWrittenOncePerIntervalIntoTheExportFolder)
{
    TSituationOptions& options = world.situation->GetOptions();
    ASSERT_TRUE(options.SetExportInterval(10.0));
    ASSERT_TRUE(options.SetImageFile("sky.jpg"));
    StSceneWindow sky(world.situation.get(), 200, 100);
    options.SetImageToFile(true);
    EXPECT_TRUE(TScene::AnyTimedExportOn());
    Tick(*sky.scene, 9.9);
    EXPECT_FALSE(Exported());
    Tick(*sky.scene, 0.1); // the first tick at the interval
    ASSERT_TRUE(Exported());
    std::filesystem::remove(mTree.Path("Exports/sky.jpg"));
    Tick(*sky.scene, 5.0);
    EXPECT_FALSE(Exported());
    Tick(*sky.scene, 5.0);
    EXPECT_TRUE(Exported());
    // Switched off for every scene: nothing more.
    std::filesystem::remove(mTree.Path("Exports/sky.jpg"));
    TScene::SetTimedExportEnabled(false);
    Tick(*sky.scene, 20.0);
    EXPECT_FALSE(Exported());
    TScene::SetTimedExportEnabled(true);
    EXPECT_TRUE(uploads.empty());
    EXPECT_EQ(sky.scene->CountExportFailures(), 0);
}

TEST_F(SceneExportTest, ImageToURLAloneWritesTheScratchFileAndUploadsItOnlyToAConfirmedPlace)
{
    TSituationOptions& options = world.situation->GetOptions();
    ASSERT_TRUE(options.SetExportInterval(10.0));
    options.SetImageURL("https://sky.example.org/upload");
    options.SetImageToURL(true);
    StSceneWindow sky(world.situation.get(), 200, 100);
    Tick(*sky.scene, 10.0);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].url, "https://sky.example.org/upload");
    EXPECT_EQ(uploads[0].path, options.GetImageScratchFile());
    EXPECT_GT(std::filesystem::file_size(uploads[0].path), 100u);
    EXPECT_FALSE(Exported());
    // A place the user never confirmed keeps its URL and gets nothing.
    options.SetImageURL("https://elsewhere.example.org/upload");
    Tick(*sky.scene, 10.0);
    EXPECT_EQ(uploads.size(), 1u);
    EXPECT_EQ(options.GetImageURL(), "https://elsewhere.example.org/upload");
}

TEST_F(SceneExportTest, AFailingWriteIsReportedOnceAndTheFramesGoOn)
{
    TSituationOptions& options = world.situation->GetOptions();
    ASSERT_TRUE(options.SetExportInterval(10.0));
    ASSERT_TRUE(options.SetImageFile("sky.jpg"));
    options.SetImageToFile(true);
    // A folder where the picture should go: the confined write refuses it.
    mTree.MakeFolder("Exports/sky.jpg");
    StSceneWindow sky(world.situation.get(), 200, 100);
    testing::internal::CaptureStderr();
    const int32_t before = sky.scene->GetFrameNumber();
    for (int i = 0; i < 3; ++i) {
        sky.scene->ForceRedraw(); // a still sky draws only what changed
        Tick(*sky.scene, 10.0);
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sky.scene->CountExportFailures(), 3);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1) << reported;
    EXPECT_GE(sky.scene->GetFrameNumber(), before + 6);
    EXPECT_TRUE(std::filesystem::is_directory(mTree.Path("Exports/sky.jpg")));
}

} // namespace
