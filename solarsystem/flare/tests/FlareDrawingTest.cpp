// The flare images drawn headless on the program's drawer: they light the window about their
// point and leave the drawer's remembered state true, so the drawing after them (the stars'
// sprites of the next frame) binds and textures as it believes.

#include "solarsystem/flare/TFlareImage.h"
#include "solarsystem/flare/TSunFlarer.h"

#include "bodies/draw/tests/FakeBodyScene.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "render/texture/TMipMappedTiledImageArray.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class FlareDrawing : public drawertest::DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        const std::vector<uint32_t> white(16 * 16, 0xFFFFFFFF);
        ASSERT_EQ(WriteImageFile(mFolder.Path("Glow.png").c_str(), white.data(), 16, 16, 16 * 4), noErr);
        mLibrary.ScanFolder(0, 0, LStr255(mFolder.Root().c_str()), false, false);
        SetSurfaceMapLibrary(&mLibrary);
        mScene.drawer = &D();
        mScene.frame = FRect{0.0f, 0.0f, float(drawertest::kHeight), float(drawertest::kWidth)};
    }
    void TearDown() override
    {
        SetSurfaceMapLibrary(nullptr);
        D().ResetStateCaches();
        DrawerFrameTest::TearDown();
    }

    nc_test::TempFolder mFolder;
    TMipMappedTiledImageArray mLibrary;
    FakeProjectorHost mHost;
    TFlatProjector mProjector{float(drawertest::kHeight), float(drawertest::kWidth), 0.0, 0.0, &mHost};
    FakeBodyScene mScene{mProjector};
};

TEST_F(FlareDrawing, AnImageLightsItsSquareAndTheDrawersStateStaysTrue)
{
    // A white element on the Sun, of no fade or tint, at twice its 16 pixels.
    const TFlareImage element("Glow, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1");
    TSunFlarer flarer;
    struct Case {
        const char* what;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"a flare element", [&] { element.Draw(mScene, FPoint{50.0f, 60.0f}, 2.0, 1.0); }},
        {"the corona's square", [&] { flarer.DrawImage(mScene, FPoint{50.0f, 60.0f}, 16.0, "Glow", 1.0, false); }},
    };
    GLuint other = 0;
    glGenTextures(1, &other);
    for (const Case& c : cases) {
        D().SetDrawMode(1);
        D().Clear(TGLColour(0, 0, 0, 1));
        // The star sprites' texture bound through the drawer, and a colour of their own.
        D().BindTexture(other, false);
        glColor4f(0.2f, 0.4f, 0.6f, 0.8f);

        c.draw();

        EXPECT_GE(Pixel(60, 50)[0], 200) << c.what;
        EXPECT_GE(Pixel(45, 36)[0], 200) << c.what;
        EXPECT_LE(Pixel(120, 50)[0], 5) << c.what;
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), D().IsTexturing()) << c.what;
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(std::vector<float>(colour, colour + 4), (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f})) << c.what;
        // The next bind of the star texture really binds it, with texturing on.
        D().BindTexture(other, false);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), other) << c.what;
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << c.what;
        D().DisableTexturing();
    }
    glDeleteTextures(1, &other);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
