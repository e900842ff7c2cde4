// The texture base: its starting state, the DDS test on a name and the DDS load.
#include "render/texture/TTextureBase.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/strings/LString.h"
#include "math/TTimer.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/DDSTexture.h"

#include <cstring>

TTextureBase::TTextureBase()
{
    std::memset(&mFile, 0, sizeof mFile);
}

bool TTextureBase::IsLoaded() const
{
    return mTextureName != 0;
}

bool TTextureBase::IsDDSFile(const FSSpec& file)
{
    LStr255 name;
    GetFSSpecName(file, name);
    if (name.Length() < 3)
        return false;
    return LString::CompareBytesIgnoringCase(name.Chars() + name.Length() - 3, "dds", 3, 3) == 0;
}

bool TTextureBase::LoadDDSFile(const FSSpec& file)
{
    // The upload goes through the core-named entry point, so that is the one to test.
    if (!gCompressedTexturesAvailable || glext::glCompressedTexImage2D == nullptr)
        return false;
    mLastUse = NowSeconds();
    if (TTextureBase::IsLoaded())
        return true;
    mFile = file;
    int16_t size[2] = {0, 0};
    int32_t compressedBytes = 0;
    mState = LoadDDSTexture(file, mTextureName, size, true, compressedBytes);
    if (mState == noErr) {
        mByteSize = double(compressedBytes);
        mBounds = TRect16{0, 0, size[0], size[1]};
    }
    return mState == noErr;
}
