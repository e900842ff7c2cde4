// The draw-mode presets read back from GL state, the caches that skip repeated requests, texture
// binding and line widths, and the probe's answers for fake drivers, on the shared drawer.
#include "render/gl/tests/DrawerTestSupport.h"

#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TOpenGLTurnOffForThisCall.h"

#include <GL/glext.h>

using namespace drawertest;

namespace {

struct PrefsHost : TOpenGLDrawerHost {
    bool smoothing = false;
    bool highQuality = false;
    bool specular = false;
    bool nt = true;
    bool advanced = false;
    bool IsPolygonSmoothingOn() const override { return smoothing; }
    bool IsHighQualityPolygonSmoothingOn() const override { return highQuality; }
    bool IsSpecularHighlightsOn() const override { return specular; }
    bool IsNTPlatform() const override { return nt; }
    bool HasAdvancedFeatures() const override { return advanced; }
};

class PresetTest : public DrawerFrameTest {
protected:
    void SetUp() override
    {
        SetOpenGLDrawerHost(&mHost);
        DrawerFrameTest::SetUp();
    }
    void TearDown() override
    {
        SetStarTexturesLoaded(false);
        DrawerFrameTest::TearDown();
        SetOpenGLDrawerHost(nullptr);
    }
    static GLint Int(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }
    PrefsHost mHost;
};

TEST_F(PresetTest, EveryPresetSetsItsState)
{
    constexpr GLint A = GL_SRC_ALPHA, ONE = GL_ONE, IA = GL_ONE_MINUS_SRC_ALPHA;
    constexpr GLint SAT = GL_SRC_ALPHA_SATURATE, ADD = GL_FUNC_ADD, MAX = GL_MAX;
    constexpr GLint FLAT = GL_FLAT, SMOOTH = GL_SMOOTH;
    struct Case {
        int preset;
        bool smoothing, stars;
        bool blend;
        GLint src, dst, equation, shade;
        bool alphaTest, lighting, polygonSmooth;
    } cases[] = {
        {1, true, true, true, A, ONE, ADD, FLAT, false, false, false},
        {2, true, false, true, A, ONE, ADD, FLAT, false, false, false},
        {2, false, true, true, A, ONE, ADD, FLAT, false, false, false},
        {2, true, true, true, A, ONE, ADD, FLAT, false, false, true},
        {3, false, false, true, A, ONE, ADD, SMOOTH, true, false, false},
        {3, true, false, true, A, ONE, ADD, SMOOTH, true, false, true},
        {4, true, false, true, A, IA, ADD, SMOOTH, false, false, false},
        {5, false, false, false, A, ONE, ADD, FLAT, false, false, false},
        {6, false, false, false, A, ONE, ADD, SMOOTH, false, false, false},
        {7, true, false, false, A, ONE, ADD, SMOOTH, false, true, false},
        {8, false, false, true, A, IA, ADD, SMOOTH, false, false, false},
        {9, false, false, false, A, ONE, ADD, FLAT, true, false, false},
        {10, false, false, true, A, ONE, MAX, SMOOTH, false, true, false},
        {11, false, false, true, A, ONE, MAX, SMOOTH, false, false, false},
        {12, false, false, true, ONE, GL_CONSTANT_COLOR, ADD, SMOOTH, false, false, false},
        // llvmpipe's format has 8 alpha bits: the saturating forms.
        {13, true, false, true, SAT, ONE, ADD, SMOOTH, false, false, true},
        {14, false, false, true, SAT, ONE, ADD, SMOOTH, false, true, false},
        {14, true, false, true, SAT, ONE, ADD, SMOOTH, false, true, true},
        {15, false, false, true, ONE, IA, ADD, FLAT, false, false, false},
        {16, false, false, true, A, ONE, ADD, FLAT, false, false, false},
        {16, false, true, true, GL_ZERO, GL_ONE_MINUS_SRC_COLOR, ADD, FLAT, false, false, false},
        {17, true, false, true, ONE, ONE, GL_FUNC_REVERSE_SUBTRACT, SMOOTH, true, false, true},
    };
    for (const Case& c : cases) {
        mHost.smoothing = c.smoothing;
        SetStarTexturesLoaded(c.stars);
        D().SetDrawMode(c.preset == 1 ? 5 : 1); // from another preset, so the request applies
        D().SetDrawMode(c.preset);
        const std::string what = "preset " + std::to_string(c.preset);
        EXPECT_EQ(D().GetDrawMode(), c.preset) << what;
        EXPECT_EQ(glIsEnabled(GL_BLEND), c.blend) << what;
        EXPECT_EQ(Int(GL_BLEND_SRC_RGB), c.src) << what;
        EXPECT_EQ(Int(GL_BLEND_DST_RGB), c.dst) << what;
        EXPECT_EQ(Int(GL_BLEND_EQUATION_RGB), c.equation) << what;
        EXPECT_EQ(Int(GL_SHADE_MODEL), c.shade) << what;
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), c.alphaTest) << what;
        EXPECT_EQ(glIsEnabled(GL_LIGHTING), c.lighting) << what;
        EXPECT_EQ(glIsEnabled(GL_POLYGON_SMOOTH), c.polygonSmooth) << what;
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST)) << what;
        GLfloat blendColour[4];
        glGetFloatv(GL_BLEND_COLOR, blendColour);
        EXPECT_FLOAT_EQ(blendColour[0], c.preset == 12 ? 0.35f : 0.0f) << what;
    }
    // The nicest polygon smoothing only with both preferences and the star textures.
    mHost.smoothing = true;
    mHost.highQuality = true;
    SetStarTexturesLoaded(true);
    D().SetDrawMode(2);
    EXPECT_EQ(Int(GL_POLYGON_SMOOTH_HINT), GL_NICEST);
    D().SetDrawMode(1);
    EXPECT_EQ(Int(GL_POLYGON_SMOOTH_HINT), GL_DONT_CARE);
}

TEST_F(PresetTest, LitPresetsFollowTheSpecularSwitch)
{
    struct Case {
        int preset;
        bool specular;
        GLfloat materialSpecular, shininess;
        GLint colourControl;
    } cases[] = {
        {7, false, 0.0f, 17.0f, GL_SINGLE_COLOR},
        {7, true, 0.2f, 17.0f, GL_SEPARATE_SPECULAR_COLOR},
        {10, false, 1.0f, 20.0f, GL_SEPARATE_SPECULAR_COLOR},
    };
    for (const Case& c : cases) {
        mHost.specular = c.specular;
        D().SetDrawMode(1);
        D().SetDrawMode(c.preset);
        GLfloat specular[4];
        glGetMaterialfv(GL_FRONT, GL_SPECULAR, specular);
        GLfloat shininess = 0;
        glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
        EXPECT_FLOAT_EQ(specular[0], c.materialSpecular) << c.preset;
        EXPECT_FLOAT_EQ(shininess, c.shininess) << c.preset;
        EXPECT_EQ(Int(GL_LIGHT_MODEL_COLOR_CONTROL), c.colourControl) << c.preset;
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
        EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    }
}

TEST_F(PresetTest, RepeatedRequestsMakeNoCalls)
{
    D().SetDrawMode(4);
    glBlendFunc(GL_ONE, GL_ZERO); // behind the drawer's back
    D().SetDrawMode(4);
    EXPECT_EQ(Int(GL_BLEND_SRC_RGB), GL_ONE); // nothing was applied again
    D().SetDrawMode(8);                        // same state as 4, another number: reset
    EXPECT_EQ(Int(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(Int(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    for (int outside : {0, 18, -3}) {
        D().SetDrawMode(12);
        D().SetDrawMode(outside);
        EXPECT_EQ(D().GetDrawMode(), 1) << outside;
        EXPECT_EQ(Int(GL_BLEND_SRC_RGB), GL_SRC_ALPHA) << outside;
        EXPECT_EQ(Int(GL_SHADE_MODEL), GL_FLAT) << outside;
    }
    D().ApplyDrawModePreset(99); // does nothing at all
    EXPECT_EQ(D().GetDrawMode(), 1);
}

TEST_F(PresetTest, BlendingPresetsOnPixels)
{
    struct Case {
        int preset;
        bool stars;
        TGLColour below, drawn;
        std::vector<int> want;
    } cases[] = {
        {1, false, {0.2f, 0, 0, 1}, {0.4f, 0.2f, 0, 0.5f}, {102, 26, 0}},   // additive by alpha
        {11, false, {0.2f, 0.6f, 0, 1}, {0.5f, 0.1f, 0, 1}, {128, 153, 0}}, // maximum
        {12, false, {0.4f, 0.4f, 0.4f, 1}, {0.2f, 0.2f, 0.2f, 1}, {87, 87, 87}},
        {17, false, {0.8f, 0.8f, 0.8f, 1}, {0.3f, 0.1f, 0, 1}, {128, 179, 204}},
        {16, true, {0.8f, 0.8f, 0.8f, 1}, {0.5f, 0.25f, 0, 1}, {102, 153, 204}},
    };
    for (const Case& c : cases) {
        SetStarTexturesLoaded(c.stars);
        D().SetDrawMode(5);
        D().FillRect(FRect(0, 0, 10, 10), c.below);
        D().SetDrawMode(c.preset);
        D().FillRect(FRect(0, 0, 10, 10), c.drawn);
        EXPECT_TRUE(Near(Pixel(5, 5), c.want)) << "preset " << c.preset;
    }
}

TEST_F(PresetTest, LineWidthKeepsTheDriverMinimum)
{
    D().SetLineWidth(0.05f);
    EXPECT_FLOAT_EQ(D().GetLineWidth(), 1.0f);
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 1.0f);
    D().SetLineWidth(3.0f);
    glLineWidth(5.0f);
    D().SetLineWidth(3.0f); // cached: no call
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_FLOAT_EQ(width, 5.0f);
    D().SetLineWidth(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(D().GetLineWidth(), 1.0f);
}

// A 1 x 1 texture of one colour.
GLuint MakeTexture(GLuint name, const GLubyte rgba[4])
{
    if (name == 0)
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

TEST_F(PresetTest, TextureBindingCacheAndItsInvalidation)
{
    D().BindTexture(7, false);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_NV));
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), 7);
    D().DisableTexturing();
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glBindTexture(GL_TEXTURE_2D, 3); // directly, without telling the drawer
    D().BindTexture(7, false);       // re-enables, makes no bind
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), 3);
    D().ForgetBoundTexture();
    D().BindTexture(7, false);
    EXPECT_EQ(Int(GL_TEXTURE_BINDING_2D), 7);

    // A deleted name that GL hands out again for another texture draws that texture.
    const GLubyte red[4] = {255, 0, 0, 255};
    const GLubyte green[4] = {0, 255, 0, 255};
    GLuint name = MakeTexture(0, red);
    D().ForgetBoundTexture();
    D().BindTexture(name, false);
    glDeleteTextures(1, &name);
    D().ForgetBoundTexture();
    // GL may give the freed name to the next texture made (a compatibility context also takes
    // the name when it is bound first).
    const GLuint reused = name;
    MakeTexture(reused, green);
    glBindTexture(GL_TEXTURE_2D, 0);
    D().ForgetBoundTexture();
    D().BindTexture(reused, false);
    D().SetDrawMode(5);
    D().DrawTexturedTriangle({0, 0}, {20, 0}, {0, 20}, {0, 0}, {0, 1}, {1, 0});
    EXPECT_TRUE(Near(Pixel(3, 3), {0, 255, 0}));
    D().DisableTexturing();
    glDeleteTextures(1, &reused);
    D().ForgetBoundTexture();

    // The rectangle target.
    D().BindTexture(9, true);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_RECTANGLE_NV));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    D().DisableTexturing();
}

// Fake driver strings for the probe, over the real context's entry points.
struct ProbeStrings {
    const char* extensions;
    const char* version;
    const char* vendor;
};
ProbeStrings gProbe{};
const char* ProbeString(GLenum name)
{
    switch (name) {
    case GL_EXTENSIONS:
        return gProbe.extensions;
    case GL_VERSION:
        return gProbe.version;
    case GL_VENDOR:
        return gProbe.vendor;
    default:
        return nullptr;
    }
}
const char* NoGLUString(GLenum)
{
    return nullptr;
}

TEST_F(PresetTest, ProbeOnFakeDriverStrings)
{
    struct Case {
        const char* what;
        ProbeStrings strings;
        bool advanced;
        bool nt;
        bool blendColour;
        uint32_t clamp;
        uint32_t mipmap;
        bool rectangle;
    } cases[] = {
        {"border clamp only", {"GL_ARB_texture_border_clamp", "2.1", "Mesa"}, false, true, false,
         GL_CLAMP_TO_EDGE, 0, true},
        {"edge clamp", {"GL_EXT_texture_edge_clamp", "2.1", "Mesa"}, false, true, false,
         GL_CLAMP_TO_EDGE, 0, true},
        {"no clamp", {"GL_EXT_fog_coord", "2.1", "Mesa"}, false, true, false, GL_CLAMP, 0, true},
        {"blend colour as a prefix", {"GL_EXT_blend_colorful", "2.1", "Mesa"}, false, true, true,
         GL_CLAMP, 0, true},
        {"mipmaps with extended features", {"GL_SGIS_generate_mipmap", "2.1", "Mesa/X.org"}, true,
         true, false, GL_CLAMP, 0x8191, true},
        {"no mipmaps for ATI", {"GL_SGIS_generate_mipmap", "2.1", "ATI Technologies Inc."}, true,
         true, false, GL_CLAMP, 0, true},
        {"no mipmaps without extended features", {"GL_SGIS_generate_mipmap", "2.1", "Mesa"},
         false, true, false, GL_CLAMP, 0, true},
        {"no mipmaps without a vendor", {"GL_SGIS_generate_mipmap", "2.1", nullptr}, true, true,
         false, GL_CLAMP, 0, true},
        {"no texture rectangles off NT", {"GL_NV_texture_rectangle", "2.1", "Mesa"}, false, false,
         false, GL_CLAMP, 0, false},
        {"no extension string", {nullptr, "2.1", "Mesa"}, true, true, false, GL_CLAMP, 0, true},
    };
    const glext::TLoaderSources previous =
        glext::SetLoaderSources({nullptr, &ProbeString, &NoGLUString, nullptr});
    for (const Case& c : cases) {
        gProbe = c.strings;
        mHost.advanced = c.advanced;
        mHost.nt = c.nt;
        D().ProbeExtensions();
        EXPECT_EQ(D().HasBlendColour(), c.blendColour) << c.what;
        EXPECT_EQ(D().GetClampMode(), c.clamp) << c.what;
        EXPECT_EQ(D().GetGenerateMipmap(), c.mipmap) << c.what;
        EXPECT_EQ(D().HasTextureRectangle(), c.rectangle) << c.what;
        mHost.nt = true;
        gProbe = {"GL_NV_texture_rectangle", "2.1", "Mesa"};
        D().ProbeExtensions(); // the rectangle flag back for the next case
    }

    // Without the rectangle capability a rectangle bind turns texturing off.
    mHost.nt = false;
    D().ProbeExtensions();
    D().BindTexture(4, false);
    D().BindTexture(5, true);
    EXPECT_FALSE(D().IsTexturing());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_RECTANGLE_NV));
    mHost.nt = true;

    // A GL 1.1 driver fails; a GL 1.2 one with S3TC gets the compressed functions by core names.
    gProbe = {"GL_EXT_blend_color", "1.1", "Old"};
    EXPECT_THROW(D().ProbeExtensions(), LException);
    for (bool s3tc : {false, true}) {
        gProbe = {s3tc ? "GL_EXT_texture_compression_s3tc GL_ARB_texture_compression"
                       : "GL_ARB_texture_compression GL_EXT_texture_compression_s3tc_srgb",
                  "1.2 Old", "Old"};
        glext::glCompressedTexImage2D = nullptr;
        glext::glGetCompressedTexImage = nullptr;
        gCompressedTexturesAvailable = false;
        D().ProbeExtensions();
        EXPECT_EQ(gCompressedTexturesAvailable, s3tc);
        EXPECT_EQ(glext::glCompressedTexImage2D != nullptr, s3tc);
        if (s3tc) {
            EXPECT_EQ(glext::glCompressedTexImage2D, glext::glCompressedTexImage2DARB);
        }
    }
    glext::SetLoaderSources(previous);
    D().ProbeExtensions();
    EXPECT_TRUE(D().HasBlendColour());
    EXPECT_TRUE(gCompressedTexturesAvailable);
}

TEST_F(PresetTest, TurnOffForOneCallEndsAndResumesTheFrame)
{
    ASSERT_EQ(GetOpenGLRenderer(), &D());
    {
        TOpenGLTurnOffForThisCall off;
        EXPECT_EQ(GetOpenGLRenderer(), nullptr);
        EXPECT_FALSE(D().IsFrameOpen());
    }
    EXPECT_EQ(GetOpenGLRenderer(), &D());
    EXPECT_TRUE(D().IsDrawing());
    D().EndDrawing();
    {
        TOpenGLTurnOffForThisCall nothing; // no renderer: nothing at either end
    }
    EXPECT_EQ(GetOpenGLRenderer(), nullptr);
    EXPECT_FALSE(D().IsFrameOpen());
    ASSERT_TRUE(D().MakeCurrent());
}

} // namespace
