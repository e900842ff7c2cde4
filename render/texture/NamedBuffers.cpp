// Named pixel buffers: a map from the program's own constant names to buffers that live for the run.
#include "render/texture/NamedBuffers.h"

#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TPBuffer.h"

#include <map>
#include <memory>

namespace {

constexpr int kBindToTextureRGBA = 0x2071;
constexpr int kTextureFormat = 0x2072;
constexpr int kTextureRGBA = 0x2076;
constexpr int kTextureTarget = 0x2073;
constexpr int kTexture2D = 0x207A;
constexpr int kMipmapTexture = 0x2074;

std::map<std::string, std::unique_ptr<TPBuffer>>& Buffers()
{
    static auto* buffers = new std::map<std::string, std::unique_ptr<TPBuffer>>;
    return *buffers;
}

} // namespace

TPBuffer* RenderToNamedBuffer(void* context, const std::string& name, int32_t width,
                              int32_t height, const TNamedBufferRender& render, int32_t depthBits,
                              int32_t stencilBits)
{
    if (!IsPBufferRenderTextureSupported())
        return nullptr;
    std::unique_ptr<TPBuffer>& slot = Buffers()[name];
    if (!slot)
        slot = std::make_unique<TPBuffer>();
    TPBuffer* buffer = slot.get();
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (buffer->mCreated || buffer->mCreationTried || drawer == nullptr)
        return buffer;
    const int extra[] = {kBindToTextureRGBA, 1, 0};
    const bool mipmaps = drawer->GetGenerateMipmap() != 0;
    const int attributes[] = {kTextureFormat, kTextureRGBA, kTextureTarget, kTexture2D,
                              mipmaps ? kMipmapTexture : 0, mipmaps ? 1 : 0, 0};
    if (!buffer->Create(width, height, 32, depthBits, stencilBits, 1, extra, attributes))
        return buffer;
    if (buffer->MakeCurrent()) {
        if (render)
            render(context, buffer->mBounds.right, buffer->mBounds.bottom);
        buffer->RestoreContext();
    }
    return buffer;
}

TPBuffer* FindNamedBuffer(const std::string& name)
{
    const auto found = Buffers().find(name);
    return found == Buffers().end() ? nullptr : found->second.get();
}

void ForgetNamedBuffersForTesting()
{
    Buffers().clear();
}
