// The illustration sets of the constellation data item: one set for each sub-folder of the
// illustrations folder, all placed by the one header file of the data folder.

#include "guides/constellations/TConstellationDI.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/constellations/ConstellationLog.h"
#include "platform/powerplant/LException.h"

#include <ctime>
#include <filesystem>
#include <memory>

namespace {

constexpr int16_t kConstellationFiles = 10046;
constexpr int16_t kImageListKeys = 10085;
constexpr int16_t kFileTypeWords = 10123;
constexpr int32_t kIllustrationOrder = 7650;

IllustrationSetMaker& Maker()
{
    static IllustrationSetMaker maker;
    return maker;
}

// The folder's name without an ending of a dot and at most four characters after its last blank.
std::string SetNameOfFolder(const std::string& folderName)
{
    const size_t dot = folderName.rfind('.');
    const size_t blank = folderName.rfind(' ');
    if (dot == std::string::npos || dot == 0 || (blank != std::string::npos && dot < blank) ||
        folderName.size() - dot - 1 > 4)
        return folderName;
    return folderName.substr(0, dot);
}

// Set names are plain sub-folder names: nothing that walks out of the folder.
bool IsPlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name != "." && name != "..";
}

std::string LastPathPart(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

void SetIllustrationSetMaker(IllustrationSetMaker maker)
{
    Maker() = std::move(maker);
}

const IllustrationSetMaker& GetIllustrationSetMaker()
{
    return Maker();
}

void TConstellationDI::LoadIllustrations()
{
    FSSpec spec{};
    std::unique_ptr<TValueList> header;
    std::string headerPath;
    if (FindStandardFile(kDataFolder, LStr255(""), LStr255(kConstellationFiles, int16_t(9)), spec,
                         false) == noErr) {
        headerPath = FSSpecPath(spec);
        try {
            header.reset(TValueList::NewFromFile(spec, false));
        } catch (const std::exception& e) {
            ConstellationLog("The illustration header " + headerPath + " is not read: " + e.what());
        }
    }
    // A missing or unreadable header gives the defaults and no pictures.
    if (header == nullptr)
        header = std::make_unique<TValueList>(true, 2);
    LStr255 marker;
    if (!header->GetStringRes(kImageListKeys, 1, marker) || marker.Length() == 0) {
        header->SetStringRes(kImageListKeys, 1, LStr255(kFileTypeWords, int16_t(1)), false);
        header->SetStringRes(kImageListKeys, 5, LStr255(kConstellationFiles, int16_t(10)), false);
        header->SetStringRes(kImageListKeys, 6, LStr255(""), false);
        header->SetLongRes(kImageListKeys, 2, int32_t(std::time(nullptr) & 0x7FFFFFFF), false);
        header->SetLongRes(kImageListKeys, 3, kIllustrationOrder, false);
    }
    MakeIllustrationSets(*header, headerPath);
    mCurrentIllustrationSet = mIllustrationSets.empty() ? nullptr : mIllustrationSets.front().get();
}

int32_t TConstellationDI::MakeIllustrationSets(const TValueList& header, const std::string& headerPath,
                                               const std::string& folderPath)
{
    const IllustrationSetMaker& maker = Maker();
    if (!maker)
        return 0; // no image layer: no sets
    std::string folder = folderPath;
    if (folder.empty()) {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 path;
        try {
            if (!LocateSubfolderRes(kDataFolder, kConstellationFiles, 2, false, volume, folderId, path))
                return 0;
        } catch (const std::exception&) {
            return 0;
        }
        folder = path.ToStdString();
    }
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec))
        return 0;
    if (folder.back() != '/')
        folder += '/';
    TFileFinder finder;
    const LStr255 folderText(folder.c_str());
    FSSpec entry{};
    bool isFolder = false;
    int32_t made = 0;
    for (int16_t index = 1; finder.FindNextFile(index, 0, 0, folderText, entry, true, isFolder);
         ++index) {
        if (!isFolder)
            continue;
        try {
            const std::string name = SetNameOfFolder(LastPathPart(FSSpecPath(entry)));
            if (!IsPlainName(name))
                continue;
            if (std::unique_ptr<IllustrationSet> set = maker(header, headerPath, name)) {
                mIllustrationSets.push_back(std::move(set));
                ++made;
            }
        } catch (const LException& e) {
            ConstellationLog(std::string("An illustration set is skipped: ") + e.what());
        }
    }
    if (made > 0)
        return made;
    if (std::unique_ptr<IllustrationSet> set = maker(header, headerPath, std::string())) {
        mIllustrationSets.push_back(std::move(set));
        return 1;
    }
    return 0;
}

std::vector<std::string> TConstellationDI::GetIllustrationSetNames() const
{
    std::vector<std::string> names;
    for (const auto& set : mIllustrationSets)
        names.push_back(set->GetName());
    return names;
}
