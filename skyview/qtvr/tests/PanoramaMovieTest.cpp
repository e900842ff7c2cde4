// The cubic panorama movie: the faces' tiles with their shared edges, the tracks and their
// references, the file as other programs read it, and an output that is never lost.

#include "skyview/qtvr/PanoramaMovie.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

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

// Six square faces of one size, each its own grey.
class Faces
{
public:
    explicit Faces(int16_t side)
    {
        for (int f = 0; f < kCubeFaces; ++f) {
            pixels[f].assign(size_t(side) * size_t(side), 0xFF000000u | uint32_t(0x202020 * (f + 1)));
            maps[f].baseAddr = reinterpret_cast<Ptr>(pixels[f].data());
            maps[f].rowBytes = uint32_t(side) * 4;
            maps[f].bounds = {0, 0, side, side};
            faces[f] = &maps[f];
        }
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    std::vector<uint32_t> pixels[kCubeFaces];
    PixMap maps[kCubeFaces];
    PanoramaFaces faces{};
};

PanoramaMovieSpec SpecOf(int32_t tiles, int32_t duration)
{
    PanoramaMovieSpec spec;
    spec.tilesAcross = spec.tilesDown = tiles;
    spec.duration = duration;
    spec.windowWidth = 320;
    spec.windowHeight = 240;
    spec.imageQuality = 512;
    return spec;
}

class PanoramaMovieTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("nc-panorama-" + std::to_string(::getpid()) + "-" +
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
    fs::path folder;
};

} // namespace

TEST_F(PanoramaMovieTest, FacesAreCutIntoTilesThatShareTheirEdges)
{
    const struct {
        int16_t side;
        int32_t tiles;
        int32_t expectedResult;
        int32_t tileSide;
        int32_t samples;
        TimeValue sampleDuration;
        TimeValue mediaDuration;
    } cases[] = {
        {256, 1, noErr, 256, 6, 1200, 7200},
        {767, 2, noErr, 384, 24, 300, 7200},
        {1150, 3, noErr, 384, 54, 133, 7182},
        {768, 2, paramErr, 0, 0, 0, 0}, // 769 overlapped pixels do not halve
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        Faces faces(c.side);
        Movie movie = NewMovie(0);
        ASSERT_NE(movie, nullptr);
        int32_t width = 0;
        int32_t height = 0;
        Track track = nullptr;
        EXPECT_EQ(BuildTiledImageTrack(faces.faces, true, kCodecPhotoJPEG, 256, c.tiles, c.tiles, 24, movie, 7200, width,
                                       height, track),
                  c.expectedResult);
        if (c.expectedResult == noErr) {
            EXPECT_EQ(width, c.tileSide);
            EXPECT_EQ(height, c.tileSide);
            ASSERT_NE(track, nullptr);
            EXPECT_FALSE(GetTrackEnabled(track)) << "image tracks are disabled";
            EXPECT_EQ(GetMediaSampleCount(GetTrackMedia(track)), c.samples);
            EXPECT_EQ(GetMediaDuration(GetTrackMedia(track)), c.mediaDuration);
            EXPECT_EQ(GetMediaDuration(GetTrackMedia(track)), c.samples * c.sampleDuration);
        } else {
            EXPECT_EQ(track, nullptr);
            EXPECT_EQ(GetMovieTrackCount(movie), 0) << "nothing is made";
        }
        DisposeMovie(movie);
    }
}

TEST_F(PanoramaMovieTest, AMovieHasItsHeaderFirstAndItsNodePanoramaAndImageTracks)
{
    std::ofstream(folder / "sky.mov") << "an older movie";
    Faces faces(256);
    const PanoramaMovieSpec spec = SpecOf(1, 7200);
    ASSERT_EQ(WritePanoramaMovie(spec, faces.faces, nullptr, nullptr, Spec("sky.mov")), noErr);
    EXPECT_EQ(FilesInFolder(), 1u) << "no temporary file is left";

    std::vector<MovieAtom> atoms;
    ASSERT_TRUE(ListMovieAtoms(Spec("sky.mov"), atoms));
    std::vector<OSType> top;
    int tracks = 0;
    bool controllerKind = false;
    for (const MovieAtom& atom : atoms) {
        if (atom.depth == 0)
            top.push_back(atom.type);
        tracks += atom.type == FourCC("trak");
        controllerKind = controllerKind || atom.type == FourCC("ctyp");
    }
    EXPECT_EQ(top, (std::vector<OSType>{FourCC("ftyp"), FourCC("moov"), FourCC("mdat")}));
    EXPECT_EQ(tracks, 3) << "node, panorama and one image track: no hot spots, no preview";
    EXPECT_TRUE(controllerKind);

    const std::string probe = RunCommand("ffprobe -v error -show_entries stream=codec_type,codec_tag_string,width,height,"
                                         "nb_frames -of compact '" + (folder / "sky.mov").string() + "' 2>&1");
    EXPECT_NE(probe.find("codec_tag_string=qtvr"), std::string::npos) << probe;
    EXPECT_NE(probe.find("codec_tag_string=pano"), std::string::npos) << probe;
    EXPECT_NE(probe.find("codec_type=video|codec_tag_string=jpeg|width=256|height=256|nb_frames=6"), std::string::npos)
        << probe;
}

TEST_F(PanoramaMovieTest, AFailingMovieLeavesTheOutputAsItWasAndNoTemporaryFile)
{
    std::ofstream(folder / "sky.mov") << "an older movie";
    Faces faces(768);
    EXPECT_EQ(WritePanoramaMovie(SpecOf(2, 7200), faces.faces, nullptr, nullptr, Spec("sky.mov")), paramErr);
    EXPECT_EQ(FilesInFolder(), 1u);
    std::ifstream in(folder / "sky.mov");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "an older movie");

    // Without any output file, none is made.
    EXPECT_EQ(WritePanoramaMovie(SpecOf(2, 7200), faces.faces, nullptr, nullptr, Spec("new.mov")), paramErr);
    EXPECT_FALSE(fs::exists(folder / "new.mov"));
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(PanoramaMovieTest, HotSpotAndPreviewFacesAddTheirOwnImageTracks)
{
    Faces faces(256);
    Faces hotSpots(256);
    Faces previews(256);
    ASSERT_EQ(WritePanoramaMovie(SpecOf(1, 7200), faces.faces, &hotSpots.faces, &previews.faces, Spec("sky.mov")), noErr);
    std::vector<MovieAtom> atoms;
    ASSERT_TRUE(ListMovieAtoms(Spec("sky.mov"), atoms));
    int tracks = 0;
    for (const MovieAtom& atom : atoms)
        tracks += atom.type == FourCC("trak");
    EXPECT_EQ(tracks, 5);
    // An absent set, or one whose first face is absent, counts as none.
    PanoramaFaces none{};
    ASSERT_EQ(WritePanoramaMovie(SpecOf(1, 7200), faces.faces, &none, nullptr, Spec("plain.mov")), noErr);
    ASSERT_TRUE(ListMovieAtoms(Spec("plain.mov"), atoms));
    tracks = 0;
    for (const MovieAtom& atom : atoms)
        tracks += atom.type == FourCC("trak");
    EXPECT_EQ(tracks, 3);
}
