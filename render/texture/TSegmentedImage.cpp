// A level of a tiled image: its record, its tile grid and the tiles' textures.
#include "render/texture/TSegmentedImage.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/text/DelimitedFields.h"
#include "render/texture/TTexture.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

constexpr int16_t kTileNames = 10165;
constexpr int16_t kDefaultTileEnding = 2;
constexpr int16_t kSecondTileEnding = 3;

TTexture sMissingTileMarker;

std::string Path(const FSSpec& spec) { return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]); }

// A finite number, or the default.
double NumberOr(const LString& field, double fallback)
{
    if (field.Length() == 0)
        return fallback;
    const double value = field.ToDouble();
    return std::isfinite(value) ? value : fallback;
}

bool IsPlainEnding(const LString& ending)
{
    const std::string text(ending.Chars(), ending.Length());
    return text.find_first_of("/\\:") == std::string::npos && text != "." && text != "..";
}

std::string BaseName(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

TTexture* const gMissingTile = &sMissingTileMarker;

TSegmentedImage::TSegmentedImage(const FSSpec& file, const LString& record, bool preload)
    : mFile(file)
{
    mExtension.AssignIndexedString(kTileNames, kDefaultTileEnding);
    if (record.Length() > 3) {
        int32_t position = 1;
        LStr255 field;
        ReadCommaField(record, position, field, true);
        mFirstValue = NumberOr(field, mFirstValue);
        ReadCommaField(record, position, field, true);
        mSizeThreshold = NumberOr(field, mSizeThreshold);
        ReadCommaField(record, position, field, true);
        if (field.Length() > 0)
            mMipmaps = field.ToInteger() != 0;
        ReadCommaField(record, position, field, true);
        const int64_t columns = field.Length() > 0 ? field.ToInteger() : 1;
        ReadCommaField(record, position, field, true);
        const int64_t rows = field.Length() > 0 ? field.ToInteger() : 1;
        ReadCommaField(record, position, field, true);
        if (field.Length() > 0)
            mExtension = field;
        // Bounded grids only: a 0 would divide by zero, a huge one size the slots.
        if (columns < 1 || rows < 1 || columns > kMaxSide || rows > kMaxSide ||
            columns * rows > kMaxTiles || !IsPlainEnding(mExtension)) {
            mUsable = false;
            return;
        }
        mColumns = int32_t(columns);
        mRows = int32_t(rows);
    }
    if (mColumns == 1 && mRows == 1) {
        const std::string path = Path(mFile);
        if (!std::filesystem::exists(path)) {
            for (int16_t ending : {kDefaultTileEnding, kSecondTileEnding}) {
                const LStr255 suffix(kTileNames, ending);
                const std::string candidate = path + std::string(suffix.Chars(), suffix.Length());
                NativePathNameToFSSpec(candidate.c_str(), &mFile, true);
                if (std::filesystem::exists(candidate))
                    break;
            }
        }
    }
    mTiles.assign(size_t(mColumns) * size_t(mRows), nullptr);
    if (preload)
        for (int32_t row = 1; row <= mRows; ++row)
            for (int32_t column = 1; column <= mColumns; ++column)
                GetTile(column, row);
}

TSegmentedImage::~TSegmentedImage()
{
    for (TTexture* tile : mTiles)
        if (tile != gMissingTile)
            delete tile;
}

OSErr TSegmentedImage::GetTileFileSpec(int32_t column, int32_t row, FSSpec& outSpec) const
{
    const std::string path = Path(mFile);
    std::string file = path;
    if (mColumns != 1 || mRows != 1)
        file = path + "/" + BaseName(path) + "_" + std::to_string(TileIndex(column, row)) +
               std::string(mExtension.Chars(), mExtension.Length());
    const OSErr result = NativePathNameToFSSpec(file.c_str(), &outSpec, true);
    if (result != noErr)
        return result;
    return std::filesystem::is_regular_file(file) ? noErr : fnfErr;
}

TTexture* TSegmentedImage::GetTile(int32_t column, int32_t row)
{
    if (!mUsable || column < 1 || row < 1 || column > mColumns || row > mRows)
        return nullptr;
    TTexture*& slot = mTiles[size_t(TileIndex(column, row) - 1)];
    if (slot == nullptr) {
        FSSpec file{};
        if (GetTileFileSpec(column, row, file) != noErr) {
            slot = gMissingTile;
        } else {
            slot = new TTexture;
            slot->LoadFile(file, 2, nullptr, 0, mMipmaps);
        }
    }
    if (slot == gMissingTile)
        return nullptr;
    slot->Reload(nullptr, true, 0);
    return slot->IsLoaded() ? slot : nullptr;
}

void TSegmentedImage::SetTileGrid(int32_t imageWidth, int32_t imageHeight)
{
    mTileWidth = imageWidth / mColumns;
    mTileHeight = imageHeight / mRows;
    mTexelWidth = mTileWidth != 0 ? 1.0 / mTileWidth : 0.0;
    mTexelHeight = mTileHeight != 0 ? 1.0 / mTileHeight : 0.0;
}

int TSegmentedImageComparator::Compare(const TSegmentedImage* a, const TSegmentedImage* b) const
{
    if (a == nullptr || b == nullptr)
        return 0;
    const double x = a->GetSizeThreshold(), y = b->GetSizeThreshold();
    return x < y ? -1 : x > y ? 1 : 0;
}
