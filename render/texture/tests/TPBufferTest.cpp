#include "render/texture/TPBuffer.h"

#include "render/gl/GLExtensionLoader.h"
#include "render/texture/NamedBuffers.h"
#include "render/texture/TTextureList.h"
#include "render/texture/tests/TextureTestSupport.h"

#include <GL/gl.h>

#include <memory>

using drawertest::DrawerFrameTest;

TEST(PBufferSizes, SidesRoundUpToPowersOfTwoAndBytesCountIn64Bits)
{
    const std::pair<uint32_t, uint32_t> sides[] = {
        {300, 512}, {200, 256}, {512, 512}, {1, 1}, {0, 1}, {8191, 8192}, {20000, 32768}};
    for (const auto& [in, out] : sides)
        EXPECT_EQ(RoundUpToPowerOfTwo(in), out) << in;
    EXPECT_DOUBLE_EQ(PBufferByteSize(512, 512, 32, 24, 0), 512.0 * 512 * 7);
    EXPECT_DOUBLE_EQ(PBufferByteSize(8192, 8192, 32, 24, 8), 536870912.0);
}

namespace {

class PBuffer : public DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        gTextureList.ResetForTesting();
        ASSERT_TRUE(IsPBufferRenderTextureSupported());
    }
    void TearDown() override
    {
        ForgetNamedBuffersForTesting();
        gTextureList.ResetForTesting();
        DrawerFrameTest::TearDown();
    }
    static bool CreateRGBA(TPBuffer& buffer, int32_t width, int32_t height)
    {
        const int extra[] = {0x2071, 1, 0};
        const int attributes[] = {0x2072, 0x2076, 0x2073, 0x207A, 0};
        return buffer.Create(width, height, 32, 24, 0, 1, extra, attributes);
    }
    // Draws the texture over the frame and reads the middle pixel.
    std::vector<int> DrawTexture(uint32_t name)
    {
        D().BindTexture(name, false);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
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
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        D().DisableTexturing();
        return Pixel(drawertest::kWidth / 2, drawertest::kHeight / 2);
    }
};

} // namespace

TEST_F(PBuffer, A300By200BufferIs512By256AndItsDrawingShowsAsATexture)
{
    TPBuffer buffer;
    ASSERT_TRUE(CreateRGBA(buffer, 300, 200));
    EXPECT_TRUE(buffer.mCreated);
    EXPECT_EQ(buffer.mBounds.right, 512);
    EXPECT_EQ(buffer.mBounds.bottom, 256);
    EXPECT_DOUBLE_EQ(buffer.mByteSize, 512.0 * 256 * 7);
    EXPECT_TRUE(gTextureList.Contains(&buffer));
    EXPECT_TRUE(CreateRGBA(buffer, 300, 200)); // tried: nothing changes

    const HGLRC window = wglGetCurrentContext();
    ASSERT_TRUE(buffer.BeginDrawing());
    EXPECT_EQ(wglGetCurrentContext(), buffer.mContext);
    // Already current: nothing is saved, so the restore returns to the window.
    EXPECT_TRUE(buffer.MakeCurrent());
    EXPECT_EQ(buffer.mSavedContext, window);
    glViewport(0, 0, 512, 256);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(buffer.EndDrawing());
    EXPECT_EQ(wglGetCurrentContext(), window);
    EXPECT_TRUE(drawertest::Near(DrawTexture(buffer.mTextureName), {0, 255, 0, 255}, 4));
}

TEST_F(PBuffer, SizesAboveTheLayersLargestAreRefusedUntried)
{
    TPBuffer buffer;
    EXPECT_FALSE(CreateRGBA(buffer, 8193, 16));
    EXPECT_FALSE(buffer.mCreationTried);
    EXPECT_EQ(buffer.mPBuffer, nullptr);
    EXPECT_EQ(buffer.mTextureName, 0u);
}

TEST_F(PBuffer, APurgeReleasesAndADestroyedReleasedBufferLeavesTheList)
{
    auto buffer = std::make_unique<TPBuffer>();
    ASSERT_TRUE(CreateRGBA(*buffer, 64, 64));
    gTextureList.SetVideoMemory(0.0); // any excess purges everything
    EXPECT_EQ(gTextureList.PurgeLeastRecent(), 1);
    EXPECT_FALSE(buffer->mCreated);
    EXPECT_FALSE(buffer->mCreationTried);
    EXPECT_TRUE(buffer->IsLoaded()); // the texture name stays
    ASSERT_TRUE(CreateRGBA(*buffer, 64, 64));
    buffer->Release();
    buffer.reset();
    EXPECT_EQ(gTextureList.GetCount(), 0);
    EXPECT_EQ(gTextureList.PurgeLeastRecent(), 0);
}

TEST_F(PBuffer, NamedBuffersRenderOncePerNameAndAgainAfterAPurge)
{
    int renders = 0;
    const auto render = [&renders](void*, int32_t width, int32_t height) {
        ++renders;
        EXPECT_EQ(width, 128);
        EXPECT_EQ(height, 64);
    };
    TPBuffer* first = RenderToNamedBuffer(nullptr, "Grass", 100, 50, render, 24, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->mCreated);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(RenderToNamedBuffer(nullptr, "Grass", 400, 400, render, 24, 0), first);
    EXPECT_EQ(first->mBounds.right, 128);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(FindNamedBuffer("Grass"), first);
    EXPECT_EQ(FindNamedBuffer("Other"), nullptr);

    gTextureList.SetVideoMemory(0.0);
    gTextureList.PurgeLeastRecent();
    EXPECT_EQ(RenderToNamedBuffer(nullptr, "Grass", 100, 50, render, 24, 0), first);
    EXPECT_EQ(renders, 2);

    // Without render-to-texture every request answers null.
    const auto saved = glext::wglBindTexImageARB;
    glext::wglBindTexImageARB = nullptr;
    ForgetPBufferSupport();
    EXPECT_EQ(RenderToNamedBuffer(nullptr, "Grass", 100, 50, render, 24, 0), nullptr);
    glext::wglBindTexImageARB = saved;
    ForgetPBufferSupport();
}
