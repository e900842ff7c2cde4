#include "skyview/situation/ExportFolder.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string sExportFolder; // empty: the user folder's

bool IsPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return text;
}

} // namespace

std::string GetExportFolderPath()
{
    if (!sExportFolder.empty())
        return sExportFolder;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    GetUserFolder(volume, folderId, path);
    if (path.Length() == 0)
        return std::string();
    std::string folder = path.ToStdString();
    if (folder.back() != '/')
        folder += '/';
    return folder + "Exports/";
}

void SetExportFolderPath(const std::string& path)
{
    sExportFolder = path;
    if (!sExportFolder.empty() && sExportFolder.back() != '/')
        sExportFolder += '/';
}

bool EnsureExportFolder()
{
    const std::string folder = GetExportFolderPath();
    if (folder.empty())
        return false;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder.substr(0, folder.size() - 1), error);
    if (fs::is_directory(status))
        return true;
    if (fs::exists(status))
        return false; // a file or a link where the folder should be
    if (!fs::create_directories(folder, error))
        return false;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return !error;
}

bool ConfineExportPath(const std::string& stored, std::string& outPath)
{
    outPath.clear();
    const std::string folder = GetExportFolderPath();
    if (folder.empty() || stored.empty())
        return false;
    std::string candidate;
    if (IsPlainName(stored))
        candidate = folder + stored;
    else if (stored.front() == '/')
        candidate = stored;
    else
        return false; // a relative name with folders ("../x.jpg")

    std::error_code error;
    const fs::path path(candidate);
    if (!IsPlainName(path.filename().string()))
        return false;
    const fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    if (error)
        return false;
    const fs::path exports = fs::weakly_canonical(fs::path(folder.substr(0, folder.size() - 1)), error);
    if (error || parent != exports)
        return false;
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return false; // a link (even one pointing inside), a folder, a device ...
    if (candidate.size() > 255)
        return false;
    outPath = (parent / path.filename()).string();
    return true;
}

bool IsUploadDestinationAllowed(const std::string& url, const std::vector<std::string>& confirmed)
{
    if (std::find(confirmed.begin(), confirmed.end(), url) == confirmed.end())
        return false;
    const std::string lower = Lower(url);
    if (lower.rfind("https://", 0) == 0)
        return lower.size() > 8;
    for (const char* loopback : {"http://127.0.0.1/", "http://127.0.0.1:", "http://localhost/",
                                 "http://localhost:", "http://[::1]/", "http://[::1]:"})
        if (lower.rfind(loopback, 0) == 0)
            return true;
    return false;
}
