// Movie files as other programs read them: JPEG frames compressed by the standard component go
// into a movie whose header comes before its data, and ffprobe (Debian's ffmpeg) reports the
// frames and the duration that were added.

#include "platform/quicktime/movies/Movies.h"
#include "platform/quicktime/movies/tests/JpegFrameTrack.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class MovieFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("nocturo-movies-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec((folder / name).c_str(), &spec, true), noErr);
        return spec;
    }
    std::filesystem::path folder;
};

// Twelve 64 x 48 frames of a moving bar, each 100 units of a 3000 time scale.
void WriteTwelveFrames(Movie movie)
{
    AddJpegFrameTrack(movie, 64, 48, 12, 3000, 100, FillBarFrame);
}

} // namespace

TEST_F(MovieFilesTest, AMovieOfJPEGFramesHasItsHeaderFirstAndReadsBackInFFprobe)
{
    const FSSpec file = Spec("clip.mov");
    Movie movie = nullptr;
    int16_t refNum = 0;
    ASSERT_EQ(CreateMovieFile(&file, 0, 0, createMovieFileDeleteCurFile, &refNum, &movie), noErr);
    SetMovieTimeScale(movie, 3000);
    WriteTwelveFrames(movie);
    ASSERT_EQ(AddMovieResource(movie, refNum, nullptr, nullptr), noErr);
    EXPECT_EQ(CloseMovieFile(refNum), noErr);
    DisposeMovie(movie);

    std::vector<MovieAtom> atoms;
    ASSERT_TRUE(ListMovieAtoms(file, atoms));
    std::vector<OSType> top;
    for (const MovieAtom& atom : atoms)
        if (atom.depth == 0)
            top.push_back(atom.type);
    EXPECT_EQ(top, (std::vector<OSType>{FourCC("ftyp"), FourCC("moov"), FourCC("mdat")}));
    // Only the movie file is left: the samples' data file went with the movie.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    const std::string probe = RunCommand("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                  "stream=codec_name,width,height,nb_read_frames,duration -of default=nw=1 '" +
                                  (folder / "clip.mov").string() + "' 2>&1");
    EXPECT_NE(probe.find("codec_name=mjpeg"), std::string::npos) << probe;
    EXPECT_NE(probe.find("width=64"), std::string::npos) << probe;
    EXPECT_NE(probe.find("height=48"), std::string::npos) << probe;
    EXPECT_NE(probe.find("nb_read_frames=12"), std::string::npos) << probe;
    EXPECT_NE(probe.find("duration=0.400000"), std::string::npos) << probe;
}

TEST_F(MovieFilesTest, FilesBesideAFileAreNewAndNeverAnExistingOne)
{
    const FSSpec target = Spec("Mars.mov");
    std::FILE* existing = std::fopen((folder / "Mars.mov.rec~").c_str(), "w");
    ASSERT_NE(existing, nullptr);
    std::fputs("the user's", existing);
    std::fclose(existing);
    FSSpec made{};
    ASSERT_EQ(CreateUniqueFileBeside(target, ".rec~", made), noErr);
    char path[1024] = {};
    FSSpecToNativePathName(&made, path, sizeof path, kFSSpecFullPath);
    EXPECT_EQ(std::string(path), (folder / "Mars.mov-1.rec~").string());
    EXPECT_EQ(std::filesystem::file_size(folder / "Mars.mov.rec~"), 10u);

    // A movie file is made only where none is, unless the caller asks to replace it.
    Movie movie = nullptr;
    const FSSpec taken = Spec("Mars.mov.rec~");
    EXPECT_EQ(CreateMovieFile(&taken, 0, 0, 0, nullptr, &movie), dupFNErr);
    EXPECT_EQ(movie, nullptr);
    EXPECT_EQ(std::filesystem::file_size(folder / "Mars.mov.rec~"), 10u);
    ASSERT_EQ(ReplaceFileWith(made, target), noErr);
    EXPECT_TRUE(std::filesystem::exists(folder / "Mars.mov"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Mars.mov-1.rec~"));
}

TEST_F(MovieFilesTest, SamplesNeedOpenEditsAndWholeCounts)
{
    Movie movie = NewMovie(0);
    ASSERT_NE(movie, nullptr);
    Track track = NewMovieTrack(movie, 0, 0, 0);
    Media media = NewTrackMedia(track, kQTVRPanoramaType, 600, nullptr, 0);
    EXPECT_EQ(NewTrackMedia(track, kQTVRPanoramaType, 600, nullptr, 0), nullptr); // one medium a track
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    SampleDescription kind;
    kind.format = kQTVRPanoramaType;
    EXPECT_EQ(AddMediaSample(media, bytes, 6, 10, kind, 1, 0, nullptr), invalidMedia); // no edits begun
    ASSERT_EQ(BeginMediaEdits(media), noErr);
    EXPECT_EQ(AddMediaSample(media, bytes, 6, 10, kind, 4, 0, nullptr), paramErr); // 6 bytes in 4 samples
    TimeValue at = -1;
    EXPECT_EQ(AddMediaSample(media, bytes, 6, 10, kind, 3, 0, &at), noErr);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(GetMediaSampleCount(media), 3);
    EXPECT_EQ(GetMediaDuration(media), 30);
    const FSSpec file = Spec("flat.mov");
    EXPECT_EQ(FlattenMovieData(movie, 0x49, &file, 0, 0, 0), noErr);
    std::vector<MovieAtom> atoms;
    EXPECT_TRUE(ListMovieAtoms(file, atoms));
    DisposeMovie(movie);
}

// A movie of the program's own reads back with its tracks, samples, references, user data and
// times, and its picture track copies into another movie; a file cut short is no movie of its
// own any more.
TEST_F(MovieFilesTest, AnOwnMovieReadsBackWholeAndItsPictureTrackCopiesIntoAnother)
{
    const FSSpec file = Spec("clip.mov");
    Movie movie = nullptr;
    int16_t refNum = 0;
    ASSERT_EQ(CreateMovieFile(&file, 0, 0, createMovieFileDeleteCurFile, &refNum, &movie), noErr);
    SetMovieTimeScale(movie, 3000);
    Track data = NewMovieTrack(movie, 0, 0, 256);
    Media dataMedia = NewTrackMedia(data, kQTVRObjectType, 3000, nullptr, 0);
    const uint8_t record[5] = {9, 8, 7, 6, 5};
    SampleDescription kind;
    kind.format = kQTVRObjectType;
    kind.extra = {1, 2, 3};
    ASSERT_EQ(BeginMediaEdits(dataMedia), noErr);
    ASSERT_EQ(AddMediaSample(dataMedia, record, 5, 1200, kind, 1, 0, nullptr), noErr);
    ASSERT_EQ(EndMediaEdits(dataMedia), noErr);
    ASSERT_EQ(InsertMediaIntoTrack(data, 0, 0, 1200, fixed1), noErr);
    WriteTwelveFrames(movie);
    ASSERT_EQ(AddTrackReference(data, GetMovieIndTrack(movie, 2), FourCC("imgt"), nullptr), noErr);
    ASSERT_EQ(AddUserData(movie, FourCC("NAVG"), {1, 2, 3, 4}), noErr);
    SetMovieTimeValue(movie, 300);
    SetMoviePosterTime(movie, 200);
    ASSERT_EQ(AddMovieResource(movie, refNum, nullptr, nullptr), noErr);
    CloseMovieFile(refNum);
    DisposeMovie(movie);

    Movie read = nullptr;
    ASSERT_EQ(OpenMovieFile(&file, &refNum, 1), noErr);
    ASSERT_EQ(NewMovieFromFile(&read, refNum, nullptr, nullptr, 0, nullptr), noErr);
    CloseMovieFile(refNum);
    ASSERT_EQ(GetMovieTrackCount(read), 2);
    EXPECT_EQ(GetMovieTimeScale(read), 3000);
    EXPECT_EQ(GetMovieTime(read), 300);
    EXPECT_EQ(GetMoviePosterTime(read), 200);
    Track pictures = GetMovieIndTrackType(read, 1, VideoMediaType);
    ASSERT_EQ(pictures, GetMovieIndTrack(read, 2));
    EXPECT_EQ(GetMovieIndTrackType(read, 2, VideoMediaType), nullptr);
    EXPECT_EQ(GetMediaSampleCount(GetTrackMedia(pictures)), 12);
    EXPECT_EQ(GetTrackDuration(pictures), 1200);
    Fixed width = 0;
    Fixed height = 0;
    GetTrackDimensions(pictures, &width, &height);
    EXPECT_EQ(width, Fixed(64) << 16);
    EXPECT_EQ(height, Fixed(48) << 16);
    EXPECT_EQ(GetTrackVolume(GetMovieIndTrack(read, 1)), 256);
    std::vector<uint8_t> navigation;
    EXPECT_TRUE(GetUserDataItem(read, FourCC("NAVG"), 1, navigation));
    EXPECT_EQ(navigation, (std::vector<uint8_t>{1, 2, 3, 4}));
    TimeValue next = -1;
    TimeValue duration = -1;
    GetMovieNextInterestingTime(read, 0, &next, &duration);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(duration, 100);

    // The picture track into a new movie, and that movie flattened: the frames come across.
    Movie copy = NewMovie(0);
    SetMovieTimeScale(copy, 600);
    Track into = NewMovieTrack(copy, width, height, 0);
    NewTrackMedia(into, VideoMediaType, 3000, nullptr, 0);
    ClearMoviesStickyError();
    EXPECT_EQ(InsertTrackSegment(pictures, into, 0, GetTrackDuration(pictures), 0), noErr);
    EXPECT_EQ(GetMoviesStickyError(), noErr);
    EXPECT_EQ(GetMediaSampleCount(GetTrackMedia(into)), 12);
    EXPECT_EQ(GetTrackDuration(into), 240) << "1200 of 3000 is 240 of 600";
    EXPECT_EQ(InsertTrackSegment(GetMovieIndTrack(read, 1), into, 0, 10, 0), paramErr) << "another medium";
    EXPECT_EQ(GetMoviesStickyError(), paramErr);
    const FSSpec flat = Spec("copy.mov");
    ASSERT_EQ(FlattenMovieData(copy, 0x49, &flat, 0, 0, 0), noErr);
    DisposeMovie(copy);
    DisposeMovie(read);
    const std::string probe = RunCommand("ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                                         "stream=nb_read_frames -of csv=p=0 '" +
                                         (folder / "copy.mov").string() + "' 2>&1");
    EXPECT_EQ(probe, "12\n");

    // Cut short, the file is no movie of the program's own: its tracks are not read.
    std::filesystem::resize_file(folder / "clip.mov", std::filesystem::file_size(folder / "clip.mov") - 100);
    ASSERT_EQ(OpenMovieFile(&file, &refNum, 1), noErr);
    Movie cut = nullptr;
    NewMovieFromFile(&cut, refNum, nullptr, nullptr, 0, nullptr);
    CloseMovieFile(refNum);
    EXPECT_EQ(GetMovieTrackCount(cut), 0);
    DisposeMovie(cut);

    // Atoms nested without end are no movie: the walk stops at a fixed depth.
    {
        std::ofstream nested(folder / "nested.mov", std::ios::binary);
        const uint32_t levels = 200000;
        for (uint32_t i = 0; i < levels; ++i) {
            const uint32_t size = (levels - i) * 8;
            const char head[8] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size), 'm', 'o', 'o', 'v'};
            nested.write(head, 8);
        }
    }
    std::vector<MovieAtom> atoms;
    EXPECT_FALSE(ListMovieAtoms(Spec("nested.mov"), atoms));
}
