// Tiled images: reading the index file and choosing a level.
#include "render/texture/TMipMappedTiledImage.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/gl/TOpenGLDrawer.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

namespace {

constexpr int16_t kTileNames = 10165;
constexpr int16_t kIndexEnding = 4;
SurfaceDetailLimitHook sDetailLimitHook = nullptr;

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }
std::string Path(const FSSpec& spec) { return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]); }

bool IsPlainItem(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

bool IsImageFile(const FSSpec& file)
{
    const std::string ext = std::filesystem::path(Path(file)).extension().string();
    std::string lower = ext;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == ".dds" || lower == ".jpg" || lower == ".jpeg" || lower == ".pct" || lower == ".pict")
        return true;
    GraphicsImportComponent importer = nullptr;
    if (GetGraphicsImporterForFile(&file, &importer) != noErr)
        return false;
    CloseComponent(importer);
    return true;
}

} // namespace

void SetSurfaceDetailLimitHook(SurfaceDetailLimitHook hook) { sDetailLimitHook = hook; }

TMipMappedTiledImage::TMipMappedTiledImage(const FSSpec& file, bool isFolder, bool preload,
                                           const LString* groupName)
{
    LStr255 base;
    GetFSSpecDisplayName(file, base, true);
    LStr255 indexName = base;
    mName = base;
    if (groupName != nullptr) {
        indexName = *groupName;
        mName = *groupName;
        mName.AppendBytes("/", 1);
        mName.AppendString(base);
    }
    if (isFolder) {
        const std::string folder = Path(file);
        const LStr255 ending(kTileNames, kIndexEnding);
        const std::string indexPath = folder + "/" + Text(indexName) + Text(ending);
        if (!std::filesystem::is_regular_file(indexPath))
            return;
        FSSpec indexSpec{};
        if (NativePathNameToFSSpec(indexPath.c_str(), &indexSpec, false) != noErr)
            return;
        std::unique_ptr<TValueList> list;
        try {
            list.reset(TValueList::NewFromFile(indexSpec, false));
        } catch (const std::exception&) {
            return; // a malformed index file: no levels
        }
        if (list == nullptr)
            return;
        for (int32_t i = 0;; ++i) {
            LStr255 key = indexName;
            LStr255 number;
            number.AssignInteger(i);
            key.AppendString(number);
            LStr255 record;
            if (!list->GetString(key, record) || record.Length() == 0)
                break;
            // The level's item is named like its key, inside the image folder.
            const std::string item = Text(key);
            if (!IsPlainItem(item))
                continue;
            FSSpec levelSpec{};
            NativePathNameToFSSpec((folder + "/" + item).c_str(), &levelSpec, true);
            auto level = std::make_unique<TSegmentedImage>(levelSpec, record, preload);
            if (level->IsUsable())
                mLevels.push_back(std::move(level));
        }
    } else if (IsImageFile(file)) {
        mLevels.push_back(std::make_unique<TSegmentedImage>(file, LStr255(), preload));
    }
    std::stable_sort(mLevels.begin(), mLevels.end(), [](const auto& a, const auto& b) {
        return TSegmentedImageComparator()(a.get(), b.get());
    });
}

TSegmentedImage* TMipMappedTiledImage::SelectSegment(float wantedSize, bool singleTileOnly) const
{
    if (mLevels.empty())
        return nullptr;
    if (!IsOpenGLReady())
        singleTileOnly = true;
    const int32_t count = int32_t(mLevels.size());
    int32_t position = count; // 1-based
    TSegmentedImage* choice = mLevels.back().get();
    for (int32_t i = 1; i <= count; ++i) {
        TSegmentedImage* level = mLevels[size_t(i - 1)].get();
        if (singleTileOnly) {
            if (level->GetTileCount() > 1 || level->GetSizeThreshold() > wantedSize) {
                if (level->GetTileCount() > 1) {
                    choice = i > 1 ? mLevels[size_t(i - 2)].get() : nullptr;
                    position = i - 1;
                } else {
                    choice = level;
                    position = i;
                }
                break;
            }
        } else if (level->GetSizeThreshold() > wantedSize) {
            choice = level;
            position = i;
            break;
        }
    }
    const int32_t limit = std::clamp(sDetailLimitHook != nullptr ? sDetailLimitHook() : 8, 1, count);
    if (std::clamp(position, 1, count) > limit)
        choice = mLevels[size_t(limit - 1)].get();
    return choice;
}

OSErr TMipMappedTiledImage::GetImageFileSpec(FSSpec& outSpec) const
{
    TSegmentedImage* level = SelectSegment(700.0f, true);
    if (level == nullptr)
        return fnfErr;
    return level->GetTileFileSpec(1, 1, outSpec);
}

int TMipMappedTiledImageComparator::Compare(const TMipMappedTiledImage* a,
                                            const TMipMappedTiledImage* b) const
{
    if (a == nullptr || b == nullptr)
        return 0;
    return CompareToKey(a, b->GetName());
}

int TMipMappedTiledImageComparator::CompareToKey(const TMipMappedTiledImage* a, const LString& name) const
{
    if (a == nullptr)
        return 0;
    const LString& own = a->GetName();
    const size_t n = std::min<size_t>(own.Length(), name.Length());
    const int bytes = std::memcmp(own.Chars(), name.Chars(), n);
    if (bytes != 0)
        return bytes < 0 ? -1 : 1;
    return own.Length() < name.Length() ? -1 : own.Length() > name.Length() ? 1 : 0;
}
