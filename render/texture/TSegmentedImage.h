#pragma once
// One level of detail of a tiled image: a grid of tile files (or one image file), loaded as
// textures when a tile is first asked for. A missing tile file is remembered (gMissingTile) and
// not looked up again.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <vector>

class TTexture;

// The marker of a tile slot whose file is missing; never a usable texture and never deleted.
extern TTexture* const gMissingTile;

class TSegmentedImage {
public:
    static constexpr int32_t kMaxSide = 1024;
    static constexpr int32_t kMaxTiles = 65536;

    // `record`: "first value, threshold, mipmaps, columns, rows, extension", each field optional
    // (3 characters or fewer: all defaults). A record whose grid lies outside 1..1024 a side or
    // 65536 tiles, or whose extension is not a plain name ending, is unusable (IsUsable false).
    TSegmentedImage(const FSSpec& file, const LString& record, bool preload);
    ~TSegmentedImage();
    TSegmentedImage(const TSegmentedImage&) = delete;
    TSegmentedImage& operator=(const TSegmentedImage&) = delete;

    bool IsUsable() const { return mUsable; }
    // The tile's texture while it holds its image; null outside the grid, for a missing file or
    // an image that does not load.
    TTexture* GetTile(int32_t column, int32_t row);
    int32_t TileIndex(int32_t column, int32_t row) const { return (row - 1) * mColumns + column; }
    OSErr GetTileFileSpec(int32_t column, int32_t row, FSSpec& outSpec) const;
    void SetTileGrid(int32_t imageWidth, int32_t imageHeight);

    int32_t GetColumns() const { return mColumns; }
    int32_t GetRows() const { return mRows; }
    int32_t GetTileCount() const { return mColumns * mRows; }
    double GetFirstValue() const { return mFirstValue; }
    double GetSizeThreshold() const { return mSizeThreshold; }
    bool GetMipmaps() const { return mMipmaps; }
    const FSSpec& GetFileSpec() const { return mFile; }
    const LStr255& GetExtension() const { return mExtension; }
    int32_t GetTileWidth() const { return mTileWidth; }
    int32_t GetTileHeight() const { return mTileHeight; }

private:
    std::vector<TTexture*> mTiles;
    int32_t mColumns = 1;
    int32_t mRows = 1;
    double mFirstValue = 0.0;
    double mSizeThreshold = 0.0;
    bool mMipmaps = true;
    FSSpec mFile{};
    LStr255 mExtension;
    int32_t mTileWidth = 0;
    int32_t mTileHeight = 0;
    double mTexelWidth = 0.0;
    double mTexelHeight = 0.0;
    bool mUsable = true;
};

// Levels by size threshold, smaller first (null equals anything).
struct TSegmentedImageComparator {
    int Compare(const TSegmentedImage* a, const TSegmentedImage* b) const;
    bool operator()(const TSegmentedImage* a, const TSegmentedImage* b) const { return Compare(a, b) < 0; }
};
