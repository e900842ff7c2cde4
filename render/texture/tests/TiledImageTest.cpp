#include "render/texture/TMipMappedTiledImageArray.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/images/PictureFiles.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinControls.h"
#include "render/texture/TTexture.h"
#include "render/texture/tests/TextureTestSupport.h"

#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }

// A packed 24-bit DIB of that size, every pixel grey, in a movable block for the clipboard.
HGLOBAL SmallDIB(int32_t width, int32_t height)
{
    const uint32_t rowBytes = (uint32_t(width) * 3 + 3) & ~3u;
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, 40 + rowBytes * uint32_t(height));
    auto* bytes = static_cast<uint8_t*>(GlobalLock(dib));
    const uint32_t header[] = {40, uint32_t(width), uint32_t(height), 0x00180001, 0, 0, 0, 0, 0, 0};
    std::memcpy(bytes, header, sizeof header);
    std::memset(bytes + 40, 0x80, rowBytes * uint32_t(height));
    GlobalUnlock(dib);
    return dib;
}

FSSpec Spec(const std::string& path)
{
    FSSpec spec{};
    EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
    return spec;
}

void WritePNG(const std::string& path, uint32_t colour)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<uint32_t> pixels(16, colour);
    EXPECT_EQ(WriteImageFile(path.c_str(), pixels.data(), 4, 4, 16), noErr);
}

std::string IndexFile(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
    for (const auto& [key, value] : entries)
        text += "<Value key=\"" + key + "\" value=\"" + value + "\">\r\n";
    return text + "</NocturoValues>\r\n";
}

int32_t sLimit = 8;
int32_t Limit() { return sLimit; }

class TiledImages : public ::testing::Test {
protected:
    void SetUp() override { drawertest::UseProgramResources(); }
    void TearDown() override { SetSurfaceDetailLimitHook(nullptr); }
    nc_test::TempFolder mFolder;
};

} // namespace

TEST_F(TiledImages, RecordsOfEveryFieldCountAndBadOnes)
{
    const FSSpec folder = Spec(mFolder.Path("Mars0"));
    struct Case {
        const char* record;
        bool usable;
        int32_t columns, rows;
        double threshold;
        bool mipmaps;
        const char* ending;
    } cases[] = {
        {"0, 2048, 1, 4, 2, .jpg", true, 4, 2, 2048, true, ".jpg"},
        {"abc", true, 1, 1, 0, true, ".jpg"},
        {"1, 512", true, 1, 1, 512, true, ".jpg"},
        {"1, 512, 0", true, 1, 1, 512, false, ".jpg"},
        {"1, nan, 1, 2, 2, .png", true, 2, 2, 0, true, ".png"},
        {"1, x, 1, 2, 2", true, 2, 2, 0, true, ".jpg"},
        {"0, 100, 1, 0, 2", false, 1, 1, 100, true, ".jpg"},
        {"0, 100, 1, -3, 2", false, 1, 1, 100, true, ".jpg"},
        {"0, 100, 1, 1025, 1", false, 1, 1, 100, true, ".jpg"},
        {"0, 100, 1, 512, 512", false, 1, 1, 100, true, ".jpg"},
        {"0, 100, 1, 2, 2, /../x", false, 1, 1, 100, true, "/../x"},
    };
    for (const Case& c : cases) {
        LStr255 record;
        record.AssignBytes(c.record, uint8_t(std::strlen(c.record)));
        TSegmentedImage level(folder, record, false);
        EXPECT_EQ(level.IsUsable(), c.usable) << c.record;
        if (!c.usable) {
            EXPECT_EQ(level.GetTile(1, 1), nullptr);
            continue;
        }
        EXPECT_EQ(level.GetColumns(), c.columns) << c.record;
        EXPECT_EQ(level.GetRows(), c.rows) << c.record;
        EXPECT_EQ(level.GetSizeThreshold(), c.threshold) << c.record;
        EXPECT_EQ(level.GetMipmaps(), c.mipmaps) << c.record;
        EXPECT_EQ(Text(level.GetExtension()), c.ending) << c.record;
    }
    TSegmentedImage tiled(folder, LStr255("0, 2048, 1, 4, 2, .jpg"), false);
    EXPECT_EQ(tiled.TileIndex(3, 2), 7);
    FSSpec tile{};
    EXPECT_EQ(tiled.GetTileFileSpec(3, 2, tile), fnfErr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(tile.name + 1), tile.name[0]),
              mFolder.Path("Mars0/Mars0_7.jpg"));
    EXPECT_EQ(tiled.GetTile(5, 1), nullptr) << "outside the grid";
    EXPECT_EQ(tiled.GetTile(0, 1), nullptr);
    tiled.SetTileGrid(2048, 1024);
    EXPECT_EQ(tiled.GetTileWidth(), 512);
    EXPECT_EQ(tiled.GetTileHeight(), 512);
}

TEST_F(TiledImages, IndexFilesLevelsAndTheChoiceOfLevel)
{
    mFolder.Write("Maps/Mars/Mars.txt",
                  IndexFile({{"Mars0", "0, 512"}, {"Mars1", "0, 4096"}, {"Mars2", "0, 1024, 1, 2, 1, .png"},
                             {"Mars3", ""}, {"Mars4", "0, 8000"}}));
    WritePNG(mFolder.Path("Maps/Mars/Mars0.png"), 0xFFFF0000);
    WritePNG(mFolder.Path("Maps/Mars/Mars1.png"), 0xFF00FF00);
    WritePNG(mFolder.Path("Maps/Mars/Mars2/Mars2_1.png"), 0xFF0000FF);
    TMipMappedTiledImage image(Spec(mFolder.Path("Maps/Mars")), true, false, nullptr);
    ASSERT_TRUE(image.IsValid());
    ASSERT_EQ(image.GetLevelCount(), 3) << "reading stops at the first empty key";
    EXPECT_EQ(image.GetLevel(0)->GetSizeThreshold(), 512);
    EXPECT_EQ(image.GetLevel(1)->GetSizeThreshold(), 1024);
    EXPECT_EQ(image.GetLevel(2)->GetSizeThreshold(), 4096);

    // Without OpenGL, single-tile only holds: the tiled 1024 level is passed over (OpenGL drawing
    // is switched off here, as an earlier test in this program may have made it ready).
    {
        struct NoOpenGL : TOpenGLDrawerHost {
            bool IsOpenGLDrawingOn() const override { return false; }
        };
        drawertest::ScopedHost<NoOpenGL> host;
        EXPECT_EQ(image.SelectSegment(600, false), image.GetLevel(0));
    }
    EXPECT_EQ(image.SelectSegment(5000, true), image.GetLevel(0));
    FSSpec file{};
    ASSERT_EQ(image.GetImageFileSpec(file), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.name + 1), file.name[0]),
              mFolder.Path("Maps/Mars/Mars0.png"));

    // A single-tile level's missing file is looked up once.
    TSegmentedImage* level = image.GetLevel(1);
    EXPECT_NE(level->GetTile(1, 1), nullptr);
    EXPECT_EQ(level->GetTile(2, 1), nullptr);
    WritePNG(mFolder.Path("Maps/Mars/Mars2/Mars2_2.png"), 0xFF0000FF);
    EXPECT_EQ(level->GetTile(2, 1), nullptr) << "a missing tile is looked up once";
    TSegmentedImage missing(Spec(mFolder.Path("Maps/Mars/Gone")), LStr255(), false);
    EXPECT_EQ(missing.GetTile(1, 1), nullptr);
    WritePNG(mFolder.Path("Maps/Mars/Gone.jpg.png"), 0xFF00FF00);
    EXPECT_EQ(missing.GetTile(1, 1), nullptr) << "not looked up again";
    TSegmentedImage present(Spec(mFolder.Path("Maps/Mars/Mars0.png")), LStr255(), false);
    TTexture* tile = present.GetTile(1, 1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(present.GetTile(1, 1), tile);

    // A malformed index file gives an image without levels.
    mFolder.Write("Maps/Bad/Bad.txt", "<?xml version=\"1.0\"?>\r\n<NocturoValues>\r\n<Value key=\"Bad0\"");
    TMipMappedTiledImage bad(Spec(mFolder.Path("Maps/Bad")), true, false, nullptr);
    EXPECT_FALSE(bad.IsValid());
}

TEST_F(TiledImages, TheChoiceWithOpenGLAndTheDetailLimit)
{
    mFolder.Write("Io/Io.txt", IndexFile({{"Io0", "0, 512"}, {"Io1", "0, 1024, 1, 2, 2"},
                                          {"Io2", "0, 4096"}, {"Io3", "0, 9000"}}));
    TMipMappedTiledImage image(Spec(mFolder.Path("Io")), true, false, nullptr);
    ASSERT_EQ(image.GetLevelCount(), 4);
    // The choice rules themselves (single-tile only is what holds without OpenGL).
    EXPECT_EQ(image.SelectSegment(600, true), image.GetLevel(0));
    SetSurfaceDetailLimitHook(&Limit);
    sLimit = 2;
    EXPECT_EQ(image.SelectSegment(100000, true), image.GetLevel(0));
    sLimit = 1;
    EXPECT_EQ(image.SelectSegment(100, true), image.GetLevel(0));
}

TEST_F(TiledImages, LibraryGroupsAddingAndRemoving)
{
    mFolder.Write("Lib/Moons/Surface/.keep", "");
    mFolder.Write("Lib/Moons/Io/Moons.txt", IndexFile({{"Moons0", "0, 512"}}));
    WritePNG(mFolder.Path("Lib/Moons/Io/Moons0.png"), 0xFF808080);
    mFolder.Write("Lib/Moons/Europa/Moons.txt", IndexFile({{"Moons0", "0, 512"}}));
    WritePNG(mFolder.Path("Lib/Moons/Europa/Moons0.png"), 0xFF808080);
    WritePNG(mFolder.Path("Lib/Venus.png"), 0xFFFFFF00);
    mFolder.Write("Lib/Mars/Mars.txt", IndexFile({{"Mars0", "0, 512"}, {"Mars1", "0, 1024"}}));
    WritePNG(mFolder.Path("Lib/Mars/Mars0.png"), 0xFF808080);
    WritePNG(mFolder.Path("Lib/Mars/Mars1.png"), 0xFF808080);
    mFolder.Write("Lib/notes.txt", "not an image");

    TMipMappedTiledImageArray library;
    LStr255 folder;
    const std::string root = mFolder.Path("Lib");
    folder.AssignBytes(root.data(), uint8_t(root.size()));
    library.ScanFolder(0, 0, folder, false, true);
    std::vector<std::string> names;
    for (int32_t i = 0; i < library.GetCount(); ++i)
        names.push_back(Text(library.GetAt(i)->GetName()));
    EXPECT_EQ(names, (std::vector<std::string>{"Mars", "Moons/Europa", "Moons/Io", "Venus"}));
    ASSERT_NE(library.FindImage(LStr255("Moons/Io")), nullptr);
    EXPECT_EQ(library.FindImage(LStr255("Moons")), nullptr);

    // A failed copy keeps the old image and its file.
    const FSSpec missing = Spec(mFolder.Path("nowhere.png"));
    EXPECT_NE(library.AddImageFromFile(missing, LStr255("Venus.png")), noErr);
    EXPECT_NE(library.FindImage(LStr255("Venus")), nullptr);
    EXPECT_TRUE(std::filesystem::exists(mFolder.Path("Lib/Venus.png")));
    // A new file of another name replaces the image and its file.
    WritePNG(mFolder.Path("new.jpg"), 0xFF00FF00);
    EXPECT_EQ(library.AddImageFromFile(Spec(mFolder.Path("new.jpg")), LStr255("Venus.jpg")), noErr);
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path("Lib/Venus.png")));
    EXPECT_TRUE(std::filesystem::exists(mFolder.Path("Lib/Venus.jpg")));
    EXPECT_EQ(library.GetCount(), 4);
    EXPECT_EQ(library.AddImageFromFile(Spec(mFolder.Path("new.jpg")), LStr255("../x.jpg")), paramErr);

    // The clipboard's image: none gives -102 and writes nothing; a bad name is refused; an image
    // becomes the picture file of that name in the home folder, and a second one replaces it.
    const auto putOnClipboard = [](HGLOBAL dib) {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        if (dib != nullptr)
            SetClipboardData(CF_DIB, dib);
        CloseClipboard();
    };
    putOnClipboard(nullptr);
    EXPECT_EQ(library.AddImageFromClipboard(LStr255("Clip")), -102);
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path("Lib/Clip")));
    putOnClipboard(SmallDIB(2, 1));
    EXPECT_EQ(library.AddImageFromClipboard(LStr255("../Clip")), paramErr);
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path("Clip")));
    EXPECT_EQ(library.AddImageFromClipboard(LStr255("Clip")), noErr);
    ASSERT_NE(library.FindImage(LStr255("Clip")), nullptr);
    EXPECT_EQ(library.GetCount(), 5);
    const auto pictureSize = [&] {
        const FSSpec file = Spec(mFolder.Path("Lib/Clip"));
        PicHandle picture = ReadPictureFile(&file);
        const Rect frame = picture != nullptr ? GetPictureFrame(picture) : Rect{};
        if (picture != nullptr)
            KillPicture(picture);
        return std::pair<int, int>(frame.right - frame.left, frame.bottom - frame.top);
    };
    EXPECT_EQ(pictureSize(), (std::pair<int, int>(2, 1)));
    putOnClipboard(SmallDIB(3, 2));
    EXPECT_EQ(library.AddImageFromClipboard(LStr255("Clip")), noErr);
    EXPECT_EQ(library.GetCount(), 5) << "the image of that name is replaced";
    EXPECT_EQ(pictureSize(), (std::pair<int, int>(3, 2)));
    putOnClipboard(nullptr);
    library.RemoveImage(LStr255("Clip"));
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path("Lib/Clip")));

    // Two levels: RemoveImage changes nothing. One level: gone with its file.
    library.RemoveImage(LStr255("Mars"));
    EXPECT_NE(library.FindImage(LStr255("Mars")), nullptr);
    EXPECT_TRUE(std::filesystem::exists(mFolder.Path("Lib/Mars/Mars0.png")));
    library.RemoveImage(LStr255("Venus"));
    EXPECT_EQ(library.FindImage(LStr255("Venus")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path("Lib/Venus.jpg")));

    EXPECT_EQ(FindMipMappedTexture(LStr255("Moons/Io"), 500), nullptr) << "no library installed";
    SetSurfaceMapLibrary(&library);
    EXPECT_EQ(FindMipMappedTexture(LStr255("Pluto"), 500), nullptr);
    TTexture* io = FindMipMappedTexture(LStr255("Moons/Io"), 500);
    ASSERT_NE(io, nullptr);
    EXPECT_TRUE(io->IsLoaded());
    SetSurfaceMapLibrary(nullptr);
}
