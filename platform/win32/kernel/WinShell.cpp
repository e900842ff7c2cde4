// Win32 shell calls over Linux conventions: XDG folders, level-by-level folder creation, the
// freedesktop.org trash and symbolic links as shortcuts.

#include "platform/win32/WinShell.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return home;
    if (struct passwd* entry = ::getpwuid(::getuid()))
        if (entry->pw_dir != nullptr)
            return entry->pw_dir;
    return {};
}

// An XDG variable when it holds an absolute path, else the home folder followed by fallback.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return value;
    std::string home = HomeFolder();
    if (home.empty())
        return {};
    return home + fallback;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string DataHome()
{
    return XdgFolder("XDG_DATA_HOME", "/.local/share");
}

// Makes folder and its parents with mode; true when it exists afterwards.
bool MakeFolders(const std::string& folder, mode_t mode)
{
    if (IsFolder(folder))
        return true;
    std::size_t slash = WithoutTrailingSlashes(folder).rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash), mode))
        return false;
    return ::mkdir(folder.c_str(), mode) == 0 || (errno == EEXIST && IsFolder(folder));
}

// Percent-encodes a path for a .trashinfo record: bytes outside the unreserved set, except "/".
std::string EncodeTrashPath(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// The absolute path of an item without following the item itself when it is a link.
bool AbsoluteItemPath(const std::string& path, std::string* out)
{
    std::string clean = WithoutTrailingSlashes(path);
    std::size_t slash = clean.rfind('/');
    std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : clean.substr(0, slash));
    std::string name = slash == std::string::npos ? clean : clean.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return false;
    char resolved[PATH_MAX];
    if (::realpath(parent.c_str(), resolved) == nullptr)
        return false;
    std::string base = resolved;
    *out = (base == "/" ? "" : base) + "/" + name;
    return true;
}

// The top folder of the file system that holds item: the highest folder above it on that device.
std::string TopFolderOf(const std::string& item, dev_t device)
{
    std::string top = item.substr(0, item.rfind('/'));
    if (top.empty())
        return "/";
    while (true) {
        std::size_t slash = top.rfind('/');
        std::string parent = slash == 0 ? "/" : top.substr(0, slash);
        struct stat info {};
        if (top == "/" || ::stat(parent.c_str(), &info) != 0 || info.st_dev != device)
            return top;
        if (parent == "/")
            return "/";
        top = parent;
    }
}

// Deletes an item and everything below it; links are removed, never followed.
DWORD DeleteTree(const std::string& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return win32::ErrorFromErrno(errno);
    if (S_ISDIR(info.st_mode)) {
        DIR* dir = ::opendir(path.c_str());
        if (dir == nullptr)
            return win32::ErrorFromErrno(errno);
        std::vector<std::string> names;
        while (struct dirent* entry = ::readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.push_back(entry->d_name);
        ::closedir(dir);
        DWORD firstError = ERROR_SUCCESS;
        for (const std::string& name : names) {
            DWORD error = DeleteTree(path + "/" + name);
            if (firstError == ERROR_SUCCESS)
                firstError = error;
        }
        if (firstError != ERROR_SUCCESS)
            return firstError;
        return ::rmdir(path.c_str()) == 0 ? ERROR_SUCCESS : win32::ErrorFromErrno(errno);
    }
    return ::unlink(path.c_str()) == 0 ? ERROR_SUCCESS : win32::ErrorFromErrno(errno);
}

}  // namespace

namespace {
win32::ShellSpawner sShellSpawner = nullptr;

bool SpawnDetached(const char* const* arguments)
{
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments),
                     environ) != 0)
        return false;
    // The opener hands the file on and ends; reap it without waiting on the caller's thread.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}
} // namespace

void win32::SetShellSpawner(ShellSpawner spawner)
{
    sShellSpawner = spawner;
}

intptr_t ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, int)
{
    const bool open = verb != nullptr && std::strcmp(verb, "open") == 0;
    const bool explore = verb != nullptr && std::strcmp(verb, "explore") == 0;
    if (!open && !explore)
        return SE_ERR_NOASSOC;
    struct stat info{};
    if (file == nullptr || file[0] != '/' || ::stat(file, &info) != 0 ||
        !(open ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode)))
        return SE_ERR_FNF;
    const char* const arguments[] = {"xdg-open", file, nullptr};
    const bool started = sShellSpawner != nullptr ? sShellSpawner(arguments) : SpawnDetached(arguments);
    return started ? intptr_t(33) : SE_ERR_ACCESSDENIED;
}

bool win32::OpenWebAddress(const char* address)
{
    if (address == nullptr)
        return false;
    const std::size_t length = std::strlen(address);
    std::size_t hostStart = 0;
    if (std::strncmp(address, "https://", 8) == 0)
        hostStart = 8;
    else if (std::strncmp(address, "http://", 7) == 0)
        hostStart = 7;
    else
        return false;
    if (length <= hostStart || address[hostStart] == '/')
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(address[i]) <= 32 || address[i] == 127)
            return false;
    const char* const arguments[] = {"xdg-open", address, nullptr};
    return sShellSpawner != nullptr ? sShellSpawner(arguments) : SpawnDetached(arguments);
}

HRESULT SHGetFolderPathA(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD /*flags*/, LPSTR outPath)
{
    if (outPath == nullptr)
        return E_INVALIDARG;
    outPath[0] = '\0';
    bool create = (folder & CSIDL_FLAG_CREATE) != 0;
    std::string path;
    switch (folder & 0xFF) {
    case CSIDL_LOCAL_APPDATA: path = DataHome(); break;
    case CSIDL_APPDATA: path = XdgFolder("XDG_CONFIG_HOME", "/.config"); break;
    case CSIDL_PERSONAL: {
        const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
        if (documents != nullptr && documents[0] == '/')
            path = documents;
        else {
            path = HomeFolder();
            if (!path.empty() && IsFolder(path + "/Documents"))
                path += "/Documents";
        }
        break;
    }
    case CSIDL_DESKTOPDIRECTORY: path = XdgFolder("XDG_DESKTOP_DIR", "/Desktop"); break;
    case CSIDL_COMMON_APPDATA: path = "/usr/local/share"; break;
    default: return E_INVALIDARG;
    }
    path = WithoutTrailingSlashes(path);
    if (path.empty() || path.size() >= MAX_PATH)
        return E_FAIL;
    if (create && !MakeFolders(path, 0700))
        return E_FAIL;
    std::memcpy(outPath, path.c_str(), path.size() + 1);
    return S_OK;
}

int SHCreateDirectoryExA(HWND /*owner*/, LPCSTR path, const SECURITY_ATTRIBUTES* /*security*/)
{
    if (path == nullptr || path[0] != '/')
        return int(ERROR_BAD_PATHNAME);
    std::string full = win32::ResolvePathCase(WithoutTrailingSlashes(path));
    struct stat info {};
    if (::stat(full.c_str(), &info) == 0)
        return int(S_ISDIR(info.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS);
    // Create each missing level from the top down.
    std::size_t pos = 1;
    while (pos <= full.size()) {
        std::size_t slash = full.find('/', pos);
        std::string level = full.substr(0, slash == std::string::npos ? full.size() : slash);
        if (::mkdir(level.c_str(), 0777) != 0 && errno != EEXIST)
            return int(win32::ErrorFromErrno(errno == ENOENT ? ENOTDIR : errno));
        if (!IsFolder(level))
            return int(ERROR_PATH_NOT_FOUND);
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    return int(ERROR_SUCCESS);
}

int SHFileOperationA(SHFILEOPSTRUCTA* operation)
{
    if (operation == nullptr || operation->pFrom == nullptr)
        return int(ERROR_INVALID_PARAMETER);
    operation->fAnyOperationsAborted = FALSE;
    if (operation->wFunc != FO_DELETE)
        return int(ERROR_CALL_NOT_IMPLEMENTED);
    for (const char* item = operation->pFrom; *item != '\0'; item += std::strlen(item) + 1) {
        std::string path = win32::ResolvePathCase(WithoutTrailingSlashes(item));
        DWORD error = (operation->fFlags & FOF_ALLOWUNDO) != 0 ? win32::MoveToTrash(path.c_str())
                                                               : DeleteTree(path);
        if (error != ERROR_SUCCESS)
            return int(error);
    }
    return 0;
}

namespace win32 {

DWORD MoveToTrash(const char* path)
{
    if (path == nullptr || *path == '\0')
        return ERROR_PATH_NOT_FOUND;
    std::string item;
    struct stat itemInfo {};
    if (!AbsoluteItemPath(path, &item) || ::lstat(item.c_str(), &itemInfo) != 0)
        return ERROR_FILE_NOT_FOUND;
    std::string dataHome = DataHome();
    if (dataHome.empty())
        return ERROR_PATH_NOT_FOUND;
    std::string trash = dataHome + "/Trash";
    struct stat homeInfo {};
    bool homeTrashHere = MakeFolders(dataHome, 0700) && ::stat(dataHome.c_str(), &homeInfo) == 0 &&
                         homeInfo.st_dev == itemInfo.st_dev;
    if (!homeTrashHere) {
        // An item on another file system goes to that file system's own trash,
        // $topdir/.Trash-$uid, which must be a real folder of this user.
        trash = TopFolderOf(item, itemInfo.st_dev) + "/.Trash-" + std::to_string(::getuid());
        if (::mkdir(trash.c_str(), 0700) != 0 && errno != EEXIST)
            return ERROR_NOT_SAME_DEVICE;
        struct stat trashDir {};
        if (::lstat(trash.c_str(), &trashDir) != 0 || !S_ISDIR(trashDir.st_mode) || trashDir.st_uid != ::getuid() ||
            trashDir.st_dev != itemInfo.st_dev)
            return ERROR_NOT_SAME_DEVICE;
    }
    std::string files = trash + "/files";
    std::string info = trash + "/info";
    if (!MakeFolders(files, 0700) || !MakeFolders(info, 0700))
        return ERROR_ACCESS_DENIED;
    struct stat trashInfo {};
    if (::stat(files.c_str(), &trashInfo) != 0)
        return ErrorFromErrno(errno);
    if (trashInfo.st_dev != itemInfo.st_dev)
        return ERROR_NOT_SAME_DEVICE;

    std::string name = item.substr(item.rfind('/') + 1);
    for (int attempt = 1; attempt < 10000; ++attempt) {
        std::string candidate = attempt == 1 ? name : name + "." + std::to_string(attempt);
        std::string infoPath = info + "/" + candidate + ".trashinfo";
        int fd = ::open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return ErrorFromErrno(errno);
        }
        struct stat existing {};
        std::string target = files + "/" + candidate;
        if (::lstat(target.c_str(), &existing) == 0) {
            ::close(fd);
            ::unlink(infoPath.c_str());
            continue;
        }
        time_t now = ::time(nullptr);
        struct tm local {};
        ::localtime_r(&now, &local);
        char date[32];
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
        std::string record = "[Trash Info]\nPath=" + EncodeTrashPath(item) + "\nDeletionDate=" + date + "\n";
        bool written = ::write(fd, record.data(), record.size()) == ssize_t(record.size());
        written = (::close(fd) == 0) && written;
        if (!written) {
            ::unlink(infoPath.c_str());
            return ERROR_DISK_FULL;
        }
        if (::renameat2(AT_FDCWD, item.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0 &&
            !(errno == EINVAL && ::rename(item.c_str(), target.c_str()) == 0)) {
            DWORD error = ErrorFromErrno(errno);
            ::unlink(infoPath.c_str());
            return error;
        }
        return ERROR_SUCCESS;
    }
    return ERROR_ALREADY_EXISTS;
}

HRESULT ResolveLinkA(LPCSTR linkPath, LPSTR outTarget, DWORD outSize)
{
    if (outTarget != nullptr && outSize > 0)
        outTarget[0] = '\0';
    if (linkPath == nullptr || outTarget == nullptr || outSize == 0)
        return E_INVALIDARG;
    std::string host = ResolvePathCase(linkPath);
    struct stat info {};
    if (::lstat(host.c_str(), &info) != 0)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (!S_ISLNK(info.st_mode))
        return E_FAIL;
    char resolved[PATH_MAX];
    if (::realpath(host.c_str(), resolved) == nullptr)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    std::size_t length = std::strlen(resolved);
    if (length >= outSize)
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(outTarget, resolved, length + 1);
    return S_OK;
}

} // namespace win32
