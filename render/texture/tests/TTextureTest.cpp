#include "render/texture/TTexture.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "framework/draw/TCorvaneGDI.h"
#include "platform/quicktime/draw/QDImport.h"
#include "platform/win32/WinGdi.h"
#include "render/texture/TTextureList.h"
#include "render/texture/tests/TextureTestSupport.h"

#include <GL/gl.h>

#include <vector>

using drawertest::DrawerFrameTest;

namespace {

std::string WritePNG(const nc_test::TempFolder& folder, const std::string& name, int width,
                     int height, uint32_t left, uint32_t right)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = x < width / 2 ? left : right;
    const std::string path = folder.Path(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_EQ(WriteImageFile(path.c_str(), pixels.data(), width, height, width * 4), noErr);
    return path;
}

FSSpec Spec(const std::string& path)
{
    FSSpec spec{};
    EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
    return spec;
}

TRect16 Bounds(const TTexture& t) { return t.mBounds; }

} // namespace

// ---- Without OpenGL: the off-screen path ----

TEST(TextureOffscreen, LevelsCapAndOriginalSize)
{
    nc_test::TempFolder folder;
    const FSSpec odd = Spec(WritePNG(folder, "odd.png", 1001, 801, 0xFF808080, 0xFF808080));
    const struct {
        uint8_t level;
        int16_t width, height;
        int32_t originalWidth, originalHeight;
    } cases[] = {{0, 250, 200, 1000, 800}, {1, 500, 400, 1000, 800}, {2, 1001, 801, 1001, 801}};
    for (const auto& c : cases) {
        TTexture texture;
        ASSERT_TRUE(texture.LoadFile(odd, c.level, nullptr, 0, false)) << int(c.level);
        EXPECT_EQ(Bounds(texture).right, c.width);
        EXPECT_EQ(Bounds(texture).bottom, c.height);
        TPoint32 original;
        texture.GetOriginalSize(original);
        EXPECT_EQ(original.h, c.originalWidth);
        EXPECT_EQ(original.v, c.originalHeight);
        EXPECT_TRUE(texture.IsLoaded());
        EXPECT_TRUE(gTextureList.Contains(&texture));
    }
    // Wider than 4040 at full size: squeezed to 4040.
    const FSSpec wide = Spec(WritePNG(folder, "wide.png", 4100, 4, 0xFF808080, 0xFF808080));
    TTexture texture;
    ASSERT_TRUE(texture.LoadFile(wide, 2, nullptr, 0, false));
    EXPECT_EQ(Bounds(texture).right, 4040);
    TPoint32 original;
    EXPECT_EQ(texture.GetOriginalSize(original).h, 4040);
    EXPECT_FALSE(gTextureList.Contains(nullptr));
}

TEST(TextureOffscreen, FailuresAreKeptAndOtherFilesBringTheirBounds)
{
    nc_test::TempFolder folder;
    folder.Write("broken.png", "\x89PNG\r\n\x1a\n not really");
    const FSSpec broken = Spec(folder.Path("broken.png"));
    TTexture texture;
    EXPECT_FALSE(texture.LoadFile(broken, 2, nullptr, 0, false));
    const int16_t failed = texture.mState;
    EXPECT_NE(failed, noErr);
    EXPECT_FALSE(texture.IsLoaded());
    // The same file is not tried again; another file is.
    WritePNG(folder, "broken.png", 8, 8, 0xFF000000, 0xFF000000);
    EXPECT_FALSE(texture.LoadFile(broken, 2, nullptr, 0, false));
    EXPECT_EQ(texture.mState, failed);

    const FSSpec small = Spec(WritePNG(folder, "a/Button.png", 20, 10, 0xFF102030, 0xFF102030));
    const FSSpec large = Spec(WritePNG(folder, "b/Button.png", 40, 30, 0xFFFFFFFF, 0xFFFFFFFF));
    ASSERT_TRUE(texture.LoadFile(small, 2, nullptr, 0, false));
    EXPECT_EQ(Bounds(texture).right, 20);
    // Another folder's file of the same name is another file, with its own size.
    EXPECT_FALSE(texture.HoldsFile(large));
    ASSERT_TRUE(texture.LoadFile(large, 2, nullptr, 0, false));
    EXPECT_EQ(Bounds(texture).right, 40);
    EXPECT_EQ(Bounds(texture).bottom, 30);
    RGBColor colour;
    texture.GetOffscreen().BuildRowTable();
    texture.GetOffscreen().GetPixelColour(5, 5, colour);
    EXPECT_EQ(colour.red, 0xFF00);
}

TEST(TextureOffscreen, AverageColourCountsBlackAsZero)
{
    nc_test::TempFolder folder;
    TTexture black;
    ASSERT_TRUE(black.LoadFile(Spec(WritePNG(folder, "black.png", 8, 8, 0xFF000000, 0xFF000000)), 2,
                               nullptr, 0, false));
    TGLColour mean;
    black.GetAverageColour(mean);
    EXPECT_EQ(mean, TGLColour(1, 1, 1, 1));

    TTexture half;
    ASSERT_TRUE(half.LoadFile(Spec(WritePNG(folder, "half.png", 8, 8, 0xFF000000, 0xFF808080)), 2,
                              nullptr, 0, false));
    half.GetAverageColour(mean);
    EXPECT_NEAR(mean.red, 0.250004, 1e-5);
    EXPECT_NEAR(mean.green, 0.250004, 1e-5);
    EXPECT_NEAR(mean.blue, 0.250004, 1e-5);
}

TEST(TextureOffscreen, AMissingImageDrawsNothingAndSetFileLoadsAtTheFirstDraw)
{
    nc_test::TempFolder folder;
    GWorldPtr target = nullptr;
    const Rect bounds{0, 0, 20, 20};
    ASSERT_EQ(NewGWorld(&target, 32, &bounds, nullptr, nullptr, 0), noErr);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPort(nullptr, GetGWorldDC(target));
    port.SetQuickTimeGWorld(target, nullptr);
    HDC dc = GetGWorldDC(target);

    TTexture missing;
    missing.SetFile(Spec(folder.Path("none.png")));
    missing.DrawInRect(TRect16{0, 0, 20, 20}, 0, 1.0);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 255, 255));

    TTexture later;
    later.SetFile(Spec(WritePNG(folder, "red.png", 4, 4, 0xFFFF0000, 0xFFFF0000)));
    EXPECT_EQ(later.mState, noErr);
    EXPECT_FALSE(later.IsLoaded());
    later.DrawInRect(TRect16{0, 0, 20, 20}, 0, 1.0);
    EXPECT_TRUE(later.IsLoaded());
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
    // Additive and alpha modes blend through AlphaBlend.
    TTexture clear;
    clear.LoadFile(Spec(WritePNG(folder, "clear.png", 4, 4, 0x00000000, 0x00000000)), 2, nullptr, 0,
                   false);
    clear.DrawInRect(TRect16{0, 0, 20, 20}, 256, 1.0);
    EXPECT_EQ(GetPixel(dc, 10, 10), RGB(255, 0, 0));
    port.SetPort(nullptr, nullptr);
    port.SetQuickTimePort(nullptr);
    DisposeGWorld(target);
}

// ---- With OpenGL ----

class TextureGL : public DrawerFrameTest {
protected:
    nc_test::TempFolder mFolder;
};

TEST_F(TextureGL, LoadsOnceDrawsWithOpacityAndKeepsNothingForAMissingFile)
{
    const FSSpec white = Spec(WritePNG(mFolder, "white.png", 16, 16, 0xFFFFFFFF, 0xFFFFFFFF));
    TTexture texture;
    ASSERT_TRUE(texture.LoadFile(white, 2, nullptr, 0, false));
    const uint32_t name = texture.mTextureName;
    ASSERT_NE(name, 0u);
    EXPECT_EQ(texture.mByteSize, 16.0 * 16 * 4);
    ASSERT_TRUE(texture.LoadFile(white, 2, nullptr, 0, false));
    EXPECT_EQ(texture.mTextureName, name) << "the same file is not loaded again";
    EXPECT_EQ(texture.mByteSize, 16.0 * 16 * 4);

    texture.DrawInRect(TRect16{0, 0, 50, 50}, 0, 0.5);
    EXPECT_TRUE(drawertest::Near(Pixel(25, 25), {128, 128, 128}));

    // Another file: the old object and its bytes go.
    const FSSpec other = Spec(WritePNG(mFolder, "other.png", 8, 4, 0xFF00FF00, 0xFF00FF00));
    ASSERT_TRUE(texture.LoadFile(other, 2, nullptr, 0, false));
    EXPECT_EQ(texture.mByteSize, 8.0 * 4 * 4);
    EXPECT_EQ(Bounds(texture).right, 8);

    TTexture missing;
    missing.SetFile(Spec(mFolder.Path("none.png")));
    D().Clear(TGLColour(0, 0, 0, 1));
    missing.DrawInRect(TRect16{0, 0, 50, 50}, 0, 1.0);
    EXPECT_EQ(missing.mTextureName, 0u);
    EXPECT_TRUE(drawertest::Near(Pixel(25, 25), {0, 0, 0})) << "no white box";

    texture.Purge();
    EXPECT_EQ(texture.mState, kTexturePurged);
    EXPECT_EQ(texture.mByteSize, 0.0);
    EXPECT_FALSE(texture.IsLoaded());
}
