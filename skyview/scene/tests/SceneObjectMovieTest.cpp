// The object movie of a body: the observer is moved over the body's grid of longitudes and
// latitudes, one recorded frame each, and the recording becomes an object movie the movie layer
// reads back; the pane gets its size back and no recording file stays.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "layers/selection/TSelection.h"
#include "platform/quicktime/draw/QDCompression.h"
#include "platform/quicktime/movies/Movies.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneObjectMovie.h"

#include <filesystem>
#include <utility>
#include <vector>

using namespace nav_test;

namespace {

class StFakeBody : public TObjectMovieBody
{
public:
    void PlaceObserver(TSituation&) override { ++placed; }
    void MoveObserver(TSituation&, double longitude, double latitude) override
    {
        moves.emplace_back(longitude, latitude);
    }
    std::unique_ptr<TSelection> MakeAimSelection() override { return nullptr; }

    int placed = 0;
    std::vector<std::pair<double, double>> moves;
};

class SceneObjectMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallMovieRecording();
        // The compression settings asked for before the run: OK with what they show.
        SetCompressionDialogHook([](SCSpatialSettings&, SCTemporalSettings&) { return true; });
        folder = std::filesystem::temp_directory_path() /
                 ("nocturo-object-movie-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 240, 180);
    }
    void TearDown() override
    {
        sky.reset();
        SetCompressionDialogHook(nullptr);
        GetSceneCommandServices() = SceneCommandServices();
        std::filesystem::remove_all(folder);
    }
    TScene& Scene() { return *sky->scene; }
    FSSpec Spec(const char* name) const
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec((folder / name).string().c_str(), &spec, true), noErr);
        return spec;
    }
    size_t FilesInFolder() const
    {
        return size_t(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    std::filesystem::path folder;
};

} // namespace

TEST_F(SceneObjectMovieTest, EachViewOfTheGridIsOneFrameOfTheObjectMovie)
{
    StFakeBody body;
    SObjectMovieViews views;
    views.scale = 0.5; // 120 x 90 gives 120 x 88
    views.columns = 4;
    views.rows = 2;
    views.maxTilt = 60.0f;
    views.minTilt = -30.0f;
    ASSERT_EQ(Scene().ExportObjectMovie(Spec("Mars.mov"), body, views), noErr);

    EXPECT_EQ(body.placed, 1);
    const std::vector<std::pair<double, double>> moves = {{0, 0},   {0, 60},   {90, 60},   {180, 60},
                                                          {270, 60}, {0, -30}, {90, -30}, {180, -30}, {270, -30}};
    EXPECT_EQ(body.moves, moves) << "the start, then the grid row by row from the highest tilt";
    EXPECT_EQ(FilesInFolder(), 1u) << "the recording is deleted";
    int16_t width = 0;
    int16_t height = 0;
    Scene().GetFrameSize(width, height);
    EXPECT_EQ(width, 240);
    EXPECT_EQ(height, 180);

    int16_t refNum = 0;
    Movie movie = nullptr;
    const FSSpec written = Spec("Mars.mov");
    ASSERT_EQ(OpenMovieFile(&written, &refNum, 1), noErr);
    ASSERT_EQ(NewMovieFromFile(&movie, refNum, nullptr, nullptr, 0, nullptr), noErr);
    CloseMovieFile(refNum);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GetMovieTrackCount(movie), 3);
    Track image = GetMovieIndTrackType(movie, 1, VideoMediaType);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GetMediaSampleCount(GetTrackMedia(image)), 8);
    Rect box{};
    GetMovieBox(movie, &box);
    EXPECT_EQ(box.right - box.left, 120);
    EXPECT_EQ(box.bottom - box.top, 88);
    EXPECT_NE(GetMovieIndTrackType(movie, 1, kQTVRObjectType), nullptr);
    DisposeMovie(movie);
}

TEST_F(SceneObjectMovieTest, TiltLimitsAreKeptInsideTheSphereAndTheMinimumBelowTheMaximum)
{
    const struct {
        float minimum, maximum;
        double firstRow, lastRow;
    } cases[] = {{50.0f, 30.0f, 30.0, 30.0}, {-120.0f, 100.0f, 90.0, -90.0}};
    for (const auto& c : cases) {
        StFakeBody body;
        SObjectMovieViews views;
        views.columns = 1;
        views.rows = 2;
        views.minTilt = c.minimum;
        views.maxTilt = c.maximum;
        ASSERT_EQ(Scene().ExportObjectMovie(Spec("Moon.mov"), body, views), noErr) << c.minimum;
        ASSERT_EQ(body.moves.size(), 3u);
        EXPECT_DOUBLE_EQ(body.moves[1].second, c.firstRow) << c.minimum;
        EXPECT_DOUBLE_EQ(body.moves[2].second, c.lastRow) << c.minimum;
    }
}

TEST(ObjectMovieQualities, EachQualityHasItsScaleAndGrid)
{
    const struct {
        int32_t quality;
        double scale;
        int16_t columns, rows;
    } cases[] = {{1, 0.35, 16, 8}, {2, 0.5, 24, 12}, {3, 0.6, 48, 24}, {4, 1.0, 96, 48}, {0, 0.5, 48, 24}, {7, 0.5, 48, 24}};
    for (const auto& c : cases) {
        const SObjectMovieViews views = ObjectMovieViews(c.quality, -20.0, 40.0);
        EXPECT_DOUBLE_EQ(views.scale, c.scale) << c.quality;
        EXPECT_EQ(views.columns, c.columns) << c.quality;
        EXPECT_EQ(views.rows, c.rows) << c.quality;
        EXPECT_FLOAT_EQ(views.minTilt, -20.0f) << c.quality;
        EXPECT_FLOAT_EQ(views.maxTilt, 40.0f) << c.quality;
    }
}
