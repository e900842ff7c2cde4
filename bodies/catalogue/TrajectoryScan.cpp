// The trajectory folder of the data folder: one trajectory body for every trajectory file whose
// body the tree does not hold yet, linked under the root in the body order.

#include "bodies/catalogue/TPlanetDI.h"

#include "bodies/catalogue/TPlanetComparator.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kSettingKeysList = 10122;
constexpr int16_t kTrajectoryFolderItem = 47;

// The name ends in "xyz" in any case, with or without a dot before it.
bool IsTrajectoryFileName(const LString& name)
{
    if (name.Length() < 3)
        return false;
    const char* end = name.Chars() + name.Length();
    return (end[-3] | 0x20) == 'x' && (end[-2] | 0x20) == 'y' && (end[-1] | 0x20) == 'z';
}

} // namespace

void TPlanetDI::ScanTrajectoryFiles(TStaticPlanet* root)
{
    if (root == nullptr)
        return;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 folderPath;
    if (!LocateSubfolder(kDataFolder, LStr255(kSettingKeysList, kTrajectoryFolderItem), false,
                         volume, folderId, folderPath))
        return;
    ScanTrajectoryFolder(root, folderPath);
}

void TPlanetDI::ScanTrajectoryFolder(TStaticPlanet* root, const LString& folderPath)
{
    if (root == nullptr)
        return;
    const int16_t volume = 0;
    const int32_t folderId = 0;

    std::vector<std::unique_ptr<TStaticPlanet>> made;
    TFileFinder finder;
    int16_t index = 1;
    for (;;) {
        bool advanced = false;
        try {
            FSSpec spec{};
            bool isFolder = false;
            if (!finder.FindNextFile(index, volume, folderId, folderPath, spec, false, isFolder))
                break;
            ++index;
            advanced = true;
            LStr255 name;
            GetFSSpecName(spec, name);
            if (!IsTrajectoryFileName(name))
                continue;
            std::vector<char> path(PATH_MAX);
            if (FSSpecToPath(spec, path.data(), int32_t(path.size())) != 0)
                continue;
            LStr255 displayName;
            GetFSSpecDisplayName(spec, displayName, true);
            if (root->FindByNameAndKind(displayName, kBodySpacecraft) != nullptr)
                continue;
            made.push_back(std::make_unique<TStaticXYZPlanet>(path.data(), displayName,
                                                              mImportSettings.spacecraftColours,
                                                              mImportSettings.spacecraftMagnitude));
        } catch (const LException& error) {
            Report(std::string("A trajectory file was passed over: ") + error.GetErrorMessage());
            if (!advanced)
                ++index;
        } catch (const std::exception& error) {
            Report(std::string("A trajectory file was passed over: ") + error.what());
            if (!advanced)
                ++index;
        }
    }
    std::sort(made.begin(), made.end(), [](const auto& a, const auto& b) {
        return TPlanetComparator::CompareBodies(a.get(), b.get()) < 0;
    });
    for (std::unique_ptr<TStaticPlanet>& body : made)
        body.release()->SetParent(root);
}
