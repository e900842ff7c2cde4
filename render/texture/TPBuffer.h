#pragma once
// An off-screen OpenGL drawing surface whose colour buffer serves as a texture: a WGL pixel
// buffer with its own rendering context (sharing the window's texture names), bound through
// render-to-texture. It lives in the texture list and a purge releases it.

#include "platform/win32/WinGL.h"
#include "render/texture/TTextureBase.h"

#include <cstdint>

// The largest side a pixel buffer may have.
constexpr int32_t kMaxPBufferSide = 8192;

// All twelve pixel-buffer entry points are loaded; decided at the first call.
bool IsPBufferRenderTextureSupported();
// Tests only: decide again at the next call.
void ForgetPBufferSupport();
// The smallest power of two not below the value (1 for values up to 1), in 32 bits.
uint32_t RoundUpToPowerOfTwo(uint32_t value);
// Bytes a buffer of that size and those bits occupies, in 64 bits.
double PBufferByteSize(int32_t width, int32_t height, int32_t colourBits, int32_t depthBits,
                       int32_t stencilBits);

class TPBuffer : public TTextureBase {
public:
    TPBuffer();
    ~TPBuffer() override;

    void OnPurge() override {}
    void Purge() override { Release(); }

    // Creates the buffer (sides rounded up to powers of two, at most 8192) with the window's
    // context current; true when created. A no-op while a creation was tried.
    bool Create(int32_t width, int32_t height, int32_t colourBits, int32_t depthBits,
                int32_t stencilBits, int32_t extraPairCount, const int* extraAttributes,
                const int* pbufferAttributes);
    // Frees the pixel buffer and its context; the buffer may be created again.
    void Release();
    // Drawing for use as a texture: Begin makes the buffer current, End returns and binds it.
    bool BeginDrawing();
    bool EndDrawing();
    // Work in the buffer's context without the texture binding.
    bool MakeCurrent();
    bool RestoreContext();

    int32_t mColourBits = 0;
    int32_t mDepthBits = 0;
    int32_t mStencilBits = 0;
    bool mCreated = false;
    bool mCreationTried = false;
    HPBUFFERARB mPBuffer = nullptr;
    HGLRC mContext = nullptr;
    HDC mPBufferDC = nullptr;
    HDC mSavedDC = nullptr;
    HGLRC mSavedContext = nullptr;
};
