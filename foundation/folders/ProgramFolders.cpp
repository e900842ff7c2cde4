// The standard folders: start-up search, the user folder's first run, and file and sub-folder
// lookups with links and the read-only-install overlay.

#include "foundation/folders/ProgramFolders.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FolderCopy.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/files/Shortcuts.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProductServices.h"
#include "foundation/services/FrameworkServices.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinShell.h"

#include <string>

SFolderLocation WorkingFolder;

namespace {

constexpr int16_t kFolderNamesList = 5000;     // 1 the user folder, 5 the default file, 15 above it
constexpr int16_t kDataSubfoldersList = 5001;  // 7 the sub-folder holding the default file
constexpr int16_t kSecondDiscList = 5019;      // 1 the volume label, 2 the folder path
constexpr int16_t kFallbackNamesList = 10031;  // 19 the data folder's other name

struct SStandardFolders {
    FSSpec user {};
    FSSpec data {};
    FSSpec program {};
    FSSpec disc {};
    FSSpec secondDisc {};
    int16_t discStatus = fnfErr;
    int16_t secondDiscStatus = fnfErr;
};

SStandardFolders sFolders;
FSSpec sMadeFolderPath {};  // MakeFolderPath's result between calls

std::string Text(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

std::string WithSeparator(std::string path)
{
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    return path;
}

// The folder path of a folder held as a specification ("" when it is unset).
std::string FolderPathOf(const FSSpec& spec)
{
    std::string name = FSSpecPath(spec);
    return name.empty() ? name : WithSeparator(name);
}

void ReadFolder(const FSSpec& spec, int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    SetCurrentDirectoryA(ProgramFolderPath());
    outVolume = spec.volume;
    outFolderId = spec.parentFolderId;
    std::string path = FolderPathOf(spec);
    outPath.AssignBytes(path.data(), uint8_t(path.size() > 255 ? 255 : path.size()));
}

// The location of a standard folder (step 5 of the file search).
void StandardLocation(uint8_t folder, int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    switch (folder) {
    case kUserFolder: GetUserFolder(outVolume, outFolderId, outPath); break;
    case kDataFolder: GetDataFolder(outVolume, outFolderId, outPath); break;
    case kProgramFolder: GetProgramFolder(outVolume, outFolderId, outPath); break;
    case kWorkingFolder:
        outVolume = WorkingFolder.volume;
        outFolderId = WorkingFolder.folderId;
        outPath = WorkingFolder.path;
        break;
    case kDiscDataFolder: GetDiscDataFolder(outVolume, outFolderId, outPath); break;
    default: GetSecondDiscFolder(outVolume, outFolderId, outPath); break;
    }
}

FSSpec SpecOfLocation(int16_t volume, int32_t folderId, const LString& path)
{
    FSSpec spec {};
    spec.volume = volume;
    spec.parentFolderId = folderId;
    spec.name[0] = path.Length();
    for (uint8_t i = 1; i <= path.Length(); ++i)
        spec.name[i] = path[i];
    return spec;
}

bool IsStatusFolderAbsent(uint8_t folder)
{
    return (folder == kDiscDataFolder && sFolders.discStatus != 0) ||
           (folder == kSecondDiscFolder && sFolders.secondDiscStatus != 0);
}

// Where a path inside the program or data folder lives below the user folder ("" when the path
// lies elsewhere or there is no user folder).
std::string OverlayPathFor(const std::string& path)
{
    std::string user = FolderPathOf(sFolders.user);
    std::string program = FolderPathOf(sFolders.program);
    std::string data = FolderPathOf(sFolders.data);
    if (user.empty() || path.rfind(user, 0) == 0)
        return {};
    if (!program.empty() && path.rfind(program, 0) == 0 && user.rfind(program, 0) != 0)
        return user + path.substr(program.size());
    if (!data.empty() && path.rfind(data, 0) == 0) {
        std::string dataName = FSSpecPath(sFolders.data);
        dataName = dataName.substr(dataName.rfind(kPathSeparator) + 1);
        return user + dataName + kPathSeparator + path.substr(data.size());
    }
    return {};
}

std::string ParentOf(const std::string& path)
{
    std::string clean = path;
    while (clean.size() > 1 && clean.back() == kPathSeparator)
        clean.pop_back();
    std::size_t slash = clean.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string() : clean.substr(0, slash + 1);
}

// Step 1 and 2 of the file lookup: the item at text, or a ".lnk" link standing in for it.
OSErr LookUpItem(int16_t volume, int32_t folderId, const std::string& text, FSSpec& outSpec)
{
    OSErr result = FSMakeFSSpecFromCString(volume, folderId, text.c_str(), &outSpec);
    if (result != fnfErr)
        return result;
    FSSpec link {};
    OSErr linkResult = FSMakeFSSpecFromCString(volume, folderId, (text + ".lnk").c_str(), &link);
    if (linkResult != noErr)
        return linkResult == fnfErr ? fnfErr : result;
    outSpec = link;
    return noErr;
}

void ClearFolders()
{
    sFolders = SStandardFolders {};
    WorkingFolder = SFolderLocation {};
    ClearFSSpec(sMadeFolderPath);
}

void InitProgramFolder()
{
    ThrowIfError(PathToFSSpec(ProgramFolderPath(), sFolders.program, false));
}

bool FindFolderBesideProgram(const LString& name, FSSpec& outSpec)
{
    if (name.Length() == 0)
        return false;
    std::string program = ProgramFolderPath();
    SetCurrentDirectoryA(program.c_str());
    FSSpec spec {};
    if (FSMakeFSSpecFromCString(0, 0, (program + Text(name) + kPathSeparator).c_str(), &spec) == noErr) {
        FSItemInfo info {};
        if (FSpGetItemInfo(&spec, &info) == noErr && info.isFolder) {
            outSpec = spec;
            return true;
        }
    }
    char target[MAX_PATH];
    std::string link = program + Text(name) + ".lnk";
    if (ResolveShortcutPath(nullptr, link.c_str(), target) < 0 || std::string(target).size() <= 2)
        return false;
    std::string targetPath = WithSeparator(target);
    if (PathToFSSpecAllowMissing(targetPath.c_str(), spec) != noErr)
        return false;
    FSItemInfo info {};
    if (FSpGetItemInfo(&spec, &info) != noErr)
        return false;
    outSpec = spec;
    return true;
}

// Folder 4 or 5: the path below the root of the volume with that label.
void LocateDiscFolder(const LString& label, const std::string& below, FSSpec& outSpec, int16_t& outStatus)
{
    outStatus = fnfErr;
    ClearFSSpec(outSpec);
    LStr255 root;
    if (label.Length() == 0 || !FindVolumeRoot(label, root))
        return;
    std::string path = WithSeparator(Text(root)) + below;
    if (PathToFSSpecAllowMissing(path.c_str(), outSpec) != noErr)
        return;
    outStatus = GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES ? noErr : fnfErr;
}

void LocateDiscDataFolder()
{
    TProductServices& product = GetProductServices();
    LStr255 label, productName, dataName;
    product.GetDiscVolumeLabel(label);
    product.GetProductName(productName);
    product.GetDataFolderName(dataName);
    std::string below = "NC/" + Text(productName) + "/" + Text(dataName) + "/";
    LocateDiscFolder(label, below, sFolders.disc, sFolders.discStatus);
}

void LocateUserFolder()
{
    char local[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local) != S_OK)
        return;
    LStr255 above(kFolderNamesList, int16_t(15));
    LStr255 own(kFolderNamesList, int16_t(1));
    std::string path = WithSeparator(local);
    if (above.Length() > 0)
        path = WithSeparator(path + Text(above));
    path = WithSeparator(path + Text(own));
    bool isNew = SHCreateDirectoryExA(nullptr, path.c_str(), nullptr) == int(ERROR_SUCCESS);

    FSSpec older {};
    bool haveOlder = false;
    if (isNew) {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 olderPath;
        if (own.Length() > 0 && LocateSubfolder(kDataFolder, own, false, volume, folderId, olderPath))
            haveOlder = PathToFSSpec(Text(olderPath).c_str(), older, false) == noErr;
    }
    if (PathToFSSpecAllowMissing(path.c_str(), sFolders.user) != noErr)
        return;  // a user folder path too long for a specification: the folder stays unset
    if (isNew && haveOlder) {
        CopyFolderContents(older, sFolders.user, false, false);
    } else if (isNew) {
        LStr255 defaultsFolder(kDataSubfoldersList, int16_t(7));
        LStr255 defaultFile(kFolderNamesList, int16_t(5));
        FSSpec source {}, target {};
        if (defaultFile.Length() > 0 &&
            FindStandardFile(kDataFolder, defaultsFolder, defaultFile, source, false) == noErr) {
            FindProductFile(defaultFile, target, true);
            CopyFileReplacing(source, target);
        }
    }
}

// MakeFolderPath's walk; outComplete tells whether every folder of the path was reached.
FSSpec WalkFolderPath(const FSSpec& base, const std::string& relative, bool create, bool& outComplete)
{
    std::string path = relative;
    for (char& c : path)
        if (c == '\\' || c == ':')
            c = '/';
    FSSpec result = base;
    outComplete = true;
    std::size_t pos = 1;  // the first character is a separator and is never read
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string::npos)
            break;  // the last segment is the file
        std::string segment = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "CVS" || segment == "..") {
            outComplete = false;
            break;
        }
        std::string folderPath = WithSeparator(FSSpecPath(result)) + segment;
        bool made = create && (CreateDirectoryA(folderPath.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
        FSSpec level {};
        bool exists = PathToFSSpec(folderPath.c_str(), level, false) == noErr;
        if ((made || exists) && PathToFSSpecAllowMissing(folderPath.c_str(), level) == noErr && exists) {
            result = level;
        } else {
            outComplete = false;  // passed over: the walk goes on from the folder reached so far
        }
    }
    return result;
}

}  // namespace

void ResetProgramFoldersForTesting()
{
    ClearFolders();
}

bool LocateDataFolder()
{
    try {
        InitProgramFolder();
        LStr255 name;
        GetProductServices().GetDataFolderName(name);
        FSSpec data {};
        if (!FindFolderBesideProgram(name, data)) {
            name.AssignResource(kFallbackNamesList, 19);
            if (!FindFolderBesideProgram(name, data))
                ThrowError(err_AssertFailed, "no data folder beside the program");
        }
        sFolders.data = data;
        LocateDiscDataFolder();
        LocateSecondDiscFolder();
        LocateUserFolder();
        return true;
    } catch (...) {
        return false;
    }
}

void LocateSecondDiscFolder()
{
    LStr255 label(kSecondDiscList, int16_t(1));
    LStr255 folder(kSecondDiscList, int16_t(2));
    std::string below = folder.Length() > 0 ? WithSeparator(Text(folder)) : std::string();
    LocateDiscFolder(label, below, sFolders.secondDisc, sFolders.secondDiscStatus);
}

void GetUserFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    ReadFolder(sFolders.user, outVolume, outFolderId, outPath);
}

void GetDataFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    ReadFolder(sFolders.data, outVolume, outFolderId, outPath);
}

void GetProgramFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    ReadFolder(sFolders.program, outVolume, outFolderId, outPath);
}

int16_t GetDiscDataFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    ReadFolder(sFolders.disc, outVolume, outFolderId, outPath);
    return sFolders.discStatus;
}

int16_t GetSecondDiscFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    ReadFolder(sFolders.secondDisc, outVolume, outFolderId, outPath);
    return sFolders.secondDiscStatus;
}

OSErr ResolveShortcutAndKind(FSSpec& ioSpec, bool& outIsFolder)
{
    OSErr result = ResolveShortcutSpec(ioSpec) ? noErr : fnfErr;
    char path[MAX_PATH];
    DWORD attributes = FSSpecToPath(ioSpec, path, sizeof path) == noErr ? GetFileAttributesA(path)
                                                                        : INVALID_FILE_ATTRIBUTES;
    outIsFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return result;
}

OSErr LocateFileInFolder(const FSSpec& folder, const LString& name, FSSpec& outSpec)
{
    std::string folderPath = WithSeparator(FSSpecPath(folder));
    std::string text = folderPath + Text(name);
    std::string overlay = OverlayPathFor(text);
    bool isFolder = false;
    if (!overlay.empty()) {
        FSSpec found {};
        if (LookUpItem(0, 0, overlay, found) == noErr) {
            outSpec = found;
            return ResolveShortcutAndKind(outSpec, isFolder);
        }
    }
    FSSpec found {};
    OSErr result = LookUpItem(folder.volume, folder.parentFolderId, text, found);
    if (result == bdNamErr || result == paramErr)
        return result;
    if (result == fnfErr && !overlay.empty() && !win32::IsWritableFolder(folderPath.c_str())) {
        // A read-only install: a file to be made here is made below the user folder.
        SHCreateDirectoryExA(nullptr, ParentOf(overlay).c_str(), nullptr);
        FSSpec overlaySpec {};
        if (FSMakeFSSpecFromCString(0, 0, overlay.c_str(), &overlaySpec) == fnfErr) {
            outSpec = overlaySpec;
            return fnfErr;
        }
    }
    outSpec = found;
    if (result == fnfErr || result == dirNFErr)
        return result;
    return ResolveShortcutAndKind(outSpec, isFolder);
}

bool LocateSubfolder(uint8_t folder, const LString& subfolder, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath)
{
    bool found = false;
    try {
        if (folder > kSecondDiscFolder || IsStatusFolderAbsent(folder))
            return false;
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 path;
        StandardLocation(folder, volume, folderId, path);
        if (path.Length() == 0)
            return false;  // the standard folder is unset
        // Sub-folder texts separate levels with "\"; on Linux that byte would be part of a name.
        std::string sub = Text(subfolder);
        for (char& c : sub)
            if (c == '\\')
                c = kPathSeparator;
        std::string text = Text(path) + sub;
        FSSpec spec {};
        OSErr result = FSMakeFSSpecFromCString(volume, folderId, text.c_str(), &spec);
        outVolume = volume;
        outFolderId = folderId;
        std::string overlay = OverlayPathFor(WithSeparator(text));
        if (result == noErr) {
            found = true;
        } else if (result == fnfErr) {
            FSSpec link {};
            bool isFolder = false;
            if (FSMakeFSSpecFromCString(volume, folderId, (text + ".lnk").c_str(), &link) == noErr) {
                if (ResolveShortcutAndKind(link, isFolder) == noErr &&
                    FSMakeFSSpecFromCString(volume, folderId, FSSpecPath(link).c_str(), &spec) == noErr)
                    found = true;
            } else if (FSSpec made {}; !overlay.empty() && FSMakeFSSpecFromCString(0, 0, overlay.c_str(), &made) == noErr) {
                spec = made;  // made earlier below the user folder
                found = true;
            } else if (create) {
                if (!overlay.empty() && !win32::IsWritableFolder(ParentOf(text).c_str())) {
                    found = SHCreateDirectoryExA(nullptr, overlay.c_str(), nullptr) == int(ERROR_SUCCESS) &&
                            FSMakeFSSpecFromCString(0, 0, overlay.c_str(), &made) == noErr;
                    if (found)
                        spec = made;
                } else {
                    found = CreateDirectoryA(text.c_str(), nullptr) != FALSE;
                }
            }
        }
        GetFolderLocation(spec, outVolume, outFolderId, outPath);
    } catch (...) {
        // A missing folder or a location that cannot be read: the result so far stands.
    }
    return found;
}

bool LocateSubfolderRes(uint8_t folder, int16_t listId, int16_t entry, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath)
{
    LStr255 subfolder(listId, entry);
    return LocateSubfolder(folder, subfolder, create, outVolume, outFolderId, outPath);
}

FSSpec MakeFolderPath(const FSSpec& base, const LString& relativePath)
{
    bool complete = false;
    sMadeFolderPath = WalkFolderPath(base, Text(relativePath), true, complete);
    return sMadeFolderPath;
}

OSErr FindStandardFile(uint8_t folder, const LString& subfolder, const LString& name, FSSpec& outSpec, bool create)
{
    std::string fileName = Text(name);
    if (fileName.find('\\') != std::string::npos || fileName.find('/') != std::string::npos)
        return fnfErr;
    if (folder > kSecondDiscFolder)
        return fnfErr;
    if (folder == kDiscDataFolder && sFolders.discStatus != 0)
        return sFolders.discStatus;
    if (folder == kSecondDiscFolder && sFolders.secondDiscStatus != 0)
        return sFolders.secondDiscStatus;

    std::string sub = Text(subfolder);
    bool severalLevels = sub.find('\\', 1) != std::string::npos;
    OSErr result = fnfErr;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    bool located = true;
    if (sub.size() > 1 && !severalLevels) {
        located = LocateSubfolder(folder, subfolder, create, volume, folderId, path);
    } else {
        StandardLocation(folder, volume, folderId, path);
        located = path.Length() > 0;
        if (located && severalLevels) {
            bool complete = false;
            FSSpec base = SpecOfLocation(volume, folderId, path);
            FSSpec deepest = WalkFolderPath(base, WithSeparator(sub.substr(0, 1) == "\\" ? sub : "\\" + sub) + fileName,
                create, complete);
            located = complete && GetFileAttributesA(FSSpecPath(deepest).c_str()) != INVALID_FILE_ATTRIBUTES;
            if (located) {
                std::string deepestPath = WithSeparator(FSSpecPath(deepest));
                FSItemInfo info {};
                located = deepestPath.size() <= 255 && FSpGetItemInfo(&deepest, &info) == noErr;
                if (located) {
                    int32_t ownId = 0;
                    FSpGetFolderId(&deepest, &ownId);
                    volume = deepest.volume;
                    folderId = ownId;
                    path.AssignBytes(deepestPath.data(), uint8_t(deepestPath.size()));
                }
            }
        }
    }
    if (located)
        result = LocateFileInFolder(SpecOfLocation(volume, folderId, path), name, outSpec);
    if (result == fnfErr && folder == kDataFolder && sFolders.discStatus == 0) {
        FSSpec onDisc {};
        OSErr discResult = FindStandardFile(kDiscDataFolder, subfolder, name, onDisc, create);
        if (discResult == noErr || !located) {
            outSpec = onDisc;
            result = discResult;
        }
    }
    return result;
}

OSErr FindProductFile(const LString& name, FSSpec& outSpec, bool create)
{
    LStr255 productFolder;
    GetProductServices().GetProductFolderName(productFolder);
    return FindStandardFile(kUserFolder, productFolder, name, outSpec, create);
}
