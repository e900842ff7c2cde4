// Sub-folder paths, relative file paths, folder deletion and files moved aside.

#include "foundation/folders/SubfolderPaths.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "platform/win32/WinShell.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int16_t kDataSubfoldersList = 5001;  // 25 the set-aside folder

std::string Text(const LString& s)
{
    return std::string(s.Chars(), s.Length());
}

void PointWorkingFolderAt(uint8_t folder)
{
    switch (folder) {
    case kUserFolder: GetUserFolder(WorkingFolder.volume, WorkingFolder.folderId, WorkingFolder.path); break;
    case kDataFolder: GetDataFolder(WorkingFolder.volume, WorkingFolder.folderId, WorkingFolder.path); break;
    case kProgramFolder: GetProgramFolder(WorkingFolder.volume, WorkingFolder.folderId, WorkingFolder.path); break;
    case kDiscDataFolder: GetDiscDataFolder(WorkingFolder.volume, WorkingFolder.folderId, WorkingFolder.path); break;
    case kSecondDiscFolder: GetSecondDiscFolder(WorkingFolder.volume, WorkingFolder.folderId, WorkingFolder.path); break;
    default: break;
    }
}

}  // namespace

bool LocateSubfolderPath(uint8_t folder, const LString& path, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath)
{
    std::string text = Text(path);
    std::size_t start = (!text.empty() && text[0] == '\\') ? 1 : 0;
    uint8_t base = folder;
    while (true) {
        std::size_t end = text.find('\\', start);
        std::string level = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (level.empty() || level == "." || level == ".." || level.find('/') != std::string::npos)
            return false;
        LStr255 levelText(level.c_str());
        if (!LocateSubfolder(base, levelText, create, WorkingFolder.volume, WorkingFolder.folderId, WorkingFolder.path))
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
        base = kWorkingFolder;
        if (start >= text.size())
            return false;  // a path ending with "\"
    }
    outVolume = WorkingFolder.volume;
    outFolderId = WorkingFolder.folderId;
    outPath = WorkingFolder.path;
    return true;
}

OSErr FindFileByRelativePath(uint8_t folder, const LString& relativePath, FSSpec& outSpec, bool create)
{
    PointWorkingFolderAt(folder);
    std::string text = Text(relativePath);
    for (char& c : text)
        if (c == ':' || c == '/')
            c = '\\';
    std::size_t last = text.rfind('\\');
    std::string folderPath = last == std::string::npos ? std::string() : text.substr(0, last);
    std::string name = last == std::string::npos ? text : text.substr(last + 1);
    if (!folderPath.empty()) {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 found;
        if (!LocateSubfolderPath(kWorkingFolder, LStr255(folderPath.c_str()), false, volume, folderId, found))
            return fnfErr;
    }
    return FindStandardFile(kWorkingFolder, LStr255(), LStr255(name.c_str()), outSpec, create);
}

bool DeleteStandardSubfolder(uint8_t folder, const LString& path, bool useRecycleBin)
{
    if (folder > kProgramFolder)
        return false;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 location;
    if (!LocateSubfolderPath(folder, path, false, volume, folderId, location))
        return true;  // nothing to delete
    FSSpec spec {};
    OSErr result = FSMakeFSSpecFromCString(volume, folderId, Text(location).c_str(), &spec);
    if (result == fnfErr)
        return true;
    if (result != noErr)
        return false;
    if (useRecycleBin && MoveToRecycleBin(spec))
        return true;

    // Empty it by hand. Entries are taken as they are on disk: a link is deleted as a file and
    // never followed; hidden entries are left (and keep the folder).
    std::string folderPath = FSSpecPath(spec) + "/";
    std::vector<std::string> files, folders;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folderPath + "*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            constexpr DWORD kSkipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
            if (name.empty() || name[0] == '.' || (entry.dwFileAttributes & kSkipped) != 0)
                continue;
            bool isLink = (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            (isFolder && !isLink ? folders : files).push_back(name);
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    for (const std::string& name : files)
        DeleteFileA((folderPath + name).c_str());
    std::string base = Text(path);
    if (!base.empty() && base.back() != '\\')
        base += '\\';
    for (const std::string& name : folders)
        DeleteStandardSubfolder(folder, LStr255((base + name).c_str()), false);
    return RemoveDirectoryA(FSSpecPath(spec).c_str()) != FALSE;
}

bool MoveToRecycleBin(const FSSpec& spec)
{
    char path[1024];
    if (FSSpecToPath(spec, path, sizeof path) != noErr)
        return false;
    return DeleteToRecycleBin(LStr255(path));
}

bool DeleteToRecycleBin(const LString& path)
{
    std::string item = Text(path);
    if (item.size() > 1 && item.back() == kPathSeparator)
        item.pop_back();
    if (item.empty() || item.size() >= 1022)
        return false;
    item.push_back('\0');
    item.push_back('\0');
    SHFILEOPSTRUCTA operation {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = item.data();
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
    return SHFileOperationA(&operation) == 0 && !operation.fAnyOperationsAborted;
}

OSErr MoveFileAside(const FSSpec& spec, const LString& name)
{
    char fullPath[1024];
    if (OSErr error = FSSpecToPath(spec, fullPath, sizeof fullPath))
        return error;
    LStr255 asideName(kDataSubfoldersList, int16_t(25));
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 asidePath;
    // In the user folder: the program and data folders are read-only once installed.
    LocateSubfolder(kUserFolder, asideName, true, volume, folderId, asidePath);
    FSSpec aside {};
    if (OSErr error = FindStandardFile(kUserFolder, asideName, LStr255(), aside, false))
        return error;
    char folderText[1024];
    if (OSErr error = FSSpecToPath(aside, folderText, sizeof folderText))
        return error;
    std::string target = folderText;
    if (target.empty() || target.back() != kPathSeparator)
        target += kPathSeparator;
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    target += Text(name) + std::to_string(seconds);
    return MoveFileA(fullPath, target.c_str()) ? noErr : OSErr(-1);
}
