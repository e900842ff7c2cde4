#pragma once
// The library of tiled images found in one folder, sorted by name; images can be added from a
// file (copied into the folder) and single-level images removed.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "render/texture/TMipMappedTiledImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTexture;

class TMipMappedTiledImageArray {
public:
    TMipMappedTiledImageArray() = default;
    TMipMappedTiledImageArray(const TMipMappedTiledImageArray&) = delete;
    TMipMappedTiledImageArray& operator=(const TMipMappedTiledImageArray&) = delete;

    void SetFolder(int16_t volume, int32_t folderId, const LString& folderPath);
    void GetFolder(int16_t& outVolume, int32_t& outFolderId, LString& outFolderPath) const;
    // Adds every valid image of the folder (a native path); group folders are descended into
    // when asked. The first folder scanned becomes the home folder.
    void ScanFolder(int16_t volume, int32_t folderId, const LString& folderPath, bool preload,
                    bool descend);
    TMipMappedTiledImage* FindImage(const LString& name) const;
    // Copies the file into the home folder under the name and adds it. The old image of that
    // name, and its file when the new one is named otherwise, go only once the copy succeeded.
    OSErr AddImageFromFile(const FSSpec& source, const LString& name);
    // Writes the clipboard's image into the home folder as a picture file of that name and adds
    // it, replacing an image of that name as AddImageFromFile does. A bad name gives -50 and a
    // clipboard without an image -102; neither writes or removes anything.
    OSErr AddImageFromClipboard(const LString& name);
    // Only an image of exactly one level: out of the array, its file deleted, its levels and
    // tiles released.
    void RemoveImage(const LString& name);
    int32_t GetCount() const { return int32_t(mImages.size()); }
    TMipMappedTiledImage* GetAt(int32_t index) const { return mImages[size_t(index)].get(); }

private:
    // The path of the file of that name in the home folder; -50 without a home folder or for a
    // name that is empty, "." or "..", or holds a separator.
    OSErr MakeImageFilePath(const LString& name, std::string& outPath) const;
    // Adds the image of a file just written into the home folder in place of one of its name.
    void AddWrittenImage(const FSSpec& file);
    bool ScanGroupFolder(const FSSpec& folder, bool preload);
    void Insert(std::unique_ptr<TMipMappedTiledImage> image);
    void Sort();

    std::vector<std::unique_ptr<TMipMappedTiledImage>> mImages;
    int16_t mVolume = 0;
    int32_t mFolderId = 0;
    LStr255 mFolderPath;
    bool mHasFolder = false;
};

// The texture of tile (1, 1) of the single-tile level chosen for the size, in the program's
// library of surface maps (installed by the body catalogue); null for an unknown name.
TTexture* FindMipMappedTexture(const LString& name, double wantedSize);
void SetSurfaceMapLibrary(TMipMappedTiledImageArray* library);
