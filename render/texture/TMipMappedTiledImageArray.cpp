// The library of tiled images of a folder.
#include "render/texture/TMipMappedTiledImageArray.h"

#include "foundation/files/SafeReplace.h"
#include "foundation/images/ImageExport.h"
#include "foundation/images/PictureFiles.h"
#include "platform/quicktime/draw/QDImport.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr int16_t kTileNames = 10165;
constexpr int16_t kIndexEnding = 4;
constexpr int16_t kGroupMarker = 5;
constexpr uint32_t kClipboardPictureQuality = 768;
constexpr OSErr kNoClipboardImage = -102; // the clipboard holds nothing of the type asked for
TMipMappedTiledImageArray* sLibrary = nullptr;

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }
std::string Path(const FSSpec& spec) { return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]); }

std::string StemOf(const std::string& path)
{
    std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

// Entries of a folder in name order, hidden ones (".") left out.
std::vector<std::filesystem::directory_entry> Entries(const std::string& folder)
{
    std::vector<std::filesystem::directory_entry> entries;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().filename().string().rfind('.', 0) != 0)
            entries.push_back(entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.path().filename() < b.path().filename(); });
    return entries;
}

FSSpec SpecOf(const std::string& path)
{
    FSSpec spec{};
    NativePathNameToFSSpec(path.c_str(), &spec, true);
    return spec;
}

} // namespace

void TMipMappedTiledImageArray::SetFolder(int16_t volume, int32_t folderId, const LString& folderPath)
{
    mVolume = volume;
    mFolderId = folderId;
    mFolderPath = folderPath;
    mHasFolder = true;
}

void TMipMappedTiledImageArray::GetFolder(int16_t& outVolume, int32_t& outFolderId,
                                          LString& outFolderPath) const
{
    outVolume = mVolume;
    outFolderId = mFolderId;
    outFolderPath = mFolderPath;
}

void TMipMappedTiledImageArray::Sort()
{
    std::stable_sort(mImages.begin(), mImages.end(), [](const auto& a, const auto& b) {
        return TMipMappedTiledImageComparator().Compare(a.get(), b.get()) < 0;
    });
}

void TMipMappedTiledImageArray::Insert(std::unique_ptr<TMipMappedTiledImage> image)
{
    const auto at = std::lower_bound(mImages.begin(), mImages.end(), image, [](const auto& a, const auto& b) {
        return TMipMappedTiledImageComparator().Compare(a.get(), b.get()) < 0;
    });
    mImages.insert(at, std::move(image));
}

void TMipMappedTiledImageArray::ScanFolder(int16_t volume, int32_t folderId, const LString& folderPath,
                                           bool preload, bool descend)
{
    if (!mHasFolder)
        SetFolder(volume, folderId, folderPath);
    for (const auto& entry : Entries(Text(folderPath))) {
        const FSSpec spec = SpecOf(entry.path().string());
        const bool isFolder = entry.is_directory();
        if (isFolder && descend && ScanGroupFolder(spec, preload))
            continue;
        auto image = std::make_unique<TMipMappedTiledImage>(spec, isFolder, preload, nullptr);
        if (image->IsValid())
            mImages.push_back(std::move(image));
    }
    Sort();
}

bool TMipMappedTiledImageArray::ScanGroupFolder(const FSSpec& folder, bool preload)
{
    const std::string path = Path(folder);
    const std::string group = StemOf(path);
    const LStr255 ending(kTileNames, kIndexEnding);
    if (std::filesystem::exists(path + "/" + group + Text(ending)))
        return false; // an image folder of its own
    const LStr255 marker(kTileNames, kGroupMarker);
    if (!std::filesystem::is_directory(path + "/" + Text(marker)))
        return true;
    LStr255 groupName;
    groupName.AssignBytes(group.data(), uint8_t(std::min<size_t>(group.size(), 255)));
    for (const auto& entry : Entries(path)) {
        if (!entry.is_directory())
            continue;
        auto image = std::make_unique<TMipMappedTiledImage>(SpecOf(entry.path().string()), true,
                                                            preload, &groupName);
        if (image->IsValid())
            mImages.push_back(std::move(image));
    }
    return true;
}

TMipMappedTiledImage* TMipMappedTiledImageArray::FindImage(const LString& name) const
{
    const auto at = std::lower_bound(mImages.begin(), mImages.end(), name, [](const auto& image, const LString& key) {
        return TMipMappedTiledImageComparator().CompareToKey(image.get(), key) < 0;
    });
    if (at != mImages.end() && TMipMappedTiledImageComparator().CompareToKey(at->get(), name) == 0)
        return at->get();
    return nullptr;
}

OSErr TMipMappedTiledImageArray::MakeImageFilePath(const LString& name, std::string& outPath) const
{
    const std::string fileName = Text(name);
    if (!mHasFolder || fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of("/\\:") != std::string::npos)
        return paramErr;
    outPath = Text(mFolderPath) + "/" + fileName;
    return noErr;
}

void TMipMappedTiledImageArray::AddWrittenImage(const FSSpec& file)
{
    const std::string written = Path(file);
    auto image = std::make_unique<TMipMappedTiledImage>(file, false, false, nullptr);
    // The old image of that name leaves the array; its file goes only when it is another file.
    const auto at = std::find_if(mImages.begin(), mImages.end(), [&](const auto& held) {
        return TMipMappedTiledImageComparator().CompareToKey(held.get(), image->GetName()) == 0;
    });
    if (at != mImages.end() && (*at)->GetLevelCount() == 1) {
        FSSpec oldFile{};
        if ((*at)->GetImageFileSpec(oldFile) == noErr && Path(oldFile) != written) {
            std::error_code error;
            std::filesystem::remove(Path(oldFile), error);
        }
        mImages.erase(at);
    }
    Insert(std::move(image));
}

OSErr TMipMappedTiledImageArray::AddImageFromFile(const FSSpec& source, const LString& name)
{
    std::string target;
    OSErr result = MakeImageFilePath(name, target);
    if (result != noErr)
        return result;
    FSSpec targetSpec{};
    result = NativePathNameToFSSpec(target.c_str(), &targetSpec, true);
    if (result != noErr)
        return result;
    // The new file first: a failed copy loses nothing.
    result = CopyFileReplacing(source, targetSpec);
    if (result != noErr)
        return result;
    AddWrittenImage(targetSpec);
    return noErr;
}

OSErr TMipMappedTiledImageArray::AddImageFromClipboard(const LString& name)
{
    std::string target;
    OSErr result = MakeImageFilePath(name, target);
    if (result != noErr)
        return result;
    FSSpec targetSpec{};
    result = NativePathNameToFSSpec(target.c_str(), &targetSpec, true);
    if (result != noErr)
        return result;
    PicHandle picture = GetClipboardPicture();
    if (picture == nullptr)
        return kNoClipboardImage; // nothing written, nothing removed
    // The picture file replaces the old one only once it is whole; a failed write has alerted.
    if (!ExportImageFile(&targetSpec, &picture, kClipboardPictureQuality, kQTFileTypePicture))
        return ioErr;
    AddWrittenImage(targetSpec);
    return noErr;
}

void TMipMappedTiledImageArray::RemoveImage(const LString& name)
{
    const auto at = std::find_if(mImages.begin(), mImages.end(), [&](const auto& held) {
        return TMipMappedTiledImageComparator().CompareToKey(held.get(), name) == 0;
    });
    if (at == mImages.end() || (*at)->GetLevelCount() != 1)
        return;
    FSSpec file{};
    if ((*at)->GetImageFileSpec(file) == noErr) {
        std::error_code error;
        std::filesystem::remove(Path(file), error);
    }
    // The image's levels and their tiles go with it.
    mImages.erase(at);
}

void SetSurfaceMapLibrary(TMipMappedTiledImageArray* library) { sLibrary = library; }

TTexture* FindMipMappedTexture(const LString& name, double wantedSize)
{
    if (sLibrary == nullptr)
        return nullptr;
    TMipMappedTiledImage* image = sLibrary->FindImage(name);
    if (image == nullptr)
        return nullptr;
    TSegmentedImage* level = image->SelectSegment(float(wantedSize), true);
    return level != nullptr ? level->GetTile(1, 1) : nullptr;
}
