#pragma once
// A named image with levels of detail: one image file (one level), an image folder whose index
// file describes its levels (a value list: keys "<index name>0", "<index name>1", ...), or an
// image folder inside a group folder (named "<group>/<image>").

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "render/texture/TSegmentedImage.h"

#include <cstdint>
#include <memory>
#include <vector>

// The surface-detail limit of the planet options (levels beyond it are not chosen); 8 without a
// hook.
using SurfaceDetailLimitHook = int32_t (*)();
void SetSurfaceDetailLimitHook(SurfaceDetailLimitHook hook);

class TMipMappedTiledImage {
public:
    TMipMappedTiledImage(const FSSpec& file, bool isFolder, bool preload, const LString* groupName);
    TMipMappedTiledImage(const TMipMappedTiledImage&) = delete;
    TMipMappedTiledImage& operator=(const TMipMappedTiledImage&) = delete;

    bool IsValid() const { return !mLevels.empty(); }
    const LStr255& GetName() const { return mName; }
    int32_t GetLevelCount() const { return int32_t(mLevels.size()); }
    TSegmentedImage* GetLevel(int32_t index) const { return mLevels[size_t(index)].get(); }
    // The level for the wanted size: the first whose threshold is above it (the last when none);
    // single-tile only (forced without OpenGL) stops before the first tiled level. Capped at the
    // surface-detail limit.
    TSegmentedImage* SelectSegment(float wantedSize, bool singleTileOnly) const;
    // Tile (1, 1) of the single-tile level for size 700; -43 when there is none.
    OSErr GetImageFileSpec(FSSpec& outSpec) const;

private:
    LStr255 mName;
    std::vector<std::unique_ptr<TSegmentedImage>> mLevels;
};

// Images by name (byte-wise, the shorter first when one starts the other); null equals anything.
struct TMipMappedTiledImageComparator {
    int Compare(const TMipMappedTiledImage* a, const TMipMappedTiledImage* b) const;
    int CompareToKey(const TMipMappedTiledImage* a, const LString& name) const;
};
