// The shell's open action for the program's own files.

#include "foundation/folders/ShellOpen.h"

#include "foundation/services/FrameworkServices.h"
#include "platform/win32/WinShell.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;

// True when path (after links are resolved) lies below folder.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty())
            continue; // the trailing separator of a folder path
        if (p == path.end() || *p != *f)
            return false;
    }
    return true;
}
} // namespace

bool ShellOpenFile(const FSSpec& file)
{
    char path[1024] = {};
    if (FSSpecToNativePathName(&file, path, sizeof path, kFSSpecFullPath) != 0)
        return false;
    std::error_code error;
    const fs::path target = fs::canonical(path, error);
    if (error || !fs::is_regular_file(target, error))
        return false;
    const fs::path programFolder = fs::canonical(ProgramFolderPath(), error);
    if (error || std::string(ProgramFolderPath()).empty() || !IsInside(target, programFolder))
        return false;
    return ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, 1) > 32;
}
