// The cubic panorama export of a sky view: command 7919 with the save dialog's answer writes a
// panorama movie of faces of the quality's size, and the view comes back as it was: size,
// projection, gaze and field of view.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "platform/quicktime/movies/Movies.h"
#include "platform/win32/WinDialogs.h"
#include "render/projection/TProjector.h"
#include "skyview/qtvr/PanoramaSample.h"
#include "skyview/scene/SceneCommandServices.h"

#include <filesystem>
#include <string>

using namespace nav_test;

void CubicPanoramaQuality(int32_t quality, int16_t& outFaceSize, int32_t& outTiles, int32_t& outWindow);
PanoramaMovieSpec CubicPanoramaSpec(int32_t quality);

namespace {

std::string gChosenPath;

bool AnswerSave(const win32::FileDialogRequest& request, std::string& outPath, DWORD& outIndex)
{
    if (request.kind != win32::FileDialogRequest::Kind::save || gChosenPath.empty())
        return false;
    outPath = gChosenPath;
    outIndex = 0;
    return true;
}

class ScenePanoramaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win32::SetFileDialogHook(&AnswerSave);
        folder = std::filesystem::temp_directory_path() /
                 ("nocturo-panorama-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        gChosenPath = (folder / "Sky.mov").string();
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 240, 180);
    }
    void TearDown() override
    {
        sky.reset();
        win32::SetFileDialogHook(nullptr);
        GetSceneCommandServices() = SceneCommandServices();
        std::filesystem::remove_all(folder);
    }
    TScene& Scene() { return *sky->scene; }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    std::filesystem::path folder;
};

} // namespace

TEST(CubicPanoramaQualities, EachQualityHasItsFacesTilesAndWindow)
{
    const struct {
        int32_t quality;
        int16_t face;
        int32_t tiles;
        int32_t window;
    } cases[] = {{1, 256, 1, 256}, {2, 767, 2, 512}, {3, 1150, 3, 768}, {4, 1916, 5, 1024}, {0, 256, 1, 256}, {9, 256, 1, 256}};
    for (const auto& c : cases) {
        int16_t face = 0;
        int32_t tiles = 0;
        int32_t window = 0;
        CubicPanoramaQuality(c.quality, face, tiles, window);
        EXPECT_EQ(face, c.face) << c.quality;
        EXPECT_EQ(tiles, c.tiles) << c.quality;
        EXPECT_EQ(window, c.window) << c.quality;
    }
    const PanoramaMovieSpec spec = CubicPanoramaSpec(2);
    EXPECT_NEAR(spec.minFieldOfView, 9.126, 0.001);
    EXPECT_EQ(spec.windowWidth, 512);
    EXPECT_FLOAT_EQ(spec.minTilt, -28.64789f);
    EXPECT_EQ(spec.duration, 7200);
}

TEST_F(ScenePanoramaTest, Command7919WritesTheMovieAndPutsTheViewBack)
{
    GetSceneCommandServices().preferences.panoramaQuality = 1;
    TProjector& projector = Scene().GetProjector();
    const int32_t kind = projector.GetProjectionCommand();
    projector.SetGazeLatitude(Scene().GetSituation()->GetLocalizer().GetOrientationFrame(), 0.3, false);
    const double latitude = projector.GetLatitude();
    const double longitude = projector.GetLongitude();
    double width = 0.0;
    double height = 0.0;
    projector.GetFieldOfView(width, height, false);

    EXPECT_TRUE(Scene().DoCommand(7919, nullptr));

    std::vector<MovieAtom> atoms;
    ASSERT_TRUE(ListMovieAtoms([] {
        FSSpec spec{};
        NativePathNameToFSSpec(gChosenPath.c_str(), &spec, false);
        return spec;
    }(), atoms));
    int tracks = 0;
    bool panorama = false;
    for (const MovieAtom& atom : atoms) {
        tracks += atom.type == FourCC("trak");
        panorama = panorama || atom.type == FourCC("pdat") || atom.type == FourCC("stsd");
    }
    EXPECT_EQ(tracks, 3);
    EXPECT_TRUE(panorama);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";

    int16_t paneWidth = 0;
    int16_t paneHeight = 0;
    Scene().GetFrameSize(paneWidth, paneHeight);
    EXPECT_EQ(paneWidth, 240);
    EXPECT_EQ(paneHeight, 180);
    TProjector& after = Scene().GetProjector();
    EXPECT_EQ(after.GetProjectionCommand(), kind);
    EXPECT_NEAR(after.GetLatitude(), latitude, 1e-9);
    EXPECT_NEAR(after.GetLongitude(), longitude, 1e-9);
    double widthAfter = 0.0;
    double heightAfter = 0.0;
    after.GetFieldOfView(widthAfter, heightAfter, false);
    EXPECT_NEAR(widthAfter, width, 1e-9);
    EXPECT_NEAR(heightAfter, height, 1e-9);
}

TEST_F(ScenePanoramaTest, ACancelledDialogWritesNothing)
{
    gChosenPath.clear();
    EXPECT_TRUE(Scene().DoCommand(7919, nullptr));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 0);
}
