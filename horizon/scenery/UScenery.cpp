// The scenery finder's folder scans, the look-up by name and the scenery folder's file names.
#include "horizon/scenery/UScenery.h"

#include "foundation/files/FileTypes.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "horizon/scenery/TScenery3File.h"
#include "platform/powerplant/LException.h"

#include <cstring>
#include <string>

namespace {

constexpr int16_t kNames = 10068;
constexpr int16_t kSceneryFolderName = 2;
constexpr int16_t kDefaultSceneryName = 3;
constexpr uint8_t kDataFolderKind = 1;
constexpr OSType kTextType = FourCC("TEXT");
constexpr OSType kSceneType = FourCC("xSCN");

UScenery* sProgramFinder = nullptr;

bool SameBytes(const LString& a, const LString& b)
{
    return LString::CompareBytes(a.Chars(), b.Chars(), a.Length(), b.Length()) == 0;
}

bool LocateSceneryFolder(bool create, int16_t& outVolume, int32_t& outFolder, std::string& outPath)
{
    LStr255 path;
    if (!LocateSubfolderRes(kDataFolderKind, kNames, kSceneryFolderName, create, outVolume, outFolder, path))
        return false;
    outPath = path.ToStdString();
    if (outPath.empty() || outPath.back() != '/')
        outPath += '/';
    return true;
}

// Every accepted entry of the scenery folder, in the finder's order.
template <typename Visit> void VisitFolder(int16_t volume, int32_t folder, const std::string& path, Visit visit)
{
    TFileFinder finder;
    const LStr255 folderPath(path.c_str());
    int16_t index = 1;
    FSSpec spec;
    bool isFolder = false;
    while (finder.FindNextFile(index, volume, folder, folderPath, spec, false, isFolder)) {
        ++index;
        if (isFolder)
            continue;
        bool usable = true;
        const OSType type = GetFileTypeByExtension(spec, usable);
        // A failure of one entry skips that entry only.
        try {
            visit(spec, usable ? type : OSType(0));
        } catch (const LException&) {
        }
    }
}

} // namespace

UScenery* UScenery::GetProgramFinder()
{
    return sProgramFinder;
}

void UScenery::SetProgramFinder(UScenery* finder)
{
    sProgramFinder = finder;
}

void AddFileToListAndMenu(std::unique_ptr<LFile> file, std::vector<std::unique_ptr<LFile>>& list, MenuHandle menu)
{
    LStr255 name;
    file->GetDisplayName(name, true);
    list.push_back(std::move(file));
    if (menu == nullptr || SameBytes(name, LStr255(kNames, kDefaultSceneryName)))
        return;
    AppendMenuItemText(menu, LStr255("Temp").ConstTextPtr());
    SetMenuItemText(menu, CountMenuItems(menu), name.ConstTextPtr());
}

UScenery::UScenery()
{
    mSceneryMenu = GetMenu(kSceneryMenuID);
    int16_t volume = 0;
    int32_t folder = 0;
    std::string path;
    if (!LocateSceneryFolder(false, volume, folder, path))
        return;
    VisitFolder(volume, folder, path, [this](const FSSpec& spec, OSType type) {
        if (type != kTextType)
            return;
        auto file = std::make_unique<TScenery3File>(spec);
        if (file->IsValid())
            AddFileToListAndMenu(std::move(file), mSceneryFiles, mSceneryMenu);
    });
    if (CountMenuItems(mSceneryMenu) > 1)
        DeleteMenuItem(mSceneryMenu, 1);
    ScanOtherFiles();
}

UScenery::~UScenery()
{
    while (!mSceneryFiles.empty())
        mSceneryFiles.pop_back();
    while (!mOtherFiles.empty())
        mOtherFiles.pop_back();
    DisposeMenu(mSceneryMenu);
    DisposeMenu(mOtherMenu);
    if (sProgramFinder == this)
        sProgramFinder = nullptr;
}

void UScenery::ScanOtherFiles()
{
    if (mOtherMenu == nullptr)
        mOtherMenu = GetMenu(kOtherFilesMenuID);
    while (CountMenuItems(mOtherMenu) > 0)
        DeleteMenuItem(mOtherMenu, CountMenuItems(mOtherMenu));
    int16_t volume = 0;
    int32_t folder = 0;
    std::string path;
    if (!LocateSceneryFolder(false, volume, folder, path))
        return;
    VisitFolder(volume, folder, path, [this](const FSSpec& spec, OSType type) {
        if (type == kTextType || type == kSceneType)
            return;
        AddFileToListAndMenu(std::make_unique<LFile>(spec), mOtherFiles, mOtherMenu);
    });
}

LFile* UScenery::FindFileByName(const LString& name, const std::vector<std::unique_ptr<LFile>>* list)
{
    if (list == nullptr)
        list = sProgramFinder != nullptr ? &sProgramFinder->mSceneryFiles : nullptr;
    if (list == nullptr)
        return nullptr;
    for (const auto& file : *list) {
        LStr255 display;
        file->GetDisplayName(display, true);
        if (SameBytes(display, name))
            return file.get();
    }
    return nullptr;
}

TLocationScenery* UScenery::FindFileByName(const LString& name)
{
    return dynamic_cast<TScenery3File*>(FindFileByName(name, &mSceneryFiles));
}

OSErr MakeSceneryFileSpec(const LString& name, FSSpec& outSpec)
{
    // A picture name is a file name of the folder and nothing else.
    const std::string text = name.ToStdString();
    if (text.empty() || text.find('/') != std::string::npos || text.find('\\') != std::string::npos ||
        text.find('\0') != std::string::npos || text.find("..") != std::string::npos)
        return fnfErr;
    int16_t volume = 0;
    int32_t folder = 0;
    std::string path;
    if (!LocateSceneryFolder(true, volume, folder, path))
        return fnfErr;
    const std::string full = path + text;
    if (full.size() > 255)
        return fnfErr;
    return FSMakeFSSpecFromCString(volume, folder, full.c_str(), &outSpec);
}
