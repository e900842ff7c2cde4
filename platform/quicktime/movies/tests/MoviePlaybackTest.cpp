// Movies and sounds from files play by the movie clock: the picture of the movie's time is shown,
// the movie stops or starts again at its end, its sound goes to the sound channel, and files that
// are no movies are refused with the reason.

#include "platform/quicktime/Sound.h"
#include "platform/quicktime/movies/Movies.h"
#include "platform/quicktime/movies/tests/JpegFrameTrack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

int64_t sNow = 0;
int64_t TestClock()
{
    return sNow;
}

class SilentOutput : public qt::SoundOutput {
public:
    bool Open(uint32_t rate) override
    {
        std::lock_guard<std::mutex> guard(lock);
        lastRate = rate;
        return true;
    }
    bool Write(const int16_t* samples, size_t count) override
    {
        std::lock_guard<std::mutex> guard(lock);
        written.insert(written.end(), samples, samples + count);
        return true;
    }
    void Close(bool) override {}
    std::mutex lock;
    uint32_t lastRate = 0;
    std::vector<int16_t> written;
};

class MoviePlaybackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!qt::MoviePlaybackAvailable())
            GTEST_SKIP() << "built without the FFmpeg libraries";
        folder = std::filesystem::temp_directory_path() /
                 ("nocturo-playback-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        sNow = 1000;
        qt::SetMovieClock(&TestClock);
        qt::SetSoundOutput(&output);
    }
    void TearDown() override
    {
        qt::SetMovieClock(nullptr);
        qt::SetSoundOutput(nullptr);
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec((folder / name).c_str(), &spec, true), noErr);
        return spec;
    }
    OSErr Open(const std::string& name, Movie& outMovie)
    {
        outMovie = nullptr;
        const FSSpec file = Spec(name);
        int16_t refNum = 0;
        OSErr err = OpenMovieFile(&file, &refNum, fsRdPerm);
        if (err != noErr)
            return err;
        err = NewMovieFromFile(&outMovie, refNum, nullptr, nullptr, newMovieActive, nullptr);
        EXPECT_EQ(CloseMovieFile(refNum), noErr);
        return err;
    }
    std::filesystem::path folder;
    SilentOutput output;
};

// Twelve 64 x 48 frames of a white bar on dark blue, the bar 5 pixels wide at x = 5 × frame;
// each frame lasts 100 units of 3000 (the movie is 400 ms long).
void WriteBarMovie(const FSSpec& file)
{
    Movie movie = nullptr;
    int16_t refNum = 0;
    ASSERT_EQ(CreateMovieFile(&file, 0, 0, createMovieFileDeleteCurFile, &refNum, &movie), noErr);
    SetMovieTimeScale(movie, 3000);
    AddJpegFrameTrack(movie, 64, 48, 12, 3000, 100, FillBarFrame);
    ASSERT_EQ(AddMovieResource(movie, refNum, nullptr, nullptr), noErr);
    CloseMovieFile(refNum);
    DisposeMovie(movie);
}

// Where the shown picture's bar is: the first column whose middle pixel is bright.
int BarColumn(Movie movie)
{
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t serial = 0;
    if (!GetMoviePicture(movie, pixels, width, height, serial))
        return -1;
    const uint8_t* row = pixels + size_t(height / 2) * size_t(width) * 4;
    for (int x = 0; x < width; ++x)
        if (row[x * 4] > 200 && row[x * 4 + 1] > 200 && row[x * 4 + 2] > 200)
            return x;
    return -1;
}

// A WAV file of mono 16-bit samples.
void WriteWave(const std::filesystem::path& path, uint32_t rate, const std::vector<int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
    auto put16 = [&](uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
    const auto bytes = uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    put32(36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    out.write("data", 4);
    put32(bytes);
    for (int16_t s : samples)
        put16(uint16_t(s));
}

} // namespace

TEST_F(MoviePlaybackTest, AMovieShowsThePictureOfItsTimeAndStopsOrLoopsAtItsEnd)
{
    WriteBarMovie(Spec("clip.mov"));
    Movie movie = nullptr;
    ASSERT_EQ(Open("clip.mov", movie), noErr);
    Rect box;
    GetMovieBox(movie, &box);
    EXPECT_EQ(box.right, 64);
    EXPECT_EQ(box.bottom, 48);
    EXPECT_FALSE(MovieHasSound(movie));
    EXPECT_EQ(BarColumn(movie), 0) << "the first picture is there before playing";

    // Not playing: the clock moves, the picture stays.
    sNow += 200;
    MoviesTask(movie, 0);
    EXPECT_EQ(BarColumn(movie), 0);

    StartMovie(movie);
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
    sNow += 210; // frame 6 is due at 200 ms
    MoviesTask(movie, 0);
    EXPECT_EQ(BarColumn(movie), 30);
    StopMovie(movie);
    sNow += 5000;
    MoviesTask(movie, 0);
    EXPECT_EQ(BarColumn(movie), 30) << "a stopped movie keeps its time";
    EXPECT_EQ(GetMoviePlayTime(movie), 210);

    StartMovie(movie);
    sNow += 400;
    MoviesTask(movie, 0);
    MoviesTask(movie, 0);
    EXPECT_TRUE(IsMovieDone(movie));
    EXPECT_EQ(GetMovieRate(movie), 0);
    EXPECT_EQ(BarColumn(movie), 55) << "the last picture stays";

    // Played again after its end, it starts from the beginning; looping, it starts again.
    SetMovieLooping(movie, true);
    StartMovie(movie);
    EXPECT_EQ(BarColumn(movie), 0);
    sNow += 450;
    MoviesTask(movie, 0);
    MoviesTask(movie, 0);
    EXPECT_FALSE(IsMovieDone(movie));
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
    sNow += 110; // 110 ms into the second round: frame 3
    MoviesTask(movie, 0);
    EXPECT_EQ(BarColumn(movie), 15);
    DisposeMovie(movie);
}

TEST_F(MoviePlaybackTest, ASoundFileHasNoPictureAndPlaysItsSamplesOnTheChannel)
{
    std::vector<int16_t> tone(2000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = int16_t((i / 10) % 2 == 0 ? 8000 : -8000);
    WriteWave(folder / "chime.wav", 8000, tone);
    Movie movie = nullptr;
    ASSERT_EQ(Open("chime.wav", movie), noErr);
    Rect box;
    GetMovieBox(movie, &box);
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(box.bottom - box.top, 0);
    EXPECT_TRUE(MovieHasSound(movie));
    EXPECT_EQ(GetMoviePlayDuration(movie), 250);

    StartMovie(movie);
    for (int i = 0; i < 2000; ++i) { // the channel plays on its own thread
        {
            std::lock_guard<std::mutex> guard(output.lock);
            if (output.written.size() >= tone.size())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        std::lock_guard<std::mutex> guard(output.lock);
        EXPECT_EQ(output.lastRate, 8000u);
        ASSERT_EQ(output.written.size(), tone.size());
        EXPECT_EQ(output.written[0], 8000) << "mono samples pass through as they are";
        EXPECT_EQ(output.written[10], -8000);
    }
    sNow += 300;
    MoviesTask(movie, 0);
    EXPECT_TRUE(IsMovieDone(movie));
    DisposeMovie(movie);
}

TEST_F(MoviePlaybackTest, FilesThatAreNoMoviesAreRefusedWithTheReason)
{
    std::ofstream(folder / "notes.mov") << "these are plain words, not a movie\n";
    std::ofstream(folder / "empty.mov");
    std::filesystem::create_directories(folder / "folder.mov");
    const struct {
        const char* name;
        OSErr expected;
    } cases[] = {
        {"missing.mov", fnfErr},
        {"folder.mov", paramErr},
        {"notes.mov", invalidMovie},
        {"empty.mov", invalidMovie},
    };
    for (const auto& c : cases) {
        Movie movie = nullptr;
        EXPECT_EQ(Open(c.name, movie), c.expected) << c.name;
        EXPECT_EQ(movie, nullptr) << c.name;
    }
    Movie movie = nullptr;
    EXPECT_EQ(NewMovieFromFile(&movie, 9999, nullptr, nullptr, 0, nullptr), fnOpnErr);
}

TEST_F(MoviePlaybackTest, TheControllerPlaysLoopsAndStandsUnderThePicture)
{
    WriteBarMovie(Spec("clip.mov"));
    Movie movie = nullptr;
    ASSERT_EQ(Open("clip.mov", movie), noErr);
    const Rect at{10, 20, 0, 0};
    MovieController controller = NewMovieController(movie, &at, 0);
    ASSERT_NE(controller, nullptr);
    Rect bounds;
    ASSERT_EQ(MCGetControllerBoundsRect(controller, &bounds), noErr);
    EXPECT_EQ(bounds.top, 10);
    EXPECT_EQ(bounds.left, 20);
    EXPECT_EQ(bounds.bottom, 10 + 48 + 16);
    EXPECT_EQ(bounds.right, 20 + 64);

    EXPECT_EQ(MCDoAction(controller, mcActionSetLooping, reinterpret_cast<void*>(intptr_t(true))), noErr);
    bool looping = false;
    MCDoAction(controller, mcActionGetLooping, &looping);
    EXPECT_TRUE(looping);
    EXPECT_EQ(MCDoAction(controller, mcActionPlay, reinterpret_cast<void*>(intptr_t(0x10000))), noErr);
    EXPECT_EQ(GetMovieRate(movie), 0x10000);
    EXPECT_EQ(MCDoAction(controller, mcActionPlay, nullptr), noErr);
    EXPECT_EQ(GetMovieRate(movie), 0);
    EXPECT_EQ(MCDoAction(controller, 999, nullptr), badComponentSelector);
    DisposeMovieController(controller);
    DisposeMovie(movie);
}
