#include "render/texture/DDSTexture.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/texture/TTextureBase.h"
#include "render/texture/tests/TextureTestSupport.h"

#include <GL/gl.h>
#include <GL/glext.h>

using drawertest::DrawerFrameTest;
using texturetest::MakeDDS;

namespace {

class DDSTexture : public DrawerFrameTest {
protected:
    // Draws the texture over the whole frame in replace mode and reads the middle pixel.
    std::vector<int> DrawAndRead(uint32_t name)
    {
        D().ForgetBoundTexture();
        glBindTexture(GL_TEXTURE_2D, name);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(drawertest::kWidth, 0);
        glTexCoord2f(1, 1);
        glVertex2f(drawertest::kWidth, drawertest::kHeight);
        glTexCoord2f(0, 1);
        glVertex2f(0, drawertest::kHeight);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        return Pixel(drawertest::kWidth / 2, drawertest::kHeight / 2);
    }
    static GLint LevelParameter(uint32_t name, GLint level, GLenum parameter)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint value = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
        return value;
    }
    static GLint Parameter(uint32_t name, GLenum parameter)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint value = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }
    nc_test::TempFolder mFolder;
};

} // namespace

TEST_F(DDSTexture, A256SquareDXT1ChainDrawsItsColourWithAndWithoutMipmaps)
{
    mFolder.Write("chain.dds", MakeDDS("DXT1", 256, 256, 32768, 9, 65536));
    for (bool mipmaps : {true, false}) {
        uint32_t name = 0;
        int16_t size[2] = {0, 0};
        int32_t compressed = -1;
        ASSERT_EQ(LoadDDSTexture(mFolder.Spec("chain.dds"), name, size, mipmaps, compressed), 0);
        ASSERT_NE(name, 0u);
        EXPECT_EQ(size[0], 256);
        EXPECT_EQ(size[1], 256);
        EXPECT_EQ(compressed, 32768);
        EXPECT_EQ(Parameter(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(Parameter(name, GL_TEXTURE_MAX_LEVEL), mipmaps ? 8 : 0);
        if (mipmaps) {
            EXPECT_EQ(LevelParameter(name, 8, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 8);
        }
        EXPECT_TRUE(drawertest::Near(DrawAndRead(name), {255, 0, 0, 255}, 8)) << mipmaps;
        glDeleteTextures(1, &name);
    }
}

TEST_F(DDSTexture, A100By60DXT5ReadsOneLevelWithLinearFiltering)
{
    mFolder.Write("small.dds", MakeDDS("DXT5", 100, 60, 6000, 0, 6000, 0x07E0));
    uint32_t name = 0;
    int16_t size[2] = {0, 0};
    int32_t compressed = 0;
    ASSERT_EQ(LoadDDSTexture(mFolder.Spec("small.dds"), name, size, true, compressed), 0);
    EXPECT_EQ(size[0], 60);
    EXPECT_EQ(size[1], 100);
    EXPECT_EQ(compressed, 6000);
    EXPECT_EQ(Parameter(name, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_TRUE(drawertest::Near(DrawAndRead(name), {0, 255, 0, 255}, 8));
    glDeleteTextures(1, &name);
}

TEST_F(DDSTexture, BadFilesAreRefusedBeforeAnyTextureNameIsMade)
{
    struct Case {
        const char* label;
        std::string bytes;
        OSErr expected;
        int16_t height, width; // the size written (0, 0 when the header was not read)
    };
    const Case cases[] = {
        {"DXT2", MakeDDS("DXT2", 64, 32, 2048, 0, 2048), 24326, 32, 64},
        {"no magic", MakeDDS("DXT1", 64, 32, 1024, 0, 1024, 0xF800, "DDX "), 24325, 0, 0},
        {"linear size 0", MakeDDS("DXT1", 64, 32, 0, 0, 1024), 24325, 32, 64},
        {"cut short", MakeDDS("DXT1", 256, 256, 32768, 9, 20000), 24325, 256, 256},
        {"too wide", MakeDDS("DXT1", 32768, 4, 65536, 0, 65536), 24325, 4, 32767},
        {"zero height", MakeDDS("DXT1", 64, 0, 1024, 0, 1024), 24325, 0, 64},
        {"header cut", std::string("DDS \x7C\0\0\0", 8), 24325, 0, 0},
    };
    GLuint before = 0;
    glGenTextures(1, &before);
    for (const Case& c : cases) {
        mFolder.Write("bad.dds", c.bytes);
        uint32_t name = 0;
        int16_t size[2] = {0, 0};
        int32_t compressed = 77;
        EXPECT_EQ(LoadDDSTexture(mFolder.Spec("bad.dds"), name, size, true, compressed), c.expected)
            << c.label;
        EXPECT_EQ(name, 0u) << c.label;
        EXPECT_EQ(size[0], c.height) << c.label;
        EXPECT_EQ(size[1], c.width) << c.label;
        EXPECT_EQ(compressed, 77) << c.label;
    }
    // No name was generated in between: the next one follows the one made before.
    GLuint after = 0;
    glGenTextures(1, &after);
    EXPECT_EQ(after, before + 1);
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);

    uint32_t name = 0;
    int16_t size[2] = {5, 6};
    int32_t compressed = 0;
    EXPECT_EQ(LoadDDSTexture(mFolder.Spec("missing.dds"), name, size, true, compressed), -43);
    EXPECT_EQ(size[0], 5);
    EXPECT_EQ(size[1], 6);
}

TEST_F(DDSTexture, TheTextureBaseLoadsOnceAndTheDriverTakesCompression)
{
    EXPECT_TRUE(IsTextureCompressionSupported());
    mFolder.Write("a.dds", MakeDDS("DXT1", 64, 64, 2048, 0, 2048));
    struct Tile : TTextureBase {
        void OnPurge() override {}
        void Purge() override {}
    } tile;
    ASSERT_TRUE(tile.LoadDDSFile(mFolder.Spec("a.dds")));
    EXPECT_EQ(tile.mState, 0);
    EXPECT_DOUBLE_EQ(tile.mByteSize, 2048.0);
    EXPECT_EQ(tile.mBounds.bottom, 64);
    EXPECT_EQ(tile.mBounds.right, 64);
    const uint32_t held = tile.mTextureName;
    // Held: any other file answers true without loading.
    EXPECT_TRUE(tile.LoadDDSFile(mFolder.Spec("missing.dds")));
    EXPECT_EQ(tile.mTextureName, held);
    GLuint name = held;
    glDeleteTextures(1, &name);
}
