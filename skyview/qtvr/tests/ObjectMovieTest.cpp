// The object movie's grid of pan and tilt angles, its two records byte by byte, and the writer
// of both forms from a linear source movie.

#include "skyview/qtvr/ObjectMovie.h"

#include "platform/quicktime/movies/AtomContainers.h"
#include "platform/quicktime/movies/tests/JpegFrameTrack.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           bytes[at + 3];
}
uint16_t BigEndian16(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint16_t((bytes[at] << 8) | bytes[at + 1]);
}
float FloatAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return std::bit_cast<float>(BigEndian32(bytes, at));
}

TEST(ObjectFrameAngles, EachFrameHasThePanOfItsColumnAndTheTiltOfItsRow)
{
    struct Case {
        int32_t time, duration;
        int16_t columns, rows;
        float startPan, endPan, startTilt, endTilt;
        float pan, tilt;
    };
    const Case cases[] = {
        {13, 1, 12, 3, 0, 360, 90, -90, 30, 0},     // column 1, row 1
        {35, 1, 12, 3, 0, 360, 90, -90, 330, -90},  // the last frame: one step short of the start
        {6, 1, 7, 1, 0, 180, 10, 10, 180, 10},      // a half circle reaches its end
        {5, 1, 1, 1, 20, 360, 45, -45, 20, 45},     // one column and one row
        {0, 60, 12, 3, 0, 360, 90, -90, 0, 90},     // time 0: the first frame
        {120, 60, 12, 3, 0, 360, 90, -90, 60, 90},  // the default view at time 120: frame 2
        {7, 0, 0, 0, 0, 360, 30, -30, 0, 30},       // counts and duration of 0 count as 1
    };
    for (const Case& c : cases) {
        float pan = -1;
        float tilt = -1;
        EXPECT_EQ(ObjectFrameAngles(c.time, c.duration, c.columns, c.rows, 1, c.startPan, c.endPan, c.startTilt,
                                    c.endTilt, pan, tilt),
                  0);
        EXPECT_FLOAT_EQ(pan, c.pan) << "time " << c.time;
        EXPECT_FLOAT_EQ(tilt, c.tilt) << "time " << c.time;
    }
}

TEST(ObjectMovieRecords, TheObjectSampleAndTheNavigationRecordHoldTheGridAndTheDefaultView)
{
    ObjectMovieGrid grid;
    grid.columns = 12;
    grid.rows = 3;
    grid.startTilt = 90.0f;
    grid.endTilt = -90.0f;
    grid.viewDuration = 100;
    SetDefaultObjectView(grid, 120); // frame 2 at 60 units a frame, whatever the frames last
    EXPECT_FLOAT_EQ(grid.defaultPan, 60.0f);
    EXPECT_FLOAT_EQ(grid.defaultTilt, 90.0f);

    const std::vector<uint8_t> sample = ObjectSampleRecord(grid);
    ASSERT_EQ(sample.size(), kObjectSampleBytes);
    EXPECT_EQ(BigEndian32(sample, 0), 0x00020000u); // version 2.0
    EXPECT_EQ(BigEndian16(sample, 4), 1);           // movie type
    EXPECT_EQ(BigEndian32(sample, 12), 100u);       // view duration
    EXPECT_EQ(BigEndian32(sample, 16), 12u);
    EXPECT_EQ(BigEndian32(sample, 20), 3u);
    const struct {
        size_t at;
        float value;
    } floats[] = {{24, 180}, {28, 0}, {32, 360}, {36, 60}, {40, 90}, {44, -90}, {48, 90},
                  {52, 8}, {56, 180}, {60, 180}, {64, 0}, {68, 0}, {72, 1}, {76, 1}};
    for (const auto& f : floats)
        EXPECT_FLOAT_EQ(FloatAt(sample, f.at), f.value) << "offset " << f.at;
    EXPECT_EQ(BigEndian32(sample, 80), 0u);
    EXPECT_EQ(BigEndian32(sample, 84), 0x45u);

    const std::vector<uint8_t> navigation = ObjectNavigationRecord(grid);
    ASSERT_EQ(navigation.size(), kObjectNavigationBytes);
    const uint16_t words[] = {1, 12, 3, 0, 1, 100, 1, 0};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(BigEndian16(navigation, i * 2), words[i]) << "word " << i;
    const uint32_t fixed[] = {180u << 16, 0, 360u << 16, uint32_t(-90 * 65536), 90u << 16, 60u << 16, 90u << 16, 0};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(BigEndian32(navigation, 16 + i * 4), fixed[i]) << "long " << i;
}

class ObjectMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("nc-object-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec{};
        EXPECT_EQ(NativePathNameToFSSpec((folder / name).c_str(), &spec, true), noErr);
        return spec;
    }
    size_t FilesInFolder() const
    {
        return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    // The source movie: six frames of 100 units (three columns, two rows), its current time 120.
    FSSpec WriteSource()
    {
        const FSSpec file = Spec("source.mov");
        Movie movie = nullptr;
        int16_t refNum = 0;
        EXPECT_EQ(CreateMovieFile(&file, 0, 0, createMovieFileDeleteCurFile, &refNum, &movie), noErr);
        SetMovieTimeScale(movie, 600);
        AddJpegFrameTrack(movie, 64, 48, 6, 600, 100, FillBarFrame);
        SetMovieTimeValue(movie, 120);
        EXPECT_EQ(AddMovieResource(movie, refNum, nullptr, nullptr), noErr);
        CloseMovieFile(refNum);
        DisposeMovie(movie);
        return file;
    }
    // The written movie, read back (null when it does not read).
    Movie Read(const FSSpec& file)
    {
        int16_t refNum = 0;
        Movie movie = nullptr;
        if (OpenMovieFile(&file, &refNum, 1) == noErr)
            NewMovieFromFile(&movie, refNum, nullptr, nullptr, 0, nullptr);
        CloseMovieFile(refNum);
        return movie;
    }
    fs::path folder;
};

TEST_F(ObjectMovieTest, TheNodeFormHasANodeAnObjectAndAnImageTrackWithTheGridInItsSample)
{
    const FSSpec source = WriteSource();
    std::ofstream(folder / "turn.mov") << "an older movie";
    ASSERT_EQ(WriteObjectMovie(source, Spec("turn.mov"), 2, 3, 2, 45.0f, -45.0f), noErr);
    EXPECT_EQ(FilesInFolder(), 2u) << "no temporary file is left";
    Movie movie = Read(Spec("turn.mov"));
    ASSERT_NE(movie, nullptr);
    ASSERT_EQ(GetMovieTrackCount(movie), 3);
    Track image = GetMovieIndTrackType(movie, 1, VideoMediaType);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(GetMediaSampleCount(GetTrackMedia(image)), 6);
    EXPECT_TRUE(GetTrackEnabled(image));
    Track node = GetMovieIndTrackType(movie, 1, kQTVRQTVRType);
    Track object = GetMovieIndTrackType(movie, 1, kQTVRObjectType);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(GetTrackVolume(node), 256);
    EXPECT_EQ(GetTrackDuration(object), 600) << "the object sample lasts the whole source";
    std::vector<uint8_t> kind;
    ASSERT_TRUE(GetUserDataItem(movie, FourCC("ctyp"), 1, kind));
    EXPECT_EQ(BigEndian32(kind, 0), kQTVRQTVRType);
    DisposeMovie(movie);

    // The object sample, its 'obji' atom and the grid in it.
    std::vector<MovieAtom> atoms;
    ASSERT_TRUE(ListMovieAtoms(Spec("turn.mov"), atoms));
    EXPECT_EQ(atoms[1].type, FourCC("moov")) << "the header before the data";
    std::ifstream in(folder / "turn.mov", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<uint8_t> pattern = {0, 0, 0, 0x64 + 0x0C, 'o', 'b', 'j', 'i'};
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin() + 4, pattern.end());
    ASSERT_NE(found, bytes.end());
    const std::vector<uint8_t> record(found + 16, found + 16 + ptrdiff_t(kObjectSampleBytes));
    EXPECT_EQ(BigEndian32(record, 12), 100u) << "the first frame's duration";
    EXPECT_EQ(BigEndian32(record, 16), 3u);
    EXPECT_EQ(BigEndian32(record, 20), 2u);
    EXPECT_FLOAT_EQ(FloatAt(record, 36), 240.0f) << "time 120 at 60 a frame: frame 2";
    EXPECT_FLOAT_EQ(FloatAt(record, 40), 45.0f);
    EXPECT_FLOAT_EQ(FloatAt(record, 44), -45.0f);
}

TEST_F(ObjectMovieTest, TheNavigableFormCarriesItsRecordAndStartsAtTheSourcesTime)
{
    const FSSpec source = WriteSource();
    ASSERT_EQ(WriteObjectMovie(source, Spec("turn.mov"), 1, 3, 2, 45.0f, -45.0f), noErr);
    Movie movie = Read(Spec("turn.mov"));
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(GetMovieTrackCount(movie), 1);
    std::vector<uint8_t> navigation;
    ASSERT_TRUE(GetUserDataItem(movie, kObjectNavigationType, 1, navigation));
    ASSERT_EQ(navigation.size(), kObjectNavigationBytes);
    EXPECT_EQ(BigEndian16(navigation, 2), 3);
    EXPECT_EQ(BigEndian16(navigation, 4), 2);
    EXPECT_EQ(BigEndian16(navigation, 10), 100);
    std::vector<uint8_t> kind;
    ASSERT_TRUE(GetUserDataItem(movie, FourCC("ctyp"), 1, kind));
    EXPECT_EQ(BigEndian32(kind, 0), FourCC("stna"));
    EXPECT_EQ(GetMovieTime(movie), 120);
    EXPECT_EQ(GetMoviePosterTime(movie), 120);
    DisposeMovie(movie);
}

TEST_F(ObjectMovieTest, AFailedWritingLeavesTheOldOutputAndNoTemporaryFile)
{
    std::ofstream(folder / "turn.mov") << "an older movie";
    // A source without pictures: a movie of one data track.
    const FSSpec empty = Spec("empty.mov");
    Movie movie = nullptr;
    int16_t refNum = 0;
    ASSERT_EQ(CreateMovieFile(&empty, 0, 0, createMovieFileDeleteCurFile, &refNum, &movie), noErr);
    Track track = NewMovieTrack(movie, 0, 0, 0);
    NewTrackMedia(track, kQTVRObjectType, 600, nullptr, 0);
    ASSERT_EQ(AddMovieResource(movie, refNum, nullptr, nullptr), noErr);
    CloseMovieFile(refNum);
    DisposeMovie(movie);
    const struct {
        const char* source;
        int16_t form;
        int32_t result;
    } cases[] = {{"empty.mov", 2, paramErr}, {"empty.mov", 1, paramErr}, {"missing.mov", 2, fnfErr},
                 {"empty.mov", 3, paramErr}};
    for (const auto& c : cases) {
        EXPECT_EQ(WriteObjectMovie(Spec(c.source), Spec("turn.mov"), c.form, 3, 2, 45.0f, -45.0f), c.result)
            << c.source << " " << c.form;
        EXPECT_EQ(FilesInFolder(), 2u);
        EXPECT_EQ(fs::file_size(folder / "turn.mov"), 14u) << "the old movie stays";
    }
}

} // namespace
