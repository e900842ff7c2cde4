// Images on the sky as textured quadrilaterals without OpenGL: the first subdivision level, the
// split into quarters and their culling, and the pixels an image lays into an off-screen image
// (the stretched copy, the raster's added image at lower brightness, a turned quadrilateral).
#include "render/texture/SkyImageQuads.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "render/texture/TTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr int kSide = 64;

class QuadScene : public TRenderScene {
public:
    explicit QuadScene(TProjector& projector) : mProjector(projector) {}
    TProjector& GetProjector() override { return mProjector; }
    void GetViewRect(FRect& r) const override { r = FRect(0, 0, float(kSide), float(kSide)); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& p) override { p = TCartesian(0, 0, 0); }

private:
    TProjector& mProjector;
};

class SkyImageQuads : public ::testing::Test {
protected:
    void SetUp() override
    {
        PixMap format;
        format.pixelFormat = kBGRAPixelFormat;
        format.pixelSize = 32;
        ASSERT_TRUE(environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, kSide, kSide}, Point{0, 0},
                                          &format));
        environment.BeginDraw();
        environment.FillBlack();
        std::vector<uint32_t> pixels(16 * 16, 0xFFFFFFFFu);
        const std::string path = folder.Path("white.png");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_EQ(WriteImageFile(path.c_str(), pixels.data(), 16, 16, 16 * 4), noErr);
        FSSpec spec{};
        ASSERT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, true), noErr);
        ASSERT_TRUE(texture.LoadFile(spec, 2, environment.GetPixMap(), 0, false));
        projector.Initialise(40.0 * 0.017453292519943295, 40.0 * 0.017453292519943295);
        projector.SetGazeVector(4, TCartesian(1.0, 0.0, 0.0), false);
    }
    void TearDown() override { environment.EndDraw(); }

    // The grey level (the green channel) of a pixel.
    int Grey(int h, int v)
    {
        RGBColor colour;
        environment.GetPixelColour(int16_t(h), int16_t(v), colour);
        return colour.green >> 8;
    }
    int Lit()
    {
        int lit = 0;
        for (int v = 0; v < kSide; ++v)
            for (int h = 0; h < kSide; ++h)
                lit += Grey(h, v) > 0 ? 1 : 0;
        return lit;
    }

    nc_test::TempFolder folder;
    TScreenEnvironment environment;
    TTexture texture;
    FakeProjectorHost host;
    TFlatProjector projector{float(kSide), float(kSide), 0.0, 0.0, &host};
    QuadScene scene{projector};
};

} // namespace

TEST(SkyQuadLevel, FollowsTheSagTheChordsTheRendererAndTheProjection)
{
    const struct {
        double sag, chords;
        bool fine, renderer, panorama;
        int32_t level;
    } cases[] = {
        {0.5, 100, false, true, false, 3},  // one quad
        {15, 100, false, true, false, 1},   // 16 quads
        {25, 100, false, true, false, 0},
        {5, 100, false, true, false, 2},
        {0.5, 250, false, true, false, 2},  // long chords
        {30, 100, false, false, false, 2},  // without a renderer: 4 quads
        {0.5, 100, false, false, false, 3},
        {0.5, 100, true, true, false, 2},   // the fine switch
        {6, 100, true, true, false, 0},
        {0.05, 100, true, true, false, 3},
        {0.5, 100, false, true, true, 1},   // the panoramic-movie projection
        {25, 100, false, true, true, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseSkyQuadLevel(c.sag, c.chords, c.fine, c.renderer, c.panorama), c.level)
            << c.sag << " " << c.chords << " " << c.fine << c.renderer << c.panorama;
}

TEST(SkyTextureGrid, StepsFollowTheScaleAndTheCell)
{
    EXPECT_EQ(SkyTextureGridSteps(100.0, 100.0), 8) << "a cell of the scale: 1 + s / 13";
    EXPECT_EQ(SkyTextureGridSteps(650.0, 650.0), 51);
    EXPECT_EQ(SkyTextureGridSteps(100.0, 50.0), 16);
    EXPECT_EQ(SkyTextureGridSteps(100.0, 0.0), 1);
    EXPECT_EQ(SkyTextureGridSteps(100.0, 1e-30), 4097) << "bounded";
}

TEST_F(SkyImageQuads, TheLevelsSplitIntoQuartersAndCullWhatIsNotSeen)
{
    const TCartesian corners[4] = {TCartesian(1.0, 0.05, 0.05), TCartesian(1.0, 0.05, -0.05),
                                   TCartesian(1.0, -0.05, -0.05), TCartesian(1.0, -0.05, 0.05)};
    TCartesian unit[4];
    for (int i = 0; i < 4; ++i) {
        unit[i] = corners[i];
        unit[i].Normalize();
    }
    const SQuadTexCoords whole;
    EXPECT_EQ(DrawSkyQuadLevel(3, texture, 1, 1.0, unit, 4, whole, &environment, scene, 1.0), 1);
    EXPECT_EQ(DrawSkyQuadLevel(2, texture, 1, 1.0, unit, 4, whole, &environment, scene, 1.0), 4);
    EXPECT_EQ(DrawSkyQuadLevel(1, texture, 1, 1.0, unit, 4, whole, &environment, scene, 1.0), 16);
    // Behind the observer nothing, and nothing of a quad beside the view.
    TCartesian behind[4];
    TCartesian beside[4];
    for (int i = 0; i < 4; ++i) {
        behind[i] = TCartesian(-unit[i].x, unit[i].y, unit[i].z);
        beside[i] = TCartesian(unit[i].x, unit[i].y + 0.9, unit[i].z);
        beside[i].Normalize();
    }
    EXPECT_EQ(DrawSkyQuadLevel(3, texture, 1, 1.0, behind, 4, whole, &environment, scene, 1.0), 0);
    EXPECT_EQ(DrawSkyQuadLevel(3, texture, 1, 1.0, beside, 4, whole, &environment, scene, 1.0), 0);
    // A small image in the middle of the view is drawn as one quad, without a renderer from
    // level 2 down: four.
    environment.FillBlack();
    DrawSkyImageQuad(texture, 1, 1.0, unit, 4, whole, &environment, scene, 1.0);
    EXPECT_GT(Lit(), 0);
}

TEST_F(SkyImageQuads, AnUprightRectangleIsCopiedAndOtherQuadsAreMapped)
{
    const SQuadTexCoords whole;
    // Corners 1 to 4: top-left, bottom-left, bottom-right, top-right.
    const FPoint upright[4] = {{10, 10}, {30, 10}, {30, 40}, {10, 40}};
    DrawTexturedQuad(texture, 1, 1.0, upright, &environment, whole, nullptr, 1.0);
    EXPECT_EQ(Grey(20, 20), 255);
    EXPECT_EQ(Grey(10, 10), 255);
    EXPECT_EQ(Grey(39, 29), 255);
    EXPECT_EQ(Grey(9, 20), 0);
    EXPECT_EQ(Grey(41, 20), 0);
    EXPECT_EQ(Grey(20, 31), 0);

    // At brightness 0.5 the raster adds the image at half.
    environment.FillBlack();
    DrawTexturedQuad(texture, 1, 0.5, upright, &environment, whole, nullptr, 1.0);
    EXPECT_NEAR(Grey(20, 20), 127, 2);
    EXPECT_EQ(Grey(5, 5), 0);
    // The opacity scales it too.
    environment.FillBlack();
    DrawTexturedQuad(texture, 1, 1.0, upright, &environment, whole, nullptr, 0.5);
    EXPECT_NEAR(Grey(20, 20), 127, 2);

    // A diamond (a square turned by 45 degrees, one parallelogram) covers its middle and leaves
    // its bounding box's corners.
    environment.FillBlack();
    const FPoint diamond[4] = {{10, 32}, {32, 10}, {54, 32}, {32, 54}};
    DrawTexturedQuad(texture, 1, 0.9, diamond, &environment, whole, nullptr, 1.0);
    EXPECT_GT(Grey(32, 32), 200);
    EXPECT_GT(Grey(32, 14), 200);
    EXPECT_EQ(Grey(12, 12), 0);
    EXPECT_EQ(Grey(52, 52), 0);

    // A kite, far from a parallelogram, is drawn as two triangles: both halves, nothing beyond.
    environment.FillBlack();
    const FPoint kite[4] = {{10, 32}, {20, 12}, {58, 32}, {20, 52}};
    DrawTexturedQuad(texture, 1, 0.9, kite, &environment, whole, nullptr, 1.0);
    EXPECT_GT(Grey(32, 15), 200);
    EXPECT_GT(Grey(32, 40), 200);
    EXPECT_GT(Grey(32, 50), 200) << "the lower triangle, beyond the first parallelogram";
    EXPECT_EQ(Grey(14, 50), 0);
    EXPECT_EQ(Grey(50, 50), 0);

    // Corners that are not finite, or no off-screen pixels: nothing.
    environment.FillBlack();
    const FPoint broken[4] = {{10, 10}, {NAN, 10}, {30, 40}, {10, 40}};
    DrawTexturedQuad(texture, 1, 0.5, broken, &environment, whole, nullptr, 1.0);
    DrawTexturedQuad(texture, 1, 0.5, upright, nullptr, whole, nullptr, 1.0);
    EXPECT_EQ(Lit(), 0);
}
