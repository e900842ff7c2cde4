// Location textures as the sky view's textures.
#include "skyview/scene/LocationTextures.h"

#include "astro/location/LocationServices.h"
#include "astro/location/TLocation.h"
#include "render/texture/TTexture.h"
#include "skyview/scene/SceneServices.h"

// The handle a location keeps: one sky-view texture.
class TTextureHandle
{
public:
    TTexture mTexture;
};

namespace {

constexpr uint8_t kFullSize = 2;

class TSkyViewLocationTextures : public TLocationTextures
{
public:
    TTextureHandle* LoadTexture(const FSSpec& spec) override
    {
        auto* handle = new TTextureHandle; // kept for the life of the program
        handle->mTexture.LoadFile(spec, kFullSize, nullptr, 0, true);
        return handle;
    }
    void ReloadTexture(TTextureHandle* texture) override
    {
        if (texture != nullptr && !texture->mTexture.IsLoaded())
            texture->mTexture.Reload(nullptr, true, 0);
    }
};

TSkyViewLocationTextures& Service()
{
    static TSkyViewLocationTextures sService;
    return sService;
}

} // namespace

TTexture* TextureOfLocationHandle(TTextureHandle* handle)
{
    return handle != nullptr ? &handle->mTexture : nullptr;
}

void InstallLocationTextures()
{
    location_services::SetTextures(&Service());
    GetSceneServices().feetTexture = [](TLocation& location) {
        return TextureOfLocationHandle(location.GetLocationTexture());
    };
}

void RemoveLocationTextures()
{
    if (location_services::GetTextures() == &Service())
        location_services::SetTextures(nullptr);
    GetSceneServices().feetTexture = nullptr;
}
