// Folder walks with the program's skip rules, and volumes found by label.

#include "foundation/files/TFileFinder.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/Shortcuts.h"
#include "foundation/strings/LString.h"
#include "platform/win32/WinFile.h"

#include <cstring>
#include <string>

namespace {

bool IsValidSearch(HANDLE search)
{
    return search != nullptr && search != INVALID_HANDLE_VALUE;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

}  // namespace

TFileFinder::~TFileFinder()
{
    CloseSearch();
}

void TFileFinder::CloseSearch()
{
    if (IsValidSearch(mSearch))
        FindClose(mSearch);
    mSearch = nullptr;
    mStarted = false;
    mIndex = 0;
    mNextIndex = 0;
}

bool TFileFinder::FindNextFile(int16_t& ioIndex, int16_t /*volume*/, int32_t /*folderId*/,
    const LString& folderPath, FSSpec& outSpec, bool wantFolders, bool& outIsFolder)
{
    outIsFolder = false;
    WIN32_FIND_DATAA entry;
    bool found = false;
    // The caller's index is 16 bits and wraps in a folder of many entries: an index of 1 that
    // is the wrapped continuation of the open search continues it instead of starting again.
    bool wrappedContinuation = mStarted && mNextIndex != 1 && int16_t(mNextIndex) == ioIndex;
    if (ioIndex == 1 && !wrappedContinuation) {
        CloseSearch();
        std::string pattern(folderPath.Chars(), folderPath.Length());
        pattern += "*";
        mSearch = FindFirstFileA(pattern.c_str(), &entry);
        found = IsValidSearch(mSearch);
        mStarted = found;
        mIndex = 1;
    } else if (mStarted) {
        found = FindNextFileA(mSearch, &entry) != FALSE;
        mIndex = mNextIndex;
    }
    while (found) {
        if (AcceptEntry(entry, folderPath, wantFolders, outSpec, outIsFolder)) {
            mNextIndex = mIndex + 1;
            return true;
        }
        found = FindNextFileA(mSearch, &entry) != FALSE;
        ++ioIndex;
        ++mIndex;
    }
    CloseSearch();
    return false;
}

bool TFileFinder::AcceptEntry(const WIN32_FIND_DATAA& entry, const LString& folderPath, bool wantFolders,
    FSSpec& outSpec, bool& outIsFolder)
{
    outIsFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    constexpr DWORD kSkipped = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_TEMPORARY;
    if (entry.cFileName[0] == '.' || (entry.dwFileAttributes & kSkipped) != 0 || (!wantFolders && outIsFolder))
        return false;
    std::string path(folderPath.Chars(), folderPath.Length());
    path += entry.cFileName;
    FSSpec spec {};
    // A path too long for a specification is skipped, never cut (a cut path names another
    // file); so is an entry that vanished or a dangling link.
    if (PathToFSSpec(path.c_str(), spec, false) != noErr)
        return false;
    if (!ResolveShortcutSpec(spec))
        return false;
    outSpec = spec;
    return true;
}

void ListFolderFiles(int16_t volume, int32_t folderId, const LString& folderPath, std::vector<FSSpec>& list)
{
    list.clear();
    TFileFinder finder;
    int16_t index = 1;
    FSSpec spec {};
    bool isFolder = false;
    while (finder.FindNextFile(index, volume, folderId, folderPath, spec, false, isFolder)) {
        list.push_back(spec);
        ++index;
    }
}

bool FindVolumeRoot(const LString& label, LString& outRootPath)
{
    std::vector<char> roots(4096);
    DWORD length = GetLogicalDriveStringsA(DWORD(roots.size()), roots.data());
    if (length == 0 || length >= roots.size())
        return false;
    std::string wanted(label.Chars(), label.Length());
    for (const char* root = roots.data(); *root != '\0'; root += std::strlen(root) + 1) {
        char volumeName[256];
        if (!GetVolumeInformationA(root, volumeName, sizeof volumeName, nullptr, nullptr, nullptr, nullptr, 0))
            continue;
        std::string name = volumeName;
        if (name.empty() || name.size() != wanted.size())
            continue;
        bool equal = true;
        for (std::size_t i = 0; i < name.size() && equal; ++i)
            equal = AsciiLower(name[i]) == AsciiLower(wanted[i]);
        if (equal && std::strlen(root) <= 255) {
            outRootPath.AssignCString(root);
            return true;
        }
    }
    return false;
}
