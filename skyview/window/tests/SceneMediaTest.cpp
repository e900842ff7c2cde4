// A sky view's medium: the kind a file's name gives, the media window of a picture, a movie and a
// sound, files beside the document, the closed picture drawn into the view, and the view's
// media file in its stored state.

#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "foundation/valuelist/TValueList.h"
#include "framework/product/InfoOptionsAdjustment.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/options/TOptions.h"
#include "framework/panes/LMovieController.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/Sound.h"
#include "platform/quicktime/movies/Movies.h"
#include "platform/quicktime/movies/tests/JpegFrameTrack.h"
#include "skyview/window/TSceneMedia.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace scene_test;
using namespace window_test;

namespace {

namespace fs = std::filesystem;

class NoSound : public qt::SoundOutput {
public:
    bool Open(uint32_t) override { return true; }
    bool Write(const int16_t*, size_t) override { return true; }
    void Close(bool) override {}
};

FSSpec SpecOf(const fs::path& path)
{
    FSSpec spec{};
    EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr) << path;
    return spec;
}

// A 'PICT' file of one colour: 512 zero bytes, then a picture of raw B, G, R, X rows.
void WritePicture(const fs::path& path, int16_t width, int16_t height, uint8_t red)
{
    std::vector<uint8_t> bytes(512 + 14 + size_t(width) * size_t(height) * 4, 0);
    uint8_t* picture = bytes.data() + 512;
    picture[6] = uint8_t(height >> 8);
    picture[7] = uint8_t(height);
    picture[8] = uint8_t(width >> 8);
    picture[9] = uint8_t(width);
    std::memcpy(picture + 10, "raw ", 4);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
        picture[14 + i * 4 + 2] = red;
        picture[14 + i * 4 + 3] = 0xFF;
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A movie of three grey 40 x 30 frames of the program's own writer.
void WriteMovie(const fs::path& path)
{
    const FSSpec file = SpecOf(path);
    Movie movie = nullptr;
    int16_t refNum = 0;
    ASSERT_EQ(CreateMovieFile(&file, 0, 0, createMovieFileDeleteCurFile, &refNum, &movie), noErr);
    SetMovieTimeScale(movie, 600);
    AddJpegFrameTrack(movie, 40, 30, 3, 600, 60,
                      [](int, std::vector<uint32_t>& pixels) { std::fill(pixels.begin(), pixels.end(), 0xFF808080u); });
    ASSERT_EQ(AddMovieResource(movie, refNum, nullptr, nullptr), noErr);
    CloseMovieFile(refNum);
    DisposeMovie(movie);
}

// A WAV file of a tenth of a second of silence at 8000 Hz.
void WriteSound(const fs::path& path)
{
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
    auto put16 = [&](uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
    out.write("RIFF", 4);
    put32(36 + 1600);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(1600);
    for (int i = 0; i < 800; ++i)
        put16(0);
}

// The on-screen information's layer (60000) with its column in the given corner.
class CornerOptions : public TOptions, public InfoOptionsAdjustment {
public:
    explicit CornerOptions(int16_t corner) : TOptions(0), mCorner(corner) {}
    void SetInfoShown(bool) override {}
    void SetInfoFont(const LString&, int32_t) override {}
    void SetInfoTextColour(const RGBColor&) override {}
    void ClearDisplaySwitches() override {}
    void SetShowDistances(bool) override {}
    int16_t GetInfoCorner() const override { return mCorner; }

private:
    int16_t mCorner;
};
class CornerLayer : public TLayer {
public:
    CornerLayer(LayerSituation* situation, TLayerHandler* handler, int16_t corner) : TLayer(situation, handler)
    {
        mOptions = new CornerOptions(corner);
    }
    void Draw(LayerScene*, const TRect32&, bool) override {}
};
class CornerLH : public TStandInLH {
public:
    CornerLH() : TStandInLH(60000, 60000, "Information") {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new CornerLayer(situation, this, sCorner); }
    static inline int16_t sCorner = 1; // the corner of the next situation's layer
};

void ContentSize(LWindow& window, int16_t& outWidth, int16_t& outHeight)
{
    window.GetFrameSize(outWidth, outHeight);
}

class SceneMediaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("nc-media-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        qt::SetSoundOutput(&silence);
        InstallSceneMedia();
    }
    void TearDown() override
    {
        qt::SetSoundOutput(nullptr);
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The sky window's scene, its medium made as the view makes it.
    TSceneMedia& Medium(StSkyWindow& sky)
    {
        if (media == nullptr)
            media = std::make_unique<TSceneMedia>(*sky.window->GetScene());
        return *media;
    }

    nav_test::StNavigationWorld world;
    NoSound silence;
    fs::path folder;
    std::unique_ptr<TSceneMedia> media;
};

} // namespace

TEST(SceneMediaNames, OnlyTheListedEndingsAnywhereInTheNameMakeAPicture)
{
    const struct {
        const char* name;
        uint8_t kind;
    } kinds[] = {
        {"photo.jpg", kMediaKindPicture}, {"MAP.PICT", kMediaKindPicture}, {"a.PNG.mov", kMediaKindPicture},
        {"x.gif", kMediaKindPicture},     {"m.tiff", kMediaKindPicture},   {"old.pct", kMediaKindPicture},
        {"clip.mov", kMediaKindMovie},    {"image.jpeg", kMediaKindMovie}, {"scan.tif", kMediaKindMovie},
        {"chime.wav", kMediaKindMovie},
    };
    for (const auto& c : kinds)
        EXPECT_EQ(MediaKindOfName(LStr255(c.name)), c.kind) << c.name;

    const struct {
        const char* name;
        bool plain;
    } names[] = {
        {"clip.mov", true}, {"a b.png", true}, {"", false},       {".", false},
        {"..", false},      {"../x", false},   {"/etc/x", false}, {"a\\b.png", false},
    };
    for (const auto& c : names)
        EXPECT_EQ(IsPlainMediaName(LStr255(c.name)), c.plain) << c.name;
}

TEST_F(SceneMediaTest, APictureOpensItsWindowAndOnceClosedIsDrawnInTheViewsBottomLeftCorner)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    WritePicture(folder / "MAP.PICT", 30, 20, 0xC0);
    TSceneMedia& medium = Medium(sky);
    ASSERT_TRUE(medium.SetFile(SpecOf(folder / "MAP.PICT"), kMediaKindByName));
    EXPECT_EQ(medium.GetKind(), kMediaKindPicture);
    EXPECT_EQ(medium.GetStatus(), noErr);
    TMediaWindow* window = medium.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    int16_t width = 0;
    int16_t height = 0;
    ContentSize(*window, width, height);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 20);
    EXPECT_EQ(window->GetController(), nullptr) << "a picture has no controller";

    // Nothing is drawn into the view while the window is open, or before the picture played.
    medium.Draw();
    EXPECT_EQ(medium.GetDrawnRect().bottom, 0);
    medium.Play(false); // a picture only marks itself played
    EXPECT_TRUE(medium.WasPlayed());
    delete window; // the user's close box
    EXPECT_FALSE(medium.HasWindow());
    medium.Draw();
    int16_t sceneWidth = 0;
    int16_t sceneHeight = 0;
    sky.window->GetScene()->GetFrameSize(sceneWidth, sceneHeight);
    const TRect16 drawn = medium.GetDrawnRect();
    EXPECT_EQ(drawn.left, 0);
    EXPECT_EQ(drawn.right, 30);
    EXPECT_EQ(drawn.bottom, sceneHeight);
    EXPECT_EQ(drawn.top, sceneHeight - 20);

    // Unloading forgets the picture: it is no longer drawn.
    medium.Unload();
    EXPECT_EQ(medium.GetStatus(), fnfErr);
}

TEST_F(SceneMediaTest, TheClosedPictureStandsAtTheRightWhenTheInformationIsInALeftCorner)
{
    WritePicture(folder / "MAP.PICT", 30, 20, 0xC0);
    const struct {
        int16_t corner;
        bool right;
    } cases[] = {{0, true}, {2, true}, {1, false}, {3, false}};
    world.mHandlers.AddHandler(new CornerLH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        CornerLH::sCorner = c.corner;
        auto situation = std::make_unique<TSituation>(nullptr, false);
        {
            StSkyWindow sky(situation.get());
            ASSERT_NE(sky.window, nullptr);
            ASSERT_NE(situation->FindLayerById(60000), nullptr);
            TSceneMedia medium(*sky.window->GetScene());
            ASSERT_TRUE(medium.SetFile(SpecOf(folder / "MAP.PICT"), kMediaKindByName));
            medium.Play(false);
            delete medium.GetWindow();
            medium.Draw();
            int16_t sceneWidth = 0;
            int16_t sceneHeight = 0;
            sky.window->GetScene()->GetFrameSize(sceneWidth, sceneHeight);
            EXPECT_EQ(medium.GetDrawnRect().left, c.right ? sceneWidth - 30 : 0);
            EXPECT_EQ(medium.GetDrawnRect().bottom, sceneHeight);
        }
        situation.reset();
    }
}

TEST_F(SceneMediaTest, AMovieGetsAControllerUnderItsPictureAndASoundPlaysInAHiddenWindow)
{
    if (!qt::MoviePlaybackAvailable())
        GTEST_SKIP() << "built without the FFmpeg libraries";
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    WriteMovie(folder / "clip.mov");
    WriteSound(folder / "chime.wav");
    TSceneMedia& medium = Medium(sky);

    ASSERT_TRUE(medium.SetFile(SpecOf(folder / "clip.mov"), kMediaKindByName));
    EXPECT_EQ(medium.GetKind(), kMediaKindMovie);
    TMediaWindow* window = medium.GetWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsVisible());
    int16_t width = 0;
    int16_t height = 0;
    ContentSize(*window, width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30 + 16) << "the controller's bar under the picture";
    ASSERT_NE(window->GetController(), nullptr);
    medium.Play(true);
    EXPECT_EQ(GetMovieRate(window->GetMovie()), 0x10000);
    bool looping = false;
    MCDoAction(window->GetController()->GetController(), mcActionGetLooping, &looping);
    EXPECT_TRUE(looping);
    // Playing again without looping keeps it looping: looping is only ever switched on.
    medium.Play(false);
    looping = false;
    MCDoAction(window->GetController()->GetController(), mcActionGetLooping, &looping);
    EXPECT_TRUE(looping);
    medium.Stop();
    EXPECT_EQ(GetMovieRate(window->GetMovie()), 0);

    ASSERT_TRUE(medium.SetFile(SpecOf(folder / "chime.wav"), kMediaKindSound));
    ASSERT_NE(medium.GetWindow(), nullptr);
    EXPECT_FALSE(medium.GetWindow()->IsVisible()) << "a sound's window stays hidden";
    EXPECT_TRUE(MovieHasSound(medium.GetWindow()->GetMovie()));
    medium.Play(false);
    EXPECT_EQ(GetMovieRate(medium.GetWindow()->GetMovie()), 0x10000);
}

TEST_F(SceneMediaTest, FilesThatDoNotOpenLeaveTheStatusAndNoWindow)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    std::ofstream(folder / "notes.mov") << "plain words";
    fs::create_directories(folder / "album.png");

    TSceneMedia& medium = Medium(sky);
    const struct {
        const char* name;
        OSErr status;
    } cases[] = {
        {"missing.jpg", fnfErr},
        {"album.png", paramErr},
        {"missing.mov", fnfErr},
        {"notes.mov", invalidMovie},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(medium.SetFile(SpecOf(folder / c.name), kMediaKindByName)) << c.name;
        EXPECT_EQ(medium.GetStatus(), c.status) << c.name;
        EXPECT_FALSE(medium.HasWindow()) << c.name;
    }
    // Playing and stopping without a window only mark the medium played.
    medium.Play(true);
    medium.Stop();
    EXPECT_TRUE(medium.WasPlayed());
}

TEST_F(SceneMediaTest, ANameBesideTheDocumentIsAPlainNameOfAFileInItsFolder)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    fs::create_directories(folder / "views");
    WritePicture(folder / "views" / "photo.jpg.pict", 4, 4, 0x80);
    WritePicture(folder / "outside.pict", 4, 4, 0x80);
    TSceneMedia& medium = Medium(sky);

    // An unsaved document has no folder.
    EXPECT_FALSE(medium.SetFileBesideDocument(LStr255("photo.jpg.pict")));
    EXPECT_FALSE(medium.HasWindow());

    std::ofstream(folder / "views" / "night.nco") << "x";
    sky.document.file = SpecOf(folder / "views" / "night.nco");
    sky.document.hasFile = true;
    EXPECT_TRUE(medium.SetFileBesideDocument(LStr255("photo.jpg.pict")));
    EXPECT_TRUE(medium.HasWindow());
    for (const char* name : {"../outside.pict", "missing.pict", "..", ""})
        EXPECT_FALSE(medium.SetFileBesideDocument(LStr255(name))) << name;
    EXPECT_FALSE(medium.HasWindow());
}

TEST_F(SceneMediaTest, TheViewsMediaFileOpensFromItsStateOrBesideTheDocumentAndPlays)
{
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    TScene& scene = *sky.window->GetScene();
    fs::create_directories(folder / "views");
    WritePicture(folder / "views" / "moon.png", 8, 8, 0xFF);
    std::ofstream(folder / "views" / "night.nco") << "x";

    // A file that opens nowhere leaves the view as it was.
    const FSSpec nowhere = SpecOf(folder / "elsewhere" / "none.png");
    scene.SetMediaFile(nowhere);
    EXPECT_EQ(scene.GetMediaFile().name[0], 0);

    // The stored file moved with the document: its name is found beside it.
    sky.document.file = SpecOf(folder / "views" / "night.nco");
    sky.document.hasFile = true;
    const FSSpec moved = SpecOf(folder / "old place" / "moon.png");
    TValueList list;
    list.SetFSSpec(LStr255(10086, 6), moved, false);
    scene.ReadState(list);
    ASSERT_NE(scene.GetMedium(), nullptr);
    auto* medium = dynamic_cast<TSceneMedia*>(scene.GetMedium());
    ASSERT_NE(medium, nullptr);
    EXPECT_TRUE(medium->HasWindow());
    EXPECT_TRUE(medium->WasPlayed());
    // The view keeps the file as its state named it.
    EXPECT_EQ(std::memcmp(scene.GetMediaFile().name, moved.name, size_t(moved.name[0]) + 1), 0);
    EXPECT_NE(std::string(reinterpret_cast<const char*>(medium->GetFile().name) + 1, medium->GetFile().name[0])
                  .find("views/moon.png"),
              std::string::npos);

    // A list from a peer names no media file.
    medium->Unload();
    TValueList remote;
    remote.mOrigin = ValueListOrigin::Remote;
    remote.SetFSSpec(LStr255(10086, 6), SpecOf(folder / "views" / "moon.png"), false);
    scene.ReadState(remote);
    EXPECT_FALSE(medium->HasWindow());
}
