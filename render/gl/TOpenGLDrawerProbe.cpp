// The capability probe: texture budget side, video memory, extension flags, entry points and the
// driver's line widths.
#include "render/gl/TOpenGLDrawer.h"

#include "platform/powerplant/LException.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/gl/TOpenGLPane.h"
#include "render/gl/TextureMemoryBudget.h"

#include <GL/glu.h>

#include <cstring>

namespace {

bool Has(const char* extensions, const char* name)
{
    return extensions != nullptr && std::strstr(extensions, name) != nullptr;
}

// The ARB compressed-texture functions under their core names, for GL 1.2 drivers with S3TC.
void CopyCompressedEntryPoints()
{
    glext::glCompressedTexImage3D = glext::glCompressedTexImage3DARB;
    glext::glCompressedTexImage2D = glext::glCompressedTexImage2DARB;
    glext::glCompressedTexImage1D = glext::glCompressedTexImage1DARB;
    glext::glCompressedTexSubImage3D = glext::glCompressedTexSubImage3DARB;
    glext::glCompressedTexSubImage2D = glext::glCompressedTexSubImage2DARB;
    glext::glCompressedTexSubImage1D = glext::glCompressedTexSubImage1DARB;
    glext::glGetCompressedTexImage = glext::glGetCompressedTexImageARB;
}

bool HaveCompressedEntryPoints()
{
    return glext::glCompressedTexImage3D != nullptr && glext::glCompressedTexImage2D != nullptr &&
           glext::glCompressedTexImage1D != nullptr && glext::glCompressedTexSubImage3D != nullptr &&
           glext::glCompressedTexSubImage2D != nullptr && glext::glCompressedTexSubImage1D != nullptr &&
           glext::glGetCompressedTexImage != nullptr;
}

} // namespace

void TOpenGLDrawer::MeasureTextureBudgetAndVideoMemory()
{
    TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    gTextureBudgetSide = 512;
    if (host.IsDomeEdition())
        gTextureBudgetSide *= 4;

    DWORD totalBytes = 0;
    DWORD freeBytes = 0;
    const bool measured = GetLocalVideoMemory(&totalBytes, &freeBytes) && totalBytes != 0;
    int32_t bitsPerPixel = 32;
    if (mPane != nullptr && mPane->GetHWND() != nullptr)
        bitsPerPixel = GetDeviceCaps(GetDC(mPane->GetHWND()), BITSPIXEL);
    GLint maxTextureSize = 0;
    if (!measured) {
        ApplyDrawModePreset(1);
        BeginSceneDrawing(nullptr);
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    }
    SetTextureMemoryBudget(VideoMemoryFromMeasurement(
        measured, totalBytes, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
        bitsPerPixel, maxTextureSize));
}

void TOpenGLDrawer::ProbeExtensions()
{
    TOpenGLDrawerHost& host = GetOpenGLDrawerHost();
    mGenerateMipmap = 0;
    mClampMode = GL_CLAMP;
    mHasBlendColour = false;

    const char* ext = glext::ReadGLString(GL_EXTENSIONS);
    if (ext != nullptr) {
        const char* gluExt = glext::ReadGLUString(GLU_EXTENSIONS);
        if (Has(ext, "GL_ARB_imaging") || Has(ext, "GL_EXT_blend_color") ||
            Has(gluExt, "GL_EXT_blendcolor"))
            mHasBlendColour = true;
        if (Has(ext, "GL_EXT_texture_rectangle") || Has(ext, "GL_NV_texture_rectangle"))
            mHasTextureRectangle = true;
        if (Has(ext, "GL_ARB_texture_mirrored_repeat") ||
            Has(ext, "GL_IBM_texture_mirrored_repeat"))
            mHasMirroredRepeat = true;
        if (Has(ext, "GL_EXT_separate_specular_color"))
            mHasSeparateSpecular = true;

        const char* vendor = glext::ReadGLString(GL_VENDOR);
        if (host.HasAdvancedFeatures() && Has(ext, "GL_SGIS_generate_mipmap") &&
            vendor != nullptr && !Has(vendor, "ATI Technologies")) {
            mGenerateMipmap = GL_GENERATE_MIPMAP_SGIS;
            glHint(GL_GENERATE_MIPMAP_HINT_SGIS, GL_NICEST);
        }
        if (Has(ext, "GL_EXT_texture_edge_clamp") || Has(ext, "GL_ARB_texture_border_clamp") ||
            Has(ext, "GL_SGIS_texture_border_clamp"))
            mClampMode = GL_CLAMP_TO_EDGE;

        if (!glext::LoadGL13EntryPoints()) {
            if (!glext::LoadGL12EntryPoints())
                ThrowError(err_AssertFailed, "OpenGL 1.2 is not available");
            if (glext::IsExtensionInString(ext, "GL_EXT_texture_compression_s3tc") &&
                glext::LoadExtension("GL_ARB_texture_compression"))
                CopyCompressedEntryPoints();
        }
        if (HaveCompressedEntryPoints())
            gCompressedTexturesAvailable = true;
        glext::LoadWGLExtensionList();
        glext::LoadARBExtensionList();
        glext::LoadEXTExtensionList();
    }
    if (!host.IsNTPlatform())
        mHasTextureRectangle = false;
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    GLfloat range[2] = {0.1f, 10.0f};
    glGetFloatv(GL_LINE_WIDTH_RANGE, range);
    mMinLineWidth = range[0];
}
