// Text textures on the shared drawer: the two caches and their slots, the quad's geometry and
// placement, and the drawn text.
#include "render/gl/tests/DrawerTestSupport.h"

#include "render/gl/TextTextures.h"

#include <cmath>

using namespace drawertest;

namespace {

std::string Pascal(const std::string& text)
{
    return std::string(1, char(text.size())) + text;
}
const unsigned char* U(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

class TextTextureTest : public DrawerFrameTest {
protected:
    const std::string mArial = Pascal("Arial");
    TTextTexture* Slot(const std::string& text, int32_t width, int32_t ascent = 11,
                       int32_t descent = 3, int32_t size = 12, int32_t style = 0)
    {
        const std::string t = Pascal(text);
        return GetTextTexture(U(mArial), size, ascent, descent, style, U(t), width);
    }
};

TEST_F(TextTextureTest, CacheChoiceSlotsAndReplacement)
{
    struct Case {
        int32_t width, ascent, descent;
        bool large;
    } cases[] = {{256, 20, 12, false}, {257, 20, 12, true}, {256, 20, 13, true}, {10, 11, 3, false}};
    for (const Case& c : cases) {
        TTextTexture* slot = Slot("Cache " + std::to_string(c.width) + "/" + std::to_string(c.descent),
                                  c.width, c.ascent, c.descent);
        ASSERT_NE(slot, nullptr);
        EXPECT_FLOAT_EQ(slot->textureWidth, c.large ? 512.0f : 256.0f) << c.width;
        EXPECT_FLOAT_EQ(slot->textureHeight, c.large ? 64.0f : 32.0f) << c.width;
    }

    // Fill the small cache with 100 texts over several frames, then the 101st replaces the slot
    // used longest ago; it gets a fresh texture object and the old one is deleted, not leaked.
    int32_t count = 0;
    TTextTexture* small = GetTextTextureCache(false, count);
    std::vector<TTextTexture*> slots;
    for (int i = 0; i < 100; ++i) {
        AdvanceSceneFrameCounter();
        slots.push_back(Slot("Star " + std::to_string(i), 40));
    }
    AdvanceSceneFrameCounter();
    Slot("Star 0", 40); // used again: now the newest
    TTextTexture* oldest = slots[1];
    const uint32_t texture = oldest->texture;
    TTextTexture* fresh = Slot("Star 100", 40);
    EXPECT_EQ(fresh, oldest);
    EXPECT_TRUE(glIsTexture(fresh->texture));
    if (fresh->texture != texture) {
        EXPECT_FALSE(glIsTexture(texture));
    }
    EXPECT_EQ(fresh->text, "Star 100");
    EXPECT_GE(fresh, small);
    EXPECT_LT(fresh, small + count);

    // The same text at another width shares its slot and keeps the first width.
    TTextTexture* first = Slot("Altair", 30);
    TTextTexture* second = Slot("Altair", 45);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->textWidth, 30);
    // (12 points, bold) and (13 points, plain) share a key but are two slots.
    const std::string text = Pascal("Polaris");
    ASSERT_EQ(TextTextureKey(U(mArial), 12, 1, U(text)), TextTextureKey(U(mArial), 13, 0, U(text)));
    TTextTexture* bold = Slot("Polaris", 40, 11, 3, 12, 1);
    TTextTexture* plain = Slot("Polaris", 40, 11, 3, 13, 0);
    EXPECT_NE(bold, plain);
    EXPECT_EQ(bold->style, 1);
    EXPECT_EQ(plain->size, 13);
}

TEST(TextTextureGeometry, QuadCornersAndSnapping)
{
    FPoint c[4];
    TextQuadCorners({100, 50}, 12, 4, 43, 0.0, c);
    // Top edge 2A/3 above the point, bottom D + A/3 below it.
    EXPECT_FLOAT_EQ(c[0].v, 92);
    EXPECT_FLOAT_EQ(c[0].h, 50);
    EXPECT_FLOAT_EQ(c[1].h, 93);
    EXPECT_FLOAT_EQ(c[2].v, 108);
    EXPECT_FLOAT_EQ(c[3].h, 50);
    TextQuadCorners({100, 50}, 12, 4, 43, M_PI / 2, c);
    EXPECT_NEAR(c[0].v, 100, 1e-4); // the top left turns to the right of the point
    EXPECT_NEAR(c[0].h, 58, 1e-4);
    EXPECT_NEAR(c[1].v, 143, 1e-4); // the text runs downwards
    EXPECT_NEAR(c[1].h, 58, 1e-4);

    struct Snap {
        FPoint in, out;
    } snaps[] = {{{20.4f, 10.5f}, {20, 11}}, {{3.0f, -0.7f}, {3, 0}}, {{-1.6f, 0.49f}, {-1, 0}}};
    for (const Snap& s : snaps) {
        const FPoint got = SnapTextPoint(s.in, false);
        EXPECT_FLOAT_EQ(got.v, s.out.v);
        EXPECT_FLOAT_EQ(got.h, s.out.h);
        EXPECT_FLOAT_EQ(SnapTextPoint(s.in, true).h, s.in.h);
    }
}

TEST_F(TextTextureTest, DrawsTheTextAndRefusesWithoutARenderer)
{
    const std::string text = Pascal("Orion");
    EXPECT_TRUE(DrawTextureFontString(U(mArial), 16, 15, 4, 0, U(text), 40, {40, 20},
                                      TGLColour(1, 1, 1, 1), 0.0));
    EXPECT_EQ(D().GetDrawMode(), 15);
    int lit = 0;
    for (int v = 25; v < 50; ++v)
        for (int h = 20; h < 70; ++h)
            lit += Pixel(h, v)[0] > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
    EXPECT_EQ(Pixel(150, 80)[0], 0);
    // Odd points are refused, not drawn somewhere.
    EXPECT_FALSE(DrawTextureFontString(U(mArial), 16, 15, 4, 0, U(text), 40, {NAN, 20},
                                       TGLColour(1, 1, 1, 1), 0.0));
    D().EndDrawing();
    EXPECT_FALSE(DrawTextureFontString(U(mArial), 16, 15, 4, 0, U(text), 40, {40, 20},
                                       TGLColour(1, 1, 1, 1), 0.0));
    EXPECT_EQ(GetTextTexture(U(mArial), 16, 15, 4, 0, U(text), 40), nullptr);
    ASSERT_TRUE(D().MakeCurrent());
}

} // namespace
