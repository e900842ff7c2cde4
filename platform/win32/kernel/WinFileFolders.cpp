// Win32 directory searches, attributes, folder creation and removal, moving, copying and the
// volume list, over POSIX.

#include "platform/win32/WinFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

BOOL FailErrno()
{
    return Fail(win32::ErrorFromErrno(errno));
}

constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

FILETIME ToFileTime(const struct timespec& t)
{
    int64_t units = int64_t(t.tv_sec) * 10000000 + t.tv_nsec / 100 + kFileTimeUnixEpoch;
    return FILETIME{DWORD(uint64_t(units) & 0xFFFFFFFF), DWORD(uint64_t(units) >> 32)};
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Windows wildcard match: "*" any run, "?" one byte, letters ignoring case.
bool MatchesPattern(const char* pattern, const char* name)
{
    if (*pattern == '\0')
        return *name == '\0';
    if (*pattern == '*') {
        for (const char* rest = name;; ++rest) {
            if (MatchesPattern(pattern + 1, rest))
                return true;
            if (*rest == '\0')
                return false;
        }
    }
    if (*name == '\0')
        return false;
    if (*pattern != '?' && AsciiLower(*pattern) != AsciiLower(*name))
        return false;
    return MatchesPattern(pattern + 1, name + 1);
}

// The attributes Windows would report for an entry, from lstat and (for links) stat.
DWORD AttributesOf(const std::string& name, const struct stat& linkInfo, const struct stat* targetInfo)
{
    const struct stat& info = targetInfo != nullptr ? *targetInfo : linkInfo;
    DWORD attributes = 0;
    if (S_ISDIR(info.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))
        attributes |= FILE_ATTRIBUTE_ARCHIVE;
    else
        attributes |= FILE_ATTRIBUTE_SYSTEM;  // pipes, sockets, devices
    if (S_ISLNK(linkInfo.st_mode))
        attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

// Fills one entry's find data; false when the entry has vanished.
bool FillFindData(const std::string& folder, const std::string& name, WIN32_FIND_DATAA* out)
{
    std::string path = folder + name;
    struct stat linkInfo {};
    if (::lstat(path.c_str(), &linkInfo) != 0)
        return false;
    struct stat targetInfo {};
    bool haveTarget = S_ISLNK(linkInfo.st_mode) && ::stat(path.c_str(), &targetInfo) == 0;
    const struct stat& info = haveTarget ? targetInfo : linkInfo;
    std::memset(out, 0, sizeof(*out));
    out->dwFileAttributes = AttributesOf(name, linkInfo, haveTarget ? &targetInfo : nullptr);
    out->ftCreationTime = ToFileTime(info.st_ctim);
    out->ftLastAccessTime = ToFileTime(info.st_atim);
    out->ftLastWriteTime = ToFileTime(info.st_mtim);
    if (!S_ISDIR(info.st_mode)) {
        out->nFileSizeHigh = DWORD(uint64_t(info.st_size) >> 32);
        out->nFileSizeLow = DWORD(uint64_t(info.st_size) & 0xFFFFFFFF);
    }
    std::size_t n = std::min(name.size(), std::size_t(MAX_PATH - 1));
    std::memcpy(out->cFileName, name.data(), n);
    out->cFileName[n] = '\0';
    return true;
}

class SearchObject : public win32::KernelObject {
public:
    std::string mFolder;  // ends with "/" (or is empty for the current folder)
    std::vector<std::string> mNames;
    std::size_t mNext = 0;

    // The next entry that still exists; false when the search has run out.
    bool Next(WIN32_FIND_DATAA* out)
    {
        while (mNext < mNames.size()) {
            const std::string& name = mNames[mNext++];
            if (FillFindData(mFolder, name, out))
                return true;
        }
        return false;
    }
};

bool HasWildcards(const std::string& s)
{
    return s.find_first_of("*?") != std::string::npos;
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Copies bytes from one descriptor to another; false with errno set on failure.
bool CopyBytes(int from, int to)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer.data() + done, std::size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                if (w == 0)
                    errno = ENOSPC;
                return false;
            }
            done += w;
        }
    }
}

std::mutex sVolumeMutex;
std::vector<std::string> sTestVolumeRoots;

std::vector<std::string> RealVolumeRoots()
{
    std::vector<std::string> roots{"/"};
    std::string user;
    if (struct passwd* entry = ::getpwuid(::getuid()))
        user = entry->pw_name;
    std::vector<std::string> parents{"/media/", "/run/media/"};
    if (!user.empty()) {
        parents.insert(parents.begin(), "/run/media/" + user + "/");
        parents.insert(parents.begin(), "/media/" + user + "/");
    }
    for (const std::string& parent : parents) {
        DIR* dir = ::opendir(parent.c_str());
        if (dir == nullptr)
            continue;
        std::vector<std::string> names;
        while (struct dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != ".." && name != user && IsFolder(parent + name))
                names.push_back(name);
        }
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            roots.push_back(parent + name + "/");
    }
    return roots;
}

}  // namespace

namespace win32 {

void SetVolumeRootsForTesting(const std::string* roots, int count)
{
    std::lock_guard<std::mutex> lock(sVolumeMutex);
    sTestVolumeRoots.assign(roots, roots + (count > 0 ? count : 0));
}

} // namespace win32

HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* outData)
{
    if (pattern == nullptr || *pattern == '\0' || outData == nullptr) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    std::string text = pattern;
    std::size_t slash = text.rfind('/');
    std::string folder = slash == std::string::npos ? "" : text.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? text : text.substr(slash + 1);
    if (!folder.empty()) {
        folder = win32::ResolvePathCase(WithoutTrailingSlashes(folder));
        if (folder.back() != '/')
            folder += '/';
    }
    auto search = std::make_unique<SearchObject>();
    search->mFolder = folder;
    if (last.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (!HasWildcards(last)) {
        std::string host = win32::ResolvePathCase(folder + last);
        search->mNames.push_back(host.substr(host.rfind('/') == std::string::npos ? 0 : host.rfind('/') + 1));
        if (!folder.empty() && !IsFolder(folder)) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
    } else {
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (dir == nullptr) {
            SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                             : win32::ErrorFromErrno(errno));
            return INVALID_HANDLE_VALUE;
        }
        while (struct dirent* entry = ::readdir(dir))
            if (MatchesPattern(last.c_str(), entry->d_name))
                search->mNames.push_back(entry->d_name);
        ::closedir(dir);
        std::sort(search->mNames.begin(), search->mNames.end());
    }
    if (!search->Next(outData)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return static_cast<win32::KernelObject*>(search.release());
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* outData)
{
    auto* object = (search == nullptr || search == INVALID_HANDLE_VALUE)
                       ? nullptr
                       : dynamic_cast<SearchObject*>(static_cast<win32::KernelObject*>(search));
    if (object == nullptr || outData == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if (!object->Next(outData))
        return Fail(ERROR_NO_MORE_FILES);
    return TRUE;
}

BOOL FindClose(HANDLE search)
{
    auto* object = (search == nullptr || search == INVALID_HANDLE_VALUE)
                       ? nullptr
                       : dynamic_cast<SearchObject*>(static_cast<win32::KernelObject*>(search));
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    delete object;
    return TRUE;
}

DWORD GetFileAttributesA(LPCSTR path)
{
    if (path == nullptr || *path == '\0') {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    std::string text = path;
    bool wantsFolder = text.size() > 1 && text.back() == '/';
    std::string host = win32::ResolvePathCase(WithoutTrailingSlashes(text));
    struct stat linkInfo {};
    if (::lstat(host.c_str(), &linkInfo) != 0) {
        SetLastError(win32::ErrorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    struct stat targetInfo {};
    bool haveTarget = S_ISLNK(linkInfo.st_mode) && ::stat(host.c_str(), &targetInfo) == 0;
    std::size_t slash = host.rfind('/');
    std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    DWORD attributes = AttributesOf(name, linkInfo, haveTarget ? &targetInfo : nullptr);
    if (wantsFolder && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    SetLastError(ERROR_SUCCESS);
    return attributes;
}

BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES* /*security*/)
{
    if (path == nullptr || *path == '\0')
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string host = win32::ResolvePathCase(WithoutTrailingSlashes(path));
    if (::mkdir(host.c_str(), 0777) != 0) {
        if (errno == ENOENT)
            return Fail(ERROR_PATH_NOT_FOUND);
        return FailErrno();
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL RemoveDirectoryA(LPCSTR path)
{
    if (path == nullptr || *path == '\0')
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string host = win32::ResolvePathCase(WithoutTrailingSlashes(path));
    struct stat info {};
    if (::lstat(host.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        return Fail(ERROR_DIRECTORY);  // a link to a folder is removed with DeleteFileA
    if (::rmdir(host.c_str()) != 0)
        return Fail(errno == ENOTDIR ? ERROR_DIRECTORY : win32::ErrorFromErrno(errno));
    return TRUE;
}

BOOL DeleteFileA(LPCSTR path)
{
    if (path == nullptr || *path == '\0')
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string host = win32::ResolvePathCase(path);
    struct stat info {};
    if (::lstat(host.c_str(), &info) != 0)
        return FailErrno();
    if (S_ISDIR(info.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    if (::unlink(host.c_str()) != 0)
        return FailErrno();
    return TRUE;
}

BOOL CopyFileA(LPCSTR existingPath, LPCSTR newPath, BOOL failIfExists)
{
    if (existingPath == nullptr || newPath == nullptr || *existingPath == '\0' || *newPath == '\0')
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string from = win32::ResolvePathCase(existingPath);
    std::string to = win32::ResolvePathCase(newPath);
    int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return FailErrno();
    struct stat sourceInfo {};
    if (::fstat(source, &sourceInfo) != 0 || !S_ISREG(sourceInfo.st_mode)) {
        ::close(source);
        return Fail(ERROR_ACCESS_DENIED);
    }
    struct stat targetInfo {};
    bool targetExisted = ::stat(to.c_str(), &targetInfo) == 0;
    if (targetExisted) {
        if (targetInfo.st_dev == sourceInfo.st_dev && targetInfo.st_ino == sourceInfo.st_ino) {
            ::close(source);
            return Fail(ERROR_SHARING_VIOLATION);
        }
        if (failIfExists) {
            ::close(source);
            return Fail(ERROR_FILE_EXISTS);
        }
        if (S_ISDIR(targetInfo.st_mode)) {
            ::close(source);
            return Fail(ERROR_ACCESS_DENIED);
        }
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int target = ::open(to.c_str(), flags, sourceInfo.st_mode & 0777);
    if (target < 0) {
        int error = errno;
        ::close(source);
        return Fail(error == EEXIST ? ERROR_FILE_EXISTS
                    : error == ENOENT ? ERROR_PATH_NOT_FOUND
                                      : win32::ErrorFromErrno(error));
    }
    bool copied = CopyBytes(source, target);
    int error = errno;
    ::close(source);
    if (::close(target) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (!copied) {
        if (!targetExisted)
            ::unlink(to.c_str());
        return Fail(win32::ErrorFromErrno(error));
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

namespace {

// Makes the folder's entries (a name just moved into it) reach the disk. The file's content is
// the caller's to flush; a file system that cannot flush a folder leaves it to the system.
void FlushFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

BOOL MoveFileExA(LPCSTR existingPath, LPCSTR newPath, DWORD flags)
{
    if (existingPath == nullptr || newPath == nullptr || *existingPath == '\0' || *newPath == '\0')
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string from = win32::ResolvePathCase(WithoutTrailingSlashes(existingPath));
    std::string to = win32::ResolvePathCase(WithoutTrailingSlashes(newPath));
    struct stat info {};
    if (::lstat(from.c_str(), &info) != 0)
        return FailErrno();
    bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    int result = replace ? ::rename(from.c_str(), to.c_str())
                         : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result != 0 && !replace && errno == EINVAL) {
        // The file system cannot refuse to replace: check first (a small window remains).
        struct stat existing {};
        if (::lstat(to.c_str(), &existing) == 0)
            return Fail(ERROR_ALREADY_EXISTS);
        result = ::rename(from.c_str(), to.c_str());
    }
    if (result == 0) {
        if ((flags & MOVEFILE_WRITE_THROUGH) != 0)
            FlushFolderOf(to);
        return TRUE;
    }
    if (errno == EEXIST || errno == ENOTEMPTY)
        return Fail(ERROR_ALREADY_EXISTS);
    if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) != 0 && S_ISREG(info.st_mode)) {
        if (!CopyFileA(from.c_str(), to.c_str(), replace ? FALSE : TRUE))
            return FALSE;
        if (::unlink(from.c_str()) != 0)
            return FailErrno();
        return TRUE;
    }
    if (errno == ENOENT)
        return Fail(ERROR_PATH_NOT_FOUND);
    return FailErrno();
}

BOOL MoveFileA(LPCSTR existingPath, LPCSTR newPath)
{
    return MoveFileExA(existingPath, newPath, MOVEFILE_COPY_ALLOWED);
}

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR outBuffer)
{
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        SetLastError(win32::ErrorFromErrno(errno));
        return 0;
    }
    DWORD length = DWORD(std::strlen(buffer.data()));
    if (outBuffer == nullptr || bufferLength <= length)
        return length + 1;
    std::memcpy(outBuffer, buffer.data(), length + 1);
    return length;
}

BOOL SetCurrentDirectoryA(LPCSTR path)
{
    if (path == nullptr || *path == '\0')
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string host = win32::ResolvePathCase(WithoutTrailingSlashes(path));
    if (::chdir(host.c_str()) != 0)
        return FailErrno();
    return TRUE;
}

DWORD GetLogicalDriveStringsA(DWORD bufferLength, LPSTR outBuffer)
{
    std::vector<std::string> roots;
    {
        std::lock_guard<std::mutex> lock(sVolumeMutex);
        roots = sTestVolumeRoots;
    }
    if (roots.empty())
        roots = RealVolumeRoots();
    std::string list;
    for (const std::string& root : roots) {
        list += root;
        list += '\0';
    }
    DWORD needed = DWORD(list.size() + 1);
    if (outBuffer == nullptr || bufferLength < needed)
        return needed;
    std::memcpy(outBuffer, list.data(), list.size());
    outBuffer[list.size()] = '\0';
    return DWORD(list.size());
}

BOOL GetVolumeInformationA(LPCSTR rootPath, LPSTR outVolumeName, DWORD volumeNameSize,
    DWORD* outSerialNumber, DWORD* outMaxComponentLength, DWORD* outFileSystemFlags,
    LPSTR outFileSystemName, DWORD fileSystemNameSize)
{
    if (rootPath == nullptr || *rootPath == '\0')
        return Fail(ERROR_INVALID_PARAMETER);
    std::string root = WithoutTrailingSlashes(rootPath);
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Fail(ERROR_PATH_NOT_FOUND);
    std::string label = root == "/" ? "" : root.substr(root.rfind('/') + 1);
    if (outVolumeName != nullptr) {
        if (volumeNameSize <= label.size())
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        std::memcpy(outVolumeName, label.c_str(), label.size() + 1);
    }
    if (outSerialNumber != nullptr)
        *outSerialNumber = DWORD(info.st_dev);
    if (outMaxComponentLength != nullptr)
        *outMaxComponentLength = 255;
    if (outFileSystemFlags != nullptr)
        *outFileSystemFlags = 0x3;  // case-sensitive search, case-preserved names
    if (outFileSystemName != nullptr && fileSystemNameSize > 0)
        outFileSystemName[0] = '\0';
    return TRUE;
}

namespace win32 {

DWORD ExchangePaths(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr || *a == '\0' || *b == '\0')
        return ERROR_PATH_NOT_FOUND;
    std::string first = ResolvePathCase(WithoutTrailingSlashes(a));
    std::string second = ResolvePathCase(WithoutTrailingSlashes(b));
    struct stat infoA {}, infoB {};
    if (::lstat(first.c_str(), &infoA) != 0 || ::lstat(second.c_str(), &infoB) != 0)
        return ERROR_FILE_NOT_FOUND;
    if (::renameat2(AT_FDCWD, first.c_str(), AT_FDCWD, second.c_str(), RENAME_EXCHANGE) == 0)
        return ERROR_SUCCESS;
    if (errno != EINVAL)
        return ErrorFromErrno(errno);
    // No exchange on this file system: move b aside, a to b, the set-aside b to a.
    std::string aside;
    for (int attempt = 0; attempt < 100 && aside.empty(); ++attempt) {
        std::string candidate = second + ".nc-exchange-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        struct stat existing {};
        if (::lstat(candidate.c_str(), &existing) != 0)
            aside = candidate;
    }
    if (aside.empty() || ::rename(second.c_str(), aside.c_str()) != 0)
        return ERROR_ACCESS_DENIED;
    if (::rename(first.c_str(), second.c_str()) != 0) {
        DWORD error = ErrorFromErrno(errno);
        ::rename(aside.c_str(), second.c_str());
        return error;
    }
    if (::rename(aside.c_str(), first.c_str()) != 0) {
        DWORD error = ErrorFromErrno(errno);
        ::rename(second.c_str(), first.c_str());
        ::rename(aside.c_str(), second.c_str());
        return error;
    }
    return ERROR_SUCCESS;
}

std::string sReadOnlyPrefix;

void SetReadOnlyFolderForTesting(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(sVolumeMutex);
    sReadOnlyPrefix = WithoutTrailingSlashes(prefix);
}

bool IsWritableFolder(const char* path)
{
    if (path == nullptr || *path == '\0')
        return false;
    std::string host = ResolvePathCase(WithoutTrailingSlashes(path));
    {
        std::lock_guard<std::mutex> lock(sVolumeMutex);
        if (!sReadOnlyPrefix.empty() && (host == sReadOnlyPrefix || host.rfind(sReadOnlyPrefix + "/", 0) == 0))
            return false;
    }
    return IsFolder(host) && ::access(host.c_str(), W_OK | X_OK) == 0;
}

DWORD CreateTempFileBeside(const char* target, std::string* outPath)
{
    if (target == nullptr || *target == '\0' || outPath == nullptr)
        return ERROR_PATH_NOT_FOUND;
    std::string host = ResolvePathCase(WithoutTrailingSlashes(target));
    std::size_t slash = host.rfind('/');
    std::string folder = slash == std::string::npos ? "" : host.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? host : host.substr(slash + 1);
    // A file name holds at most 255 bytes, and the program's file specifications paths of at
    // most 255: a long target's name is cut to leave room for the dot and the unique ending.
    constexpr std::size_t kLongest = 255;
    constexpr std::size_t kAddedBytes = 8; // "." and ".XXXXXX"
    std::size_t longestName = kLongest - kAddedBytes;
    if (folder.size() + kAddedBytes < kLongest)
        longestName = std::min(longestName, kLongest - kAddedBytes - folder.size());
    if (name.size() > longestName)
        name.resize(std::max<std::size_t>(longestName, 1));
    std::string pattern = folder + "." + name + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrorFromErrno(errno);
    struct stat info {};
    mode_t mode = 0644;
    if (::stat(host.c_str(), &info) == 0)
        mode = info.st_mode & 07777;
    else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    *outPath = buffer.data();
    return ERROR_SUCCESS;
}

std::string FollowSymbolicLinks(const char* path)
{
    if (path == nullptr)
        return {};
    struct stat linkInfo {};
    if (::lstat(path, &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode))
        return path;
    char* resolved = ::realpath(path, nullptr);
    if (resolved == nullptr)
        return path;
    std::string result = resolved;
    std::free(resolved);
    return result;
}

} // namespace win32
