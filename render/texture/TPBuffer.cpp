// Pixel buffers: creation with its size check, release, and the two pairs of context switches.
#include "render/texture/TPBuffer.h"

#include "render/gl/GLExtensionLoader.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TTextureList.h"
#include "render/texture/TextureNames.h"

#include <GL/gl.h>

#include <vector>

namespace {

bool sSupportDecided = false;
bool sSupported = false;

constexpr int kDrawToPBuffer = 0x202D;
constexpr int kColourBits = 0x2014;
constexpr int kAlphaBits = 0x201B;
constexpr int kDepthBits = 0x2022;
constexpr int kStencilBits = 0x2023;
constexpr int kPBufferWidth = 0x2034;
constexpr int kPBufferHeight = 0x2035;
constexpr int kFrontLeft = 0x2083;

// Drawing in another context leaves the drawer's cached binding describing the wrong one.
void ForgetDrawerCaches()
{
    NoteTextureNamesChanged();
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer())
        drawer->ForgetBoundTexture();
}

void BindName(uint32_t name)
{
    glBindTexture(GL_TEXTURE_2D, name);
    NoteTextureNamesChanged();
}

} // namespace

bool IsPBufferRenderTextureSupported()
{
    if (sSupportDecided)
        return sSupported;
    using namespace glext;
    sSupported = wglGetExtensionsStringARB && wglCreatePbufferARB && wglGetPbufferDCARB &&
                 wglReleasePbufferDCARB && wglDestroyPbufferARB && wglQueryPbufferARB &&
                 wglGetPixelFormatAttribivARB && wglGetPixelFormatAttribfvARB &&
                 wglChoosePixelFormatARB && wglBindTexImageARB && wglReleaseTexImageARB &&
                 wglSetPbufferAttribARB;
    sSupportDecided = true;
    return sSupported;
}

void ForgetPBufferSupport()
{
    sSupportDecided = false;
    sSupported = false;
}

uint32_t RoundUpToPowerOfTwo(uint32_t value)
{
    uint32_t power = 1;
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}

double PBufferByteSize(int32_t width, int32_t height, int32_t colourBits, int32_t depthBits,
                       int32_t stencilBits)
{
    const int64_t bits = int64_t(colourBits) + depthBits + stencilBits;
    return double(int64_t(width) * int64_t(height) * bits / 8);
}

TPBuffer::TPBuffer() = default;

TPBuffer::~TPBuffer()
{
    // Always: a created buffer released directly is still listed.
    gTextureList.Remove(this);
    Release();
    DeleteTextureName(mTextureName);
}

bool TPBuffer::Create(int32_t width, int32_t height, int32_t colourBits, int32_t depthBits,
                      int32_t stencilBits, int32_t extraPairCount, const int* extraAttributes,
                      const int* pbufferAttributes)
{
    if (!IsPBufferRenderTextureSupported() || mCreationTried)
        return mCreated;
    // Sizes the layer cannot grant are refused before anything is tried.
    if (width <= 0 || height <= 0 || width > kMaxPBufferSide || height > kMaxPBufferSide)
        return false;
    mCreationTried = true;
    mBounds = TRect16{0, 0, int16_t(RoundUpToPowerOfTwo(uint32_t(height))),
                      int16_t(RoundUpToPowerOfTwo(uint32_t(width)))};
    mColourBits = colourBits;
    mDepthBits = depthBits;
    mStencilBits = stencilBits;

    mSavedDC = wglGetCurrentDC();
    if (mSavedDC == nullptr)
        return false;
    std::vector<int> attributes = {kDrawToPBuffer, 1,           kColourBits, colourBits,
                                   kAlphaBits,     colourBits == 32 ? 8 : 0, kDepthBits,
                                   depthBits,      kStencilBits, stencilBits};
    if (extraPairCount > 0 && extraAttributes != nullptr)
        attributes.insert(attributes.end(), extraAttributes, extraAttributes + 2 * extraPairCount);
    attributes.push_back(0);
    const float noFloats[] = {0.0f, 0.0f};
    int format = 0;
    UINT found = 0;
    if (!glext::wglChoosePixelFormatARB(mSavedDC, attributes.data(), noFloats, 1, &format,
                                        &found) ||
        found == 0)
        return false;
    mPBuffer = glext::wglCreatePbufferARB(mSavedDC, format, mBounds.right, mBounds.bottom,
                                          pbufferAttributes);
    if (mPBuffer == nullptr)
        return false;
    mPBufferDC = glext::wglGetPbufferDCARB(mPBuffer);
    if (mPBufferDC == nullptr)
        return false;
    mContext = wglCreateContext(mPBufferDC);
    if (mContext == nullptr)
        return false;
    wglShareLists(wglGetCurrentContext(), mContext);
    int realWidth = 0;
    int realHeight = 0;
    glext::wglQueryPbufferARB(mPBuffer, kPBufferWidth, &realWidth);
    glext::wglQueryPbufferARB(mPBuffer, kPBufferHeight, &realHeight);
    mBounds.right = int16_t(realWidth);
    mBounds.bottom = int16_t(realHeight);
    if (realWidth < width || realHeight < height) {
        Release();
        mCreated = false;
        return false;
    }

    mCreated = true;
    if (mTextureName == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        mTextureName = name;
    }
    BindName(mTextureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    mByteSize = PBufferByteSize(realWidth, realHeight, colourBits, depthBits, stencilBits);
    gTextureList.Add(this);
    return true;
}

void TPBuffer::Release()
{
    if (mContext != nullptr) {
        wglDeleteContext(mContext);
        mContext = nullptr;
    }
    if (mPBuffer != nullptr) {
        if (mPBufferDC != nullptr && glext::wglReleasePbufferDCARB != nullptr)
            glext::wglReleasePbufferDCARB(mPBuffer, mPBufferDC);
        mPBufferDC = nullptr;
        if (glext::wglDestroyPbufferARB != nullptr)
            glext::wglDestroyPbufferARB(mPBuffer);
        mPBuffer = nullptr;
    }
    mLastUse = 0.0;
    mCreated = false;
    mCreationTried = false;
}

bool TPBuffer::BeginDrawing()
{
    mSavedDC = wglGetCurrentDC();
    mSavedContext = wglGetCurrentContext();
    BindName(mTextureName);
    if (!glext::wglReleaseTexImageARB(mPBuffer, kFrontLeft))
        return false;
    const bool switched = wglMakeCurrent(mPBufferDC, mContext);
    ForgetDrawerCaches();
    return switched;
}

bool TPBuffer::EndDrawing()
{
    if (!wglMakeCurrent(mSavedDC, mSavedContext))
        return false;
    ForgetDrawerCaches();
    BindName(mTextureName);
    return glext::wglBindTexImageARB(mPBuffer, kFrontLeft);
}

bool TPBuffer::MakeCurrent()
{
    if (wglGetCurrentDC() == mPBufferDC || wglGetCurrentContext() == mContext)
        return true;
    mSavedDC = wglGetCurrentDC();
    mSavedContext = wglGetCurrentContext();
    const bool switched = wglMakeCurrent(mPBufferDC, mContext);
    ForgetDrawerCaches();
    return switched;
}

bool TPBuffer::RestoreContext()
{
    const bool switched = wglMakeCurrent(mSavedDC, mSavedContext);
    ForgetDrawerCaches();
    return switched;
}
