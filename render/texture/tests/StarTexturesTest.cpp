#include "render/texture/StarTextures.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/texture/TTexture.h"
#include "render/texture/TTextureList.h"
#include "render/texture/tests/TextureTestSupport.h"
#include "cmake/TestPaths.h"

#include <GL/gl.h>

#include <cmath>
#include <filesystem>
#include <vector>

using drawertest::DrawerFrameTest;

namespace {

const std::string kGeneratedStars = TestProgramPath("/Data/Stars");

// The mean brightness of an image file as the factors use it: black counts as 0.
double MeanOfFile(const std::string& path)
{
    FSSpec spec{};
    EXPECT_EQ(NativePathNameToFSSpec(path.c_str(), &spec, false), noErr);
    GraphicsImportComponent importer = nullptr;
    EXPECT_EQ(GetGraphicsImporterForFile(&spec, &importer), noErr);
    Rect bounds{};
    GraphicsImportGetNaturalBounds(importer, &bounds);
    GWorldPtr world = nullptr;
    EXPECT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    GraphicsImportSetGWorld(importer, world, nullptr);
    EXPECT_EQ(GraphicsImportDraw(importer), noErr);
    CloseComponent(importer);
    double sum = 0;
    const auto* pixels = reinterpret_cast<const uint32_t*>(world->portPixMap.baseAddr);
    const int count = bounds.right * bounds.bottom;
    for (int i = 0; i < count; ++i)
        sum += double(((pixels[i] >> 16) & 0xFF) + ((pixels[i] >> 8) & 0xFF) + (pixels[i] & 0xFF)) *
               256.0 / 65535.0 / 3.0;
    DisposeGWorld(world);
    return sum / count;
}

int TrianglesOf(TOpenGLDrawer& drawer, float size, float brightness)
{
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    const TGLColour colour(brightness, brightness, brightness, 1);
    drawer.DrawStar(FPoint{50, 50}, size, &colour, false);
    drawer.DrawCollectedStars();
    const GLint values = glRenderMode(GL_RENDER);
    int triangles = 0;
    for (GLint i = 0; i < values;) {
        const auto token = GLint(buffer[size_t(i)]);
        if (token == GL_POLYGON_TOKEN) {
            const auto corners = GLint(buffer[size_t(i) + 1]);
            triangles += corners - 2;
            i += 2 + 2 * corners;
        } else if (token == GL_POINT_TOKEN) {
            i += 3;
        } else {
            ++i;
        }
    }
    return triangles;
}

bool sInverted = false;
bool InvertedQuery(void*) { return sInverted; }
const char* sHookedSet = "";
void SetNameHook(LString& outName) { outName.AssignCString(sHookedSet); }

class StarTextures : public DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        ReleaseStarTextures();
        SetStarFolderForTesting(kGeneratedStars);
    }
    void TearDown() override
    {
        ReleaseStarTextures();
        SetStarFolderForTesting("");
        SetStarSceneInvertedQuery(nullptr);
        SetStarImageSetNameHook(nullptr);
        DrawerFrameTest::TearDown();
    }
};

} // namespace

TEST(StarClasses, BordersAndFactors)
{
    EXPECT_EQ(StarSizeClassFor(2.4999f), StarSizeClass::small);
    EXPECT_EQ(StarSizeClassFor(2.5f), StarSizeClass::medium);
    EXPECT_EQ(StarSizeClassFor(6.999f), StarSizeClass::medium);
    EXPECT_EQ(StarSizeClassFor(7.0f), StarSizeClass::large);
    EXPECT_FLOAT_EQ(StarBrightnessFactor(0.25), 2.0f);
    EXPECT_NEAR(StarBrightnessFactor(0.05), 3.1623f, 1e-4);
    EXPECT_FLOAT_EQ(StarBrightnessFactor(3.0), 1.0f);
}

TEST_F(StarTextures, TheGeneratedSetLoadsOutsideTheBudgetWithFactorsFromItsFiles)
{
    D().BeginSceneDrawing(nullptr);
    ASSERT_TRUE(AreStarTexturesLoaded()) << "build the star images (target nc_star_images) first";
    const char* names[3] = {"StarSmall.png", "StarMedium.png", "StarLarge.png"};
    for (int i = 0; i < 3; ++i) {
        const auto sizeClass = StarSizeClass(i);
        const TTexture* texture = GetStarTexture(sizeClass);
        ASSERT_NE(texture, nullptr);
        EXPECT_NE(texture->mTextureName, 0u);
        EXPECT_FALSE(gTextureList.Contains(texture));
        const double mean = MeanOfFile(kGeneratedStars + "/Standard/" + names[i]);
        EXPECT_NEAR(GetStarBrightnessFactor(sizeClass), StarBrightnessFactor(mean), 2e-3) << names[i];
    }
    // A purge of the whole budget leaves them.
    gTextureList.PurgeLeastRecent();
    EXPECT_NE(GetStarTexture(StarSizeClass::small)->mTextureName, 0u);

    // One, five or two quads (two triangles each).
    const float medium = GetStarBrightnessFactor(StarSizeClass::medium);
    const float large = GetStarBrightnessFactor(StarSizeClass::large);
    EXPECT_EQ(TrianglesOf(D(), 3.0f, 0.01f), 2);
    ASSERT_LE(3.0f * medium / 2.0f, 4.0f);
    EXPECT_EQ(TrianglesOf(D(), 3.0f, 1.0f), 10);
    ASSERT_GT(8.0f * large / 2.0f, 4.0f);
    EXPECT_EQ(TrianglesOf(D(), 8.0f, 1.0f), 4);
    EXPECT_EQ(TrianglesOf(D(), std::nanf(""), 1.0f), 0);

    // The draw mode follows the scene.
    int scene = 0;
    SetStarSceneInvertedQuery(&InvertedQuery);
    sInverted = true;
    D().BeginSceneDrawing(&scene);
    EXPECT_EQ(GetStarDrawMode(), 16);
    sInverted = false;
    D().BeginSceneDrawing(&scene);
    EXPECT_EQ(GetStarDrawMode(), 2);

    // Released, then loaded again at the next scene drawing.
    ReleaseStarTextures();
    EXPECT_FALSE(AreStarTexturesLoaded());
    EXPECT_EQ(GetStarTexture(StarSizeClass::large), nullptr);
    D().BeginSceneDrawing(nullptr);
    EXPECT_TRUE(AreStarTexturesLoaded());
}

TEST_F(StarTextures, ASetMissingAnImageIsNotLoadedAndStarsDrawAsRoundPoints)
{
    nc_test::TempFolder folder;
    std::filesystem::create_directories(folder.Path("Standard"));
    for (const char* name : {"StarSmall.png", "StarMedium.png"})
        std::filesystem::copy_file(kGeneratedStars + "/Standard/" + name,
                                   folder.Path(std::string("Standard/") + name));
    SetStarFolderForTesting(folder.Root());
    D().BeginSceneDrawing(nullptr);
    EXPECT_TRUE(WereStarTexturesTried());
    EXPECT_FALSE(AreStarTexturesLoaded());
    EXPECT_EQ(GetStarTexture(StarSizeClass::small), nullptr) << "what was made is released";

    D().Clear(TGLColour(0, 0, 0, 1));
    const TGLColour white(1, 1, 1, 1);
    D().DrawStar(FPoint{50, 100}, 6.0f, &white, false);
    EXPECT_GT(Pixel(100, 50)[0], 200);
    EXPECT_EQ(Pixel(108, 50)[0], 0) << "a point of the star's size";
    EXPECT_EQ(TrianglesOf(D(), 6.0f, 1.0f), 0);
}

namespace {

// A row of bright stars of every kind of drawing and a row of dim ones, at whole and fractional
// positions, read back as RGBA bytes.
std::vector<uint8_t> DrawStarRows(TOpenGLDrawer& drawer)
{
    drawer.BeginSceneDrawing(nullptr);
    EXPECT_TRUE(AreStarTexturesLoaded());
    drawer.Clear(TGLColour(0, 0, 0, 1));
    const struct {
        float h, size;
    } stars[] = {{12.0f, 0.6f}, {30.3f, 1.5f}, {50.7f, 2.4f}, {75.25f, 3.0f},
                 {105.5f, 5.5f}, {140.0f, 6.9f}, {178.6f, 8.0f}};
    const TGLColour bright(1.0f, 0.8f, 0.6f, 1.0f);
    const TGLColour dim(0.05f, 0.04f, 0.03f, 1.0f);
    for (const auto& star : stars) {
        drawer.DrawStar(FPoint{24.5f, star.h}, star.size, &bright, false);
        drawer.DrawStar(FPoint{75.0f, star.h + 0.4f}, star.size, &dim, false);
    }
    FlushStarVertexArrays();
    std::vector<uint8_t> pixels(size_t(drawertest::kWidth) * drawertest::kHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawertest::kWidth, drawertest::kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

} // namespace

TEST_F(StarTextures, StarsDrawnFromTheSharedAtlasLookAsFromTheirOwnTextures)
{
    SetStarAtlasAllowedForTesting(false);
    const std::vector<uint8_t> own = DrawStarRows(D());
    EXPECT_FALSE(HasStarAtlas());
    ReleaseStarTextures();
    SetStarAtlasAllowedForTesting(true);
    const std::vector<uint8_t> shared = DrawStarRows(D());
    EXPECT_TRUE(HasStarAtlas()) << "the generated images are of one size";

    int lit = 0, worst = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        lit += own[i] > 8 && i % 4 != 3 ? 1 : 0;
        worst = std::max(worst, std::abs(int(own[i]) - int(shared[i])));
    }
    EXPECT_GT(lit, 1000) << "the stars were drawn";
    EXPECT_LE(worst, 1) << "the same texels, sampled the same way";
}

namespace {

// Overlapping stars that alternate between the frame's inside and its edges (each edge, the
// corners, a centre just outside), drawn as the collected batches draw them or each star drawn
// as soon as it is given, read back as RGBA bytes.
std::vector<uint8_t> DrawStarsOverTheEdges(TOpenGLDrawer& drawer, bool eachAlone)
{
    int scene = 0; // any scene: the query decides
    drawer.BeginSceneDrawing(&scene);
    drawer.Clear(sInverted ? TGLColour(1, 1, 1, 1) : TGLColour(0, 0, 0, 1));
    const float w = drawertest::kWidth, h = drawertest::kHeight;
    const struct {
        float h, v, size;
    } stars[] = {{1.0f, 50.0f, 8.0f},     {4.0f, 52.0f, 3.0f},  {100.0f, 0.3f, 5.5f},
                 {101.5f, 3.0f, 2.4f},    {w - 0.5f, 40.0f, 6.9f}, {w - 5.0f, 41.0f, 1.5f},
                 {60.0f, h + 0.6f, 3.0f}, {61.0f, h - 2.0f, 8.0f}, {0.0f, 0.0f, 5.5f},
                 {w, h, 2.4f},            {2.2f, 2.2f, 0.6f},   {120.0f, 60.0f, 3.0f}};
    const TGLColour bright(1.0f, 0.8f, 0.6f, 1.0f);
    for (const auto& star : stars) {
        drawer.DrawStar(FPoint{star.v, star.h}, star.size, &bright, false);
        if (eachAlone)
            drawer.DrawCollectedStars();
    }
    FlushStarVertexArrays();
    std::vector<uint8_t> pixels(size_t(drawertest::kWidth) * drawertest::kHeight * 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawertest::kWidth, drawertest::kHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return pixels;
}

} // namespace

// The stars over the frame's edges go in batches of their own: what the frame shows is what
// drawing every star on its own, in the given order, shows, on a dark and on a light sky.
TEST_F(StarTextures, StarsOverTheFramesEdgesDrawAsEachStarOnItsOwn)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "dark on light" : "light on dark");
        sInverted = inverted;
        SetStarSceneInvertedQuery(InvertedQuery);
        const std::vector<uint8_t> batched = DrawStarsOverTheEdges(D(), false);
        const std::vector<uint8_t> alone = DrawStarsOverTheEdges(D(), true);
        sInverted = false;
        ASSERT_TRUE(AreStarTexturesLoaded());
        int changed = 0, differing = 0;
        for (size_t i = 0; i < batched.size(); ++i) {
            if (i % 4 == 3)
                continue;
            changed += batched[i] != (inverted ? 255 : 0) ? 1 : 0;
            differing += batched[i] != alone[i] ? 1 : 0;
        }
        EXPECT_GT(changed, 300) << "the stars were drawn, the edge ones too";
        EXPECT_EQ(differing, 0);
        // The star whose centre stands on the frame's corner lights the corner's pixel.
        const size_t corner = (size_t(drawertest::kHeight - 1) * drawertest::kWidth) * 4;
        EXPECT_NE(batched[corner], inverted ? 255 : 0);
    }
}

TEST_F(StarTextures, TheHookedSetNameIsReadAndAnEmptyOneGivesTheDefaultSet)
{
    LStr255 name;
    GetStarImageSetName(name);
    EXPECT_EQ(name.ToStdString(), "Standard");
    SetStarImageSetNameHook(&SetNameHook);
    sHookedSet = "";
    GetStarImageSetName(name);
    EXPECT_EQ(name.ToStdString(), "Standard");

    // A set of another name loads from its own folder.
    nc_test::TempFolder folder;
    std::filesystem::create_directories(folder.Path("Faint"));
    for (const char* file : {"StarSmall.png", "StarMedium.png", "StarLarge.png"})
        std::filesystem::copy_file(kGeneratedStars + "/Standard/" + file,
                                   folder.Path(std::string("Faint/") + file));
    SetStarFolderForTesting(folder.Root());
    sHookedSet = "Faint";
    GetStarImageSetName(name);
    EXPECT_EQ(name.ToStdString(), "Faint");
    D().BeginSceneDrawing(nullptr);
    EXPECT_TRUE(AreStarTexturesLoaded());
    ReleaseStarTextures();
    sHookedSet = "Standard";
    D().BeginSceneDrawing(nullptr);
    EXPECT_FALSE(AreStarTexturesLoaded()) << "no such set in that folder";
}
