// The body texture set, filled from the data folder at set-up.

#include "bodies/catalogue/BodyImageSets.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "bodies/planets/TStaticPlanet.h"
#include "render/texture/TMipMappedTiledImageArray.h"

#include <memory>

namespace {

constexpr int16_t kFileNamesList = 10042;
constexpr int16_t kBodyImageFolder = 5;
constexpr int16_t kCraftMapItem = 8;
constexpr int16_t kGenericMapItem = 22;
constexpr int32_t kArtificialSatelliteKind = 4;
constexpr int32_t kOtherObjectKind = 8;

std::unique_ptr<TMipMappedTiledImageArray>& BodyTextures()
{
    static std::unique_ptr<TMipMappedTiledImageArray> sSet;
    return sSet;
}

bool sLoaded = false;

} // namespace

TMipMappedTiledImageArray& GetBodyTextureSet()
{
    auto& set = BodyTextures();
    if (set == nullptr)
        set = std::make_unique<TMipMappedTiledImageArray>();
    return *set;
}

void LoadBodyImageSetsFrom(const LString& folderPath)
{
    if (sLoaded)
        return;
    sLoaded = true;
    TMipMappedTiledImageArray& set = GetBodyTextureSet();
    set.ScanFolder(0, 0, folderPath, false, true);
    SetSurfaceMapLibrary(&set);
}

void LoadBodyImageSets()
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (!LocateSubfolderRes(kDataFolder, kFileNamesList, kBodyImageFolder, true, volume, folderId, path)) {
        SetSurfaceMapLibrary(&GetBodyTextureSet()); // found nowhere: an empty set
        return;
    }
    LoadBodyImageSetsFrom(path);
}

void ReleaseBodyImageSets()
{
    SetSurfaceMapLibrary(nullptr);
    BodyTextures().reset();
    sLoaded = false;
}

TMipMappedTiledImage* TStaticPlanet::GetMapImage() const
{
    const TMipMappedTiledImageArray& set = GetBodyTextureSet();
    LStr255 name;
    GetName(name);
    if (name.Length() != 0)
        if (TMipMappedTiledImage* image = set.FindImage(name))
            return image;
    const int32_t kind = GetKind();
    const bool craft = kind == kArtificialSatelliteKind || kind == kOtherObjectKind;
    const LStr255 generic(kFileNamesList, craft ? kCraftMapItem : kGenericMapItem);
    return generic.Length() != 0 ? set.FindImage(generic) : nullptr;
}
