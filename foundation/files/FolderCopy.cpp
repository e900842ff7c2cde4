// Folder copy with its skip rules and its alerts.

#include "foundation/files/FolderCopy.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinShell.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kCorrectProblem = "Please correct the problem and try again.";

void ShowCopyAlert(const std::string& message)
{
    LStr255 text;
    text.AssignBytes(message.data(), uint8_t(message.size() > 255 ? 255 : message.size()));
    LStr255 explanation(kCorrectProblem);
    DoAlert(1, 0, text, explanation, kAlertKeepTitle, kAlertHideButton, kAlertHideButton);
}

std::string WithSeparator(std::string path)
{
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    return path;
}

// True when folder is ancestor or lies below it (the same item counts).
bool IsInside(const FSSpec& folder, const FSSpec& ancestor)
{
    std::string path = FSSpecPath(folder);
    while (true) {
        FSSpec level {};
        if (PathToFSSpec(path.c_str(), level, false) == noErr && FSpIsSameItem(&level, &ancestor))
            return true;
        std::size_t slash = path.rfind(kPathSeparator);
        if (slash == std::string::npos || path == "/")
            return false;
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
}

void CopyLevel(const FSSpec& source, const FSSpec& destination, bool copyIconFiles, bool skipCVS,
    std::vector<FSSpec>& chain)
{
    int16_t sourceVolume = 0, destinationVolume = 0;
    int32_t sourceId = 0, destinationId = 0;
    LStr255 sourcePath, destinationPath;
    GetFolderLocation(source, sourceVolume, sourceId, sourcePath);
    GetFolderLocation(destination, destinationVolume, destinationId, destinationPath);
    for (const FSSpec& entered : chain)
        if (FSpIsSameItem(&entered, &source))
            return;  // a link back to a folder being copied
    chain.push_back(source);

    TFileFinder finder;
    int16_t index = 1;
    FSSpec entry {};
    bool isFolder = false;
    std::string destinationFolder = WithSeparator(FSSpecPath(destination));
    while (finder.FindNextFile(index, sourceVolume, sourceId, sourcePath, entry, true, isFolder)) {
        ++index;
        try {
            LStr255 name;
            GetFSSpecDisplayName(entry, name, false);
            std::string entryName(name.Chars(), name.Length());
            if (!isFolder) {
                if (!copyIconFiles && IsIconFileName(entry))
                    continue;
                std::string target = destinationFolder + entryName;
                FSSpec targetSpec {};
                OSErr result = PathToFSSpecAllowMissing(target.c_str(), targetSpec);
                if (result == noErr)
                    result = CopyFileReplacing(entry, targetSpec);
                if (result != noErr)
                    ShowCopyAlert("File copy failed!!: " + target + ", file name: " + entryName +
                                  ", error: " + std::to_string(result));
                continue;
            }
            if (skipCVS && entryName == "CVS")
                continue;
            std::string folderPath = destinationFolder + entryName + kPathSeparator;
            int result = SHCreateDirectoryExA(nullptr, folderPath.c_str(), nullptr);
            if (result != int(ERROR_SUCCESS) && result != int(ERROR_ALREADY_EXISTS))
                ShowCopyAlert("Error making destination folder: " + folderPath + ", file name: " + entryName +
                              ", error: " + std::to_string(result));
            FSSpec targetFolder {};
            ThrowIfError(PathToFSSpec(folderPath.c_str(), targetFolder, false));
            CopyLevel(entry, targetFolder, copyIconFiles, skipCVS, chain);
        } catch (const LException&) {
            // This entry failed; the walk goes on with the next one.
        }
    }
    chain.pop_back();
}

}  // namespace

bool IsIconFileName(const FSSpec& spec)
{
    LStr255 name;
    GetFSSpecDisplayName(spec, name, true);
    name.MakeUpperAnsi();
    return name.Length() < 6 && name.Find("ICON", 4) != 0;
}

void CopyFolderContents(const FSSpec& source, const FSSpec& destination, bool copyIconFiles, bool skipCVS)
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetFolderLocation(source, volume, folderId, path);
    GetFolderLocation(destination, volume, folderId, path);
    if (IsInside(destination, source))
        ThrowError(err_AssertFailed, "the destination lies inside the source");
    std::vector<FSSpec> chain;
    CopyLevel(source, destination, copyIconFiles, skipCVS, chain);
}
