// The flare images drawn headless on the program's drawer: they light the window about their
// point and leave the drawer's remembered state true, so the drawing after them (the stars'
// sprites of the next frame) binds and textures as it believes; the flare list along the line
// from the Sun through the view's centre; and the conditions under which the flare shows.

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
#include <cmath>
#include <gtest/gtest.h>

#include <fstream>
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

TEST_F(FlareDrawing, TheFlareListLiesOnTheLineFromTheSunThroughTheCentre)
{
    // 8-pixel white squares, without fades, at positions 1 and 2; the view's centre is (100, 50).
    {
        std::ofstream out(mFolder.Path("Flare List.txt"), std::ios::binary);
        out << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
            << "<Value key=\"Flare0\" value=\"Glow, 1, 1, 1, 0, 0.5, 1, 0, 0\">\r\n"
            << "<Value key=\"Flare1\" value=\"Glow, 2, 1, 1, 0, 0.5, 1, 0, 0\">\r\n"
            << "</NocturoValues>\r\n";
    }
    TSunFlarer flarer;
    flarer.LoadImages(mFolder.Root());
    ASSERT_EQ(flarer.GetFlareImages().size(), 2u);
    // The Sun 60 pixels left of the centre: position 1 lights the centre, 2 the point 60 right of it.
    flarer.DrawFlare(mScene, FPoint{50.0f, 40.0f}, 1.0);
    EXPECT_GE(Pixel(100, 50)[0], 200);
    EXPECT_GE(Pixel(160, 50)[0], 200);
    EXPECT_LE(Pixel(130, 50)[0], 5);
    EXPECT_LE(Pixel(40, 50)[0], 5);

    // With its centre fade on, an element of a Sun at the centre shows nothing.
    D().Clear(TGLColour(0, 0, 0, 1));
    const TFlareImage faded("Glow, 1, 1, 1, 0, 0.5, 1, 0, 1");
    faded.Draw(mScene, FPoint{50.0f, 100.0f}, -1.0, 1.0);
    EXPECT_LE(Pixel(100, 50)[0], 5);
}

TEST_F(FlareDrawing, ThePlanetOptionsLevelDimsColourAndOpacity)
{
    // The level scales the colour and the opacity both: added at its opacity, a white element
    // at level 0.5 lights a quarter.
    const TFlareImage element("Glow, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1");
    const struct {
        double level;
        int low, high;
    } cases[] = {{1.0, 250, 255}, {0.5, 60, 68}, {0.0, 0, 0}, {std::nan(""), 0, 0}};
    for (const auto& c : cases) {
        D().Clear(TGLColour(0, 0, 0, 1));
        element.Draw(mScene, FPoint{50.0f, 60.0f}, 2.0, 1.0, c.level);
        EXPECT_GE(Pixel(60, 50)[0], c.low) << c.level;
        EXPECT_LE(Pixel(60, 50)[0], c.high) << c.level;
    }
}

TEST(LensFlare, ShowsOnlyWhenEveryConditionHoldsAndFadesOutTo70AU)
{
    SLensFlareView shown;
    shown.sunInView = true;
    shown.sunPixelRadius = 20.0;
    shown.fieldWidth = 60.0 * 0.017453292519943295;
    shown.observerDistance = 1.0;
    struct Case {
        const char* what;
        std::function<void(SLensFlareView&)> change;
        double brightness;
    };
    const Case cases[] = {
        {"one AU out", [](SLensFlareView&) {}, 1.0 - 1.0 / 70.0},
        {"35 AU out", [](SLensFlareView& v) { v.observerDistance = 35.0; }, 0.5},
        {"70.1 AU out", [](SLensFlareView& v) { v.observerDistance = 70.1; }, 0.0},
        {"a field of 9.9 degrees", [](SLensFlareView& v) { v.fieldWidth = 9.9 * 0.017453292519943295; }, 0.0},
        {"a field of 10 degrees", [](SLensFlareView& v) { v.fieldWidth = 10.0 * 0.017453292519943295; }, 1.0 - 1.0 / 70.0},
        {"a Sun of 20.5 pixels", [](SLensFlareView& v) { v.sunPixelRadius = 20.5; }, 0.0},
        {"the Sun out of the window", [](SLensFlareView& v) { v.sunInView = false; }, 0.0},
        {"the flare switched off", [](SLensFlareView& v) { v.flareOn = false; }, 0.0},
        {"the planet options off", [](SLensFlareView& v) { v.optionsOn = false; }, 0.0},
        {"the planet options faded to nothing", [](SLensFlareView& v) { v.optionsLevel = 0.0; }, 0.0},
        {"the planet options' level no number", [](SLensFlareView& v) { v.optionsLevel = std::nan(""); }, 0.0},
        // Half-way the level dims the images as they are drawn, not the brightness.
        {"the planet options at half level", [](SLensFlareView& v) { v.optionsLevel = 0.5; }, 1.0 - 1.0 / 70.0},
        {"glare mode 1", [](SLensFlareView& v) { v.glareMode = 1; }, 0.0},
        {"glare mode 3 under a dark sky", [](SLensFlareView& v) { v.glareMode = 3; }, 0.0},
        {"glare mode 3 in daylight", [](SLensFlareView& v) { v.glareMode = 3; v.skyLimited = true; }, 1.0 - 1.0 / 70.0},
        {"an unknown glare mode", [](SLensFlareView& v) { v.glareMode = 9; }, 1.0 - 1.0 / 70.0},
        {"a distance that is no number", [](SLensFlareView& v) { v.observerDistance = std::nan(""); }, 0.0},
    };
    for (const Case& c : cases) {
        SLensFlareView view = shown;
        c.change(view);
        EXPECT_DOUBLE_EQ(LensFlareBrightness(view), c.brightness) << c.what;
    }
}

} // namespace
