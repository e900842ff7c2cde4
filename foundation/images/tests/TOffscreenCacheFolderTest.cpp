// The cache folder of raw off-screen image files.
#include "foundation/images/TOffscreenCacheFolder.h"

#include "foundation/images/tests/ImageTestSupport.h"

using namespace imagetest;

namespace {

const uint32_t kPixels[6] = {1, 2, 3, 4, 5, 6};

std::string Header(uint32_t magic, int32_t w, int32_t h, int32_t bits, int32_t n, uint32_t format)
{
    std::string out;
    for (uint32_t v : {magic, uint32_t(w), uint32_t(h), uint32_t(bits), uint32_t(n), format, 0u})
        for (int shift : {24, 16, 8, 0})
            out += char(uint8_t(v >> shift));
    return out;
}

} // namespace

TEST(OffscreenCacheFolder, WritesTheFileOfA3By2World)
{
    TempFolder temp;
    TOffscreenCacheFolder folder((temp.Path("cache") + "/").c_str());
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path("cache")));
    GWorldPtr world = MakeWorld(3, 2, kPixels);
    ASSERT_TRUE(folder.WriteOffscreen("17", world));
    const std::string file = temp.Read("cache/17");
    ASSERT_EQ(file.size(), 52u);
    EXPECT_EQ(file.substr(0, 28), Header(0x002535C0, 3, 2, 32, 24, k32ARGBPixelFormat));
    EXPECT_EQ(file.substr(28), std::string(reinterpret_cast<const char*>(kPixels), 24));
    EXPECT_EQ(temp.FileCount(), 1u); // the folder; no temporary beside the file

    GWorldPtr other = MakeWorld(3, 2, nullptr);
    ASSERT_TRUE(folder.ReadOffscreen("17", other));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(WorldPixel(other, i % 3, i / 3), kPixels[i]);
    DisposeGWorld(other);
    DisposeGWorld(world);
}

TEST(OffscreenCacheFolder, RefusesWorldsAndNamesItCannotKeep)
{
    TempFolder temp;
    TOffscreenCacheFolder folder((temp.Root() + "/").c_str());
    GWorldPtr sixteen = MakeWorld(3, 2, nullptr, 16);
    // 32-bit rows of 12 bytes padded to 16.
    static uint8_t buffer[32];
    GWorldPtr padded = nullptr;
    const Rect bounds{0, 0, 2, 3};
    ASSERT_EQ(NewGWorldFromPtr(&padded, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0,
                               reinterpret_cast<Ptr>(buffer), 16),
              noErr);
    GWorldPtr world = MakeWorld(3, 2, kPixels);
    EXPECT_FALSE(folder.WriteOffscreen("a", sixteen));
    EXPECT_FALSE(folder.WriteOffscreen("b", padded));
    EXPECT_FALSE(folder.WriteOffscreen("", world));
    EXPECT_FALSE(folder.WriteOffscreen(nullptr, world));
    EXPECT_FALSE(folder.WriteOffscreen("c", nullptr));
    for (const char* name : {"../escape", "sub/name", ".", ".."})
        EXPECT_FALSE(folder.WriteOffscreen(name, world)) << name;
    EXPECT_FALSE(folder.WriteOffscreen(std::string(1100, 'x').c_str(), world));
    EXPECT_EQ(temp.FileCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(temp.Root() + "/../escape"));
    DisposeGWorld(sixteen);
    DisposeGWorld(padded);
    DisposeGWorld(world);
}

TEST(OffscreenCacheFolder, BadFilesLeaveTheWorldUntouched)
{
    TempFolder temp;
    TOffscreenCacheFolder folder((temp.Root() + "/").c_str());
    const std::string pixels(reinterpret_cast<const char*>(kPixels), 24);
    const std::string good = Header(0x002535C0, 3, 2, 32, 24, k32ARGBPixelFormat) + pixels;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"bad magic", Header(0x002535C1, 3, 2, 32, 24, k32ARGBPixelFormat) + pixels},
        {"another format", Header(0x002535C0, 3, 2, 32, 24, k32BGRAPixelFormat) + pixels},
        {"another byte count", Header(0x002535C0, 2, 2, 32, 16, k32ARGBPixelFormat) + pixels.substr(0, 16)},
        {"a count that does not match the sizes", Header(0x002535C0, 3, 2, 32, 20, k32ARGBPixelFormat) + pixels},
        {"negative sizes", Header(0x002535C0, -3, -2, 32, 24, k32ARGBPixelFormat) + pixels},
        {"longer than promised", good + "x"},
    };
    const uint32_t before[6] = {9, 9, 9, 9, 9, 9};
    GWorldPtr world = MakeWorld(3, 2, before);
    auto untouched = [&] {
        for (int i = 0; i < 6; ++i)
            if (WorldPixel(world, i % 3, i / 3) != 9)
                return false;
        return true;
    };
    for (const Case& c : cases) {
        temp.Write("tile", c.bytes);
        EXPECT_FALSE(folder.ReadOffscreen("tile", world)) << c.what;
        EXPECT_TRUE(untouched()) << c.what;
    }
    // Cut at every byte.
    for (size_t length = 0; length < good.size(); ++length) {
        temp.Write("tile", good.substr(0, length));
        EXPECT_FALSE(folder.ReadOffscreen("tile", world)) << length;
        ASSERT_TRUE(untouched()) << length;
    }
    EXPECT_FALSE(folder.ReadOffscreen("", world));
    EXPECT_FALSE(folder.ReadOffscreen("missing", world));
    temp.Write("tile", good);
    EXPECT_TRUE(folder.ReadOffscreen("tile", world));
    EXPECT_EQ(WorldPixel(world, 2, 1), 6u);
    DisposeGWorld(world);
}
