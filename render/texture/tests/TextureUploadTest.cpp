#include "render/texture/TextureUpload.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/texture/tests/TextureTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

using drawertest::DrawerFrameTest;

namespace {

// Writes a PNG whose left half is `left` and right half `right` (0xAARRGGBB).
std::string WritePNG(const nc_test::TempFolder& folder, const std::string& name, int width,
                     int height, uint32_t left, uint32_t right)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * size_t(width) + size_t(x)] = x < width / 2 ? left : right;
    const std::string path = folder.Path(name);
    EXPECT_EQ(WriteImageFile(path.c_str(), pixels.data(), width, height, width * 4), noErr);
    return path;
}

FSSpec Spec(const std::string& path)
{
    FSSpec spec{};
    EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
    return spec;
}

// A pixel map over the caller's words.
struct Map {
    Map(uint32_t format, int16_t size, int16_t width, int16_t height, uint32_t rowBytes)
        : words(rowBytes * size_t(height) / 2 + 2, 0)
    {
        map.baseAddr = reinterpret_cast<Ptr>(words.data());
        map.rowBytes = rowBytes | kPixMapFlag;
        map.bounds = Rect{0, 0, height, width};
        map.pixelSize = size;
        map.pixelFormat = format;
        pointer = &map;
    }
    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(words.data()); }
    std::vector<uint16_t> words;
    PixMap map;
    PixMap* pointer;
};

} // namespace

TEST(TextureUpload, RoundingAndWorldSizes)
{
    const struct {
        int32_t value, cap, result;
    } rounding[] = {{1500, 4096, 1024}, {1600, 4096, 2048}, {5000, 4096, 4096}, {0, 4096, 1},
                    {3, 4096, 2},       {6, 4096, 4},       {7, 4096, 8}};
    for (const auto& r : rounding)
        EXPECT_EQ(RoundTextureSize(r.value, r.cap), r.result) << r.value;

    const struct {
        int32_t width, height;
        bool shrink, border;
        Rect bounds;
    } worlds[] = {{2000, 1000, true, false, {0, 0, 512, 1024}},
                  {300, 200, false, false, {0, 0, 200, 300}},
                  {300, 200, false, true, {-1, -1, 201, 301}},
                  {200, 100, true, false, {0, 0, 128, 256}}};
    for (const auto& w : worlds) {
        GWorldPtr world = nullptr;
        ASSERT_TRUE(CreateARGBOffscreen(w.width, w.height, world, w.shrink, w.border));
        const PixMap& map = world->portPixMap;
        EXPECT_EQ(map.bounds.top, w.bounds.top);
        EXPECT_EQ(map.bounds.left, w.bounds.left);
        EXPECT_EQ(map.bounds.bottom, w.bounds.bottom);
        EXPECT_EQ(map.bounds.right, w.bounds.right);
        EXPECT_EQ(map.pixelFormat, FourCC("BGRA"));
        EXPECT_EQ(reinterpret_cast<const uint32_t*>(map.baseAddr)[5], 0u) << "zeroed";
        DisposeOffscreen(world);
    }
    GWorldPtr none = nullptr;
    EXPECT_FALSE(CreateARGBOffscreen(0, 10, none, false, false));
}

TEST(TextureUpload, ImportThumbnailsAndDecodeFailures)
{
    nc_test::TempFolder folder;
    const FSSpec wide = Spec(WritePNG(folder, "wide.png", 1000, 500, 0xFFFF0000, 0xFF0000FF));
    GWorldPtr world = nullptr;
    FPoint size{};
    bool rectangle = false;
    ASSERT_EQ(LoadImageTexture(wide, world, size, true, rectangle), noErr);
    EXPECT_EQ(size.v, 500.0f);
    EXPECT_EQ(size.h, 1000.0f);
    EXPECT_EQ(world->portPixMap.bounds.right, 256);
    EXPECT_EQ(world->portPixMap.bounds.bottom, 128);
    const auto* pixels = reinterpret_cast<const uint32_t*>(world->portPixMap.baseAddr);
    EXPECT_EQ(pixels[256 * 64 + 10], 0xFFFF0000u);
    DisposeOffscreen(world);

    // A PNG named ".jpg" goes to the JPEG importer, fails, and the failure is the result.
    std::string png = folder.Read("wide.png");
    folder.Write("photo.jpg", png);
    const FSSpec misnamed = Spec(folder.Path("photo.jpg"));
    EXPECT_EQ(LoadImageTexture(misnamed, world, size, false, rectangle), codecBadDataErr);
    DisposeOffscreen(world);
    uint32_t name = 0;
    int32_t bytes = -1;
    EXPECT_EQ(LoadTextureFile(misnamed, name, size, false, false, false, bytes, rectangle),
              codecBadDataErr);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(LoadTextureFile(Spec(folder.Path("none.png")), name, size, false, false, false, bytes,
                              rectangle),
              fnfErr);
}

TEST(TextureUpload, PixelOperations)
{
    // Alpha from colour: black transparent, the lowest blue bit opaque; by brightness the mean.
    Map colour(FourCC("BGRA"), 32, 3, 1, 12);
    const uint32_t in32[3] = {0xFF000000, 0x00000001, 0x00306090};
    std::memcpy(colour.Bytes(), in32, sizeof in32);
    ASSERT_TRUE(SetAlphaFromPixels(&colour.pointer, false));
    uint32_t out32[3];
    std::memcpy(out32, colour.Bytes(), sizeof out32);
    EXPECT_EQ(out32[0], 0x00000000u);
    EXPECT_EQ(out32[1], 0xFF000001u);
    ASSERT_TRUE(SetAlphaFromPixels(&colour.pointer, true));
    std::memcpy(out32, colour.Bytes(), sizeof out32);
    EXPECT_EQ(out32[2] >> 24, (0x30u + 0x60u + 0x90u) / 3);

    // 16-bit by brightness: fields summing 47 are opaque, 46 transparent.
    Map sixteen(FourCC("L555"), 16, 2, 1, 4);
    sixteen.words[0] = uint16_t(16 << 10 | 16 << 5 | 15);
    sixteen.words[1] = uint16_t(16 << 10 | 15 << 5 | 15);
    ASSERT_TRUE(SetAlphaFromPixels(&sixteen.pointer, true));
    EXPECT_TRUE(sixteen.words[0] & 0x8000);
    EXPECT_FALSE(sixteen.words[1] & 0x8000);

    // Padded rows: refused by the sum operations, taken by InvertPixels; L565 inverts too.
    Map padded(FourCC("BGRA"), 32, 2, 2, 12);
    EXPECT_FALSE(SetAlphaFromPixels(&padded.pointer, false));
    EXPECT_FALSE(SubtractMeanColour(&padded.pointer));
    EXPECT_TRUE(InvertPixels(&padded.pointer));
    EXPECT_EQ(padded.Bytes()[11], 0xFF);
    Map l565(FourCC("L565"), 16, 2, 1, 4);
    l565.words[0] = 0xF800;
    EXPECT_TRUE(InvertPixels(&l565.pointer));
    EXPECT_EQ(l565.words[0], 0x07FF);
    EXPECT_FALSE(SetAlphaFromPixels(&l565.pointer, false));

    // Mean colour removed: a uniform image becomes black, alpha kept.
    Map mean(FourCC("BGRA"), 32, 2, 1, 8);
    const uint32_t grey[2] = {0xFF808080, 0xFF808080};
    std::memcpy(mean.Bytes(), grey, sizeof grey);
    ASSERT_TRUE(SubtractMeanColour(&mean.pointer));
    std::memcpy(out32, mean.Bytes(), 8);
    EXPECT_EQ(out32[0], 0xFF000000u);

    uint32_t type = 1, format = 1;
    EXPECT_TRUE(GetGLPixelFormat(&sixteen.pointer, type, format));
    EXPECT_EQ(type, uint32_t(GL_UNSIGNED_SHORT_1_5_5_5_REV));
    EXPECT_EQ(format, uint32_t(GL_BGRA));
    EXPECT_FALSE(GetGLPixelFormat(&l565.pointer, type, format));
    EXPECT_EQ(type, 0u);
    EXPECT_FALSE(GetGLPixelFormat(nullptr, type, format));
}

class TextureUploadGL : public DrawerFrameTest {
protected:
    nc_test::TempFolder mFolder;
};

TEST_F(TextureUploadGL, UploadLeavesThePixelStoreAsItWasAndRefillsOtherSizes)
{
    const FSSpec red = Spec(WritePNG(mFolder, "red.png", 16, 8, 0xFFFF0000, 0xFFFF0000));
    uint32_t name = 0;
    FPoint size{};
    int32_t bytes = 0;
    bool rectangle = false;
    ASSERT_EQ(LoadTextureFile(red, name, size, false, false, false, bytes, rectangle), noErr);
    ASSERT_NE(name, 0u);
    EXPECT_EQ(bytes, 16 * 8 * 4);
    GLint swap = 1;
    glGetIntegerv(GL_UNPACK_SWAP_BYTES, &swap);
    EXPECT_EQ(swap, 0);
    glGetIntegerv(GL_PACK_SWAP_BYTES, &swap);
    EXPECT_EQ(swap, 0);

    // A later multi-byte read of red reads red.
    D().FillRect(FRect{0, 0, 10, 10}, TGLColour(1, 0, 0, 1));
    uint32_t pixel = 0;
    glReadPixels(2, drawertest::kHeight - 3, 1, 1, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, &pixel);
    EXPECT_EQ(pixel, 0xFFFF0000u);

    // Refilled with an image of another size: the texture takes the new size.
    const FSSpec big = Spec(WritePNG(mFolder, "big.png", 32, 32, 0xFF00FF00, 0xFF00FF00));
    ASSERT_EQ(LoadTextureFile(big, name, size, false, false, false, bytes, rectangle), noErr);
    glBindTexture(GL_TEXTURE_2D, name);
    D().ForgetBoundTexture();
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 32);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A rectangle texture (not a power of two).
    const FSSpec odd = Spec(WritePNG(mFolder, "odd.png", 30, 10, 0xFF0000FF, 0xFF0000FF));
    uint32_t rectName = 0;
    rectangle = true;
    ASSERT_EQ(LoadTextureFile(odd, rectName, size, false, false, false, bytes, rectangle), noErr);
    EXPECT_TRUE(rectangle);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, rectName);
    glGetTexLevelParameteriv(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 30);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, 0);
    D().ForgetBoundTexture();
    glDeleteTextures(1, &name);
    glDeleteTextures(1, &rectName);
}
