// Win32 file handles over POSIX file descriptors: opening, reading, writing, positions, sizes
// and times; the last-error value; the case-insensitive path lookup.

#include "platform/win32/WinFile.h"

#include "platform/win32/WinTime.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

thread_local DWORD tLastError = ERROR_SUCCESS;

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr int64_t kFileTimeUnixEpoch = 116444736000000000LL;

class FileObject : public win32::KernelObject {
public:
    explicit FileObject(int fd, bool isFolder) : mFd(fd), mIsFolder(isFolder) {}
    ~FileObject() override { ::close(mFd); }
    int Fd() const { return mFd; }
    bool IsFolder() const { return mIsFolder; }

private:
    int mFd;
    bool mIsFolder;
};

// A read-only file mapping: its own duplicate of the file's descriptor and the file's size when
// the mapping was made.
class MappingObject : public win32::KernelObject {
public:
    MappingObject(int fd, int64_t size) : mFd(fd), mSize(size) {}
    ~MappingObject() override { ::close(mFd); }
    int Fd() const { return mFd; }
    int64_t Size() const { return mSize; }

private:
    int mFd;
    int64_t mSize;
};

// Lengths of the views MapViewOfFile made, by address, for UnmapViewOfFile.
std::mutex& ViewsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const void*, std::size_t>& Views()
{
    static std::map<const void*, std::size_t> views;
    return views;
}

FileObject* AsFile(HANDLE handle)
{
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return dynamic_cast<FileObject*>(static_cast<win32::KernelObject*>(handle));
}

BOOL Fail(DWORD error)
{
    tLastError = error;
    return FALSE;
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const char* b)
{
    std::size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name equals name ignoring case, the first in byte order; empty when
// there is none.
std::string FindEntryIgnoringCase(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return {};
    std::string best;
    while (struct dirent* entry = ::readdir(dir)) {
        if (EqualIgnoringAsciiCase(name, entry->d_name) && (best.empty() || best > entry->d_name))
            best = entry->d_name;
    }
    ::closedir(dir);
    return best;
}

FILETIME ToFileTime(const struct timespec& t)
{
    int64_t units = int64_t(t.tv_sec) * 10000000 + t.tv_nsec / 100 + kFileTimeUnixEpoch;
    FILETIME result;
    result.dwLowDateTime = DWORD(uint64_t(units) & 0xFFFFFFFF);
    result.dwHighDateTime = DWORD(uint64_t(units) >> 32);
    return result;
}

int64_t FromFileTime(const FILETIME& t)
{
    return int64_t((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

}  // namespace

namespace win32 {

DWORD ErrorFromErrno(int errnoValue)
{
    switch (errnoValue) {
    case 0: return ERROR_SUCCESS;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY:
    case ETXTBSY: return ERROR_BUSY;
    case EROFS: return ERROR_WRITE_PROTECT;
    case ELOOP: return ERROR_CANT_RESOLVE_FILENAME;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF: return ERROR_INVALID_HANDLE;
    default: return ERROR_GEN_FAILURE;
    }
}

std::string ResolvePathCase(const std::string& path)
{
    if (path.empty() || Exists(path))
        return path;
    std::string resolved;
    std::size_t pos = 0;
    if (path[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    bool matching = true;  // false once a level matched nothing: the rest is kept as given
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        std::size_t end = slash == std::string::npos ? path.size() : slash;
        std::string level = path.substr(pos, end - pos);
        if (!level.empty()) {
            std::string candidate = resolved + level;
            if (matching && level != "." && level != ".." && !Exists(candidate)) {
                std::string found = FindEntryIgnoringCase(resolved, level);
                if (found.empty())
                    matching = false;
                else
                    candidate = resolved + found;
            }
            resolved = candidate;
        }
        if (slash == std::string::npos)
            break;
        if (!resolved.empty() && resolved.back() != '/')
            resolved += '/';
        pos = slash + 1;
    }
    return resolved;
}

} // namespace win32

BOOL CloseHandle(HANDLE object)
{
    if (object == nullptr || object == INVALID_HANDLE_VALUE)
        return Fail(ERROR_INVALID_HANDLE);
    delete static_cast<win32::KernelObject*>(object);
    return TRUE;
}

DWORD GetLastError()
{
    return tLastError;
}

void SetLastError(DWORD error)
{
    tLastError = error;
}

HANDLE CreateFileA(LPCSTR path, DWORD desiredAccess, DWORD /*shareMode*/,
    SECURITY_ATTRIBUTES* /*security*/, DWORD creationDisposition, DWORD flagsAndAttributes,
    HANDLE /*templateFile*/)
{
    if (path == nullptr || *path == '\0') {
        tLastError = ERROR_PATH_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    int flags = O_CLOEXEC;
    bool reading = (desiredAccess & GENERIC_READ) != 0;
    bool writing = (desiredAccess & GENERIC_WRITE) != 0;
    flags |= (reading && writing) ? O_RDWR : writing ? O_WRONLY : O_RDONLY;
    switch (creationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING:
        if (!writing) {
            tLastError = ERROR_INVALID_PARAMETER;
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default: tLastError = ERROR_INVALID_PARAMETER; return INVALID_HANDLE_VALUE;
    }
    std::string hostPath = win32::ResolvePathCase(path);
    bool existed = Exists(hostPath);
    struct stat info {};
    if (existed && ::stat(hostPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        if ((flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS) == 0 || writing ||
            creationDisposition == CREATE_NEW) {
            tLastError = creationDisposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED;
            return INVALID_HANDLE_VALUE;
        }
        flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    } else if (existed && ::stat(hostPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        // Pipes, sockets and devices are not files of the program: opening a pipe would block.
        tLastError = ERROR_ACCESS_DENIED;
        return INVALID_HANDLE_VALUE;
    }
    int fd = ::open(hostPath.c_str(), flags, 0666);
    if (fd < 0) {
        int error = errno;
        if (error == EEXIST)
            tLastError = ERROR_FILE_EXISTS;
        else if (error == ENOENT && (flags & O_CREAT) != 0)
            tLastError = ERROR_PATH_NOT_FOUND;
        else
            tLastError = win32::ErrorFromErrno(error);
        return INVALID_HANDLE_VALUE;
    }
    tLastError = (existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS))
                     ? ERROR_ALREADY_EXISTS
                     : ERROR_SUCCESS;
    return static_cast<win32::KernelObject*>(new FileObject(fd, (flags & O_DIRECTORY) != 0));
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD byteCount, DWORD* outBytesRead, LPVOID overlapped)
{
    if (outBytesRead != nullptr)
        *outBytesRead = 0;
    FileObject* object = AsFile(file);
    if (object == nullptr || object->IsFolder())
        return Fail(ERROR_INVALID_HANDLE);
    if (overlapped != nullptr || (buffer == nullptr && byteCount > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    while (done < byteCount) {
        ssize_t n = ::read(object->Fd(), static_cast<char*>(buffer) + done, byteCount - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (outBytesRead != nullptr)
                *outBytesRead = done;
            return Fail(win32::ErrorFromErrno(errno));
        }
        if (n == 0)
            break;
        done += DWORD(n);
    }
    if (outBytesRead != nullptr)
        *outBytesRead = done;
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD byteCount, DWORD* outBytesWritten,
    LPVOID overlapped)
{
    if (outBytesWritten != nullptr)
        *outBytesWritten = 0;
    FileObject* object = AsFile(file);
    if (object == nullptr || object->IsFolder())
        return Fail(ERROR_INVALID_HANDLE);
    if (overlapped != nullptr || (buffer == nullptr && byteCount > 0))
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD done = 0;
    while (done < byteCount) {
        ssize_t n = ::write(object->Fd(), static_cast<const char*>(buffer) + done, byteCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (outBytesWritten != nullptr)
                *outBytesWritten = done;
            return Fail(n == 0 ? ERROR_DISK_FULL : win32::ErrorFromErrno(errno));
        }
        done += DWORD(n);
    }
    if (outBytesWritten != nullptr)
        *outBytesWritten = done;
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL SetFilePointerEx(HANDLE file, LONGLONG distance, LONGLONG* outNewPosition, DWORD moveMethod)
{
    FileObject* object = AsFile(file);
    if (object == nullptr || object->IsFolder())
        return Fail(ERROR_INVALID_HANDLE);
    int whence = moveMethod == FILE_BEGIN ? SEEK_SET
                 : moveMethod == FILE_CURRENT ? SEEK_CUR
                 : moveMethod == FILE_END ? SEEK_END
                                            : -1;
    if (whence < 0)
        return Fail(ERROR_INVALID_PARAMETER);
    off_t base = 0;
    if (whence == SEEK_CUR)
        base = ::lseek(object->Fd(), 0, SEEK_CUR);
    else if (whence == SEEK_END) {
        struct stat info {};
        if (::fstat(object->Fd(), &info) != 0)
            return Fail(win32::ErrorFromErrno(errno));
        base = info.st_size;
    }
    if (base < 0)
        return Fail(win32::ErrorFromErrno(errno));
    if ((distance < 0 && base + distance < 0))
        return Fail(ERROR_NEGATIVE_SEEK);
    off_t position = ::lseek(object->Fd(), base + distance, SEEK_SET);
    if (position < 0)
        return Fail(win32::ErrorFromErrno(errno));
    if (outNewPosition != nullptr)
        *outNewPosition = position;
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distanceLow, LONG* ioDistanceHigh, DWORD moveMethod)
{
    LONGLONG distance = ioDistanceHigh != nullptr
                            ? LONGLONG((uint64_t(uint32_t(*ioDistanceHigh)) << 32) | uint32_t(distanceLow))
                            : LONGLONG(distanceLow);
    LONGLONG position = 0;
    if (!SetFilePointerEx(file, distance, &position, moveMethod))
        return INVALID_SET_FILE_POINTER;
    if (ioDistanceHigh != nullptr)
        *ioDistanceHigh = LONG(uint64_t(position) >> 32);
    return DWORD(uint64_t(position) & 0xFFFFFFFF);
}

BOOL SetEndOfFile(HANDLE file)
{
    FileObject* object = AsFile(file);
    if (object == nullptr || object->IsFolder())
        return Fail(ERROR_INVALID_HANDLE);
    off_t position = ::lseek(object->Fd(), 0, SEEK_CUR);
    if (position < 0 || ::ftruncate(object->Fd(), position) != 0)
        return Fail(win32::ErrorFromErrno(errno));
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LONGLONG* outSize)
{
    FileObject* object = AsFile(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    struct stat info {};
    if (::fstat(object->Fd(), &info) != 0)
        return Fail(win32::ErrorFromErrno(errno));
    if (outSize != nullptr)
        *outSize = object->IsFolder() ? 0 : info.st_size;
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* outHigh)
{
    LONGLONG size = 0;
    if (!GetFileSizeEx(file, &size))
        return INVALID_FILE_SIZE;
    if (outHigh != nullptr)
        *outHigh = DWORD(uint64_t(size) >> 32);
    return DWORD(uint64_t(size) & 0xFFFFFFFF);
}

BOOL FlushFileBuffers(HANDLE file)
{
    FileObject* object = AsFile(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    if (::fsync(object->Fd()) != 0)
        return Fail(win32::ErrorFromErrno(errno));
    return TRUE;
}

BOOL GetFileTime(HANDLE file, FILETIME* outCreation, FILETIME* outLastAccess, FILETIME* outLastWrite)
{
    FileObject* object = AsFile(file);
    if (object == nullptr)
        return Fail(ERROR_INVALID_HANDLE);
    struct stat info {};
    if (::fstat(object->Fd(), &info) != 0)
        return Fail(win32::ErrorFromErrno(errno));
    if (outCreation != nullptr)
        *outCreation = ToFileTime(info.st_ctim);
    if (outLastAccess != nullptr)
        *outLastAccess = ToFileTime(info.st_atim);
    if (outLastWrite != nullptr)
        *outLastWrite = ToFileTime(info.st_mtim);
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* outLocal)
{
    if (utc == nullptr || outLocal == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    int64_t units = FromFileTime(*utc);
    time_t seconds = time_t((units - kFileTimeUnixEpoch) / 10000000);
    struct tm fields {};
    if (::localtime_r(&seconds, &fields) == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    int64_t local = units + int64_t(fields.tm_gmtoff) * 10000000;
    outLocal->dwLowDateTime = DWORD(uint64_t(local) & 0xFFFFFFFF);
    outLocal->dwHighDateTime = DWORD(uint64_t(local) >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* outFields)
{
    if (time == nullptr || outFields == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    int64_t units = FromFileTime(*time);
    if (units < 0)
        return Fail(ERROR_INVALID_PARAMETER);
    int64_t sinceUnix = units - kFileTimeUnixEpoch;
    int64_t seconds = sinceUnix >= 0 ? sinceUnix / 10000000 : -((-sinceUnix + 9999999) / 10000000);
    int64_t remainder = sinceUnix - seconds * 10000000;
    time_t t = time_t(seconds);
    struct tm fields {};
    if (::gmtime_r(&t, &fields) == nullptr)
        return Fail(ERROR_INVALID_PARAMETER);
    outFields->wYear = WORD(fields.tm_year + 1900);
    outFields->wMonth = WORD(fields.tm_mon + 1);
    outFields->wDayOfWeek = WORD(fields.tm_wday);
    outFields->wDay = WORD(fields.tm_mday);
    outFields->wHour = WORD(fields.tm_hour);
    outFields->wMinute = WORD(fields.tm_min);
    outFields->wSecond = WORD(fields.tm_sec > 59 ? 59 : fields.tm_sec);
    outFields->wMilliseconds = WORD(remainder / 10000);
    return TRUE;
}

HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* /*security*/, DWORD protect,
    DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name)
{
    FileObject* object = AsFile(file);
    if (object == nullptr || object->IsFolder()) {
        tLastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    if (protect != PAGE_READONLY || name != nullptr) {
        tLastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(object->Fd(), &info) != 0) {
        tLastError = win32::ErrorFromErrno(errno);
        return nullptr;
    }
    int64_t size = info.st_size;
    int64_t maximum = (int64_t(maximumSizeHigh) << 32) | int64_t(maximumSizeLow);
    if (maximum != 0 && maximum != size) {
        tLastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    if (size <= 0) {
        tLastError = ERROR_FILE_INVALID;
        return nullptr;
    }
    int fd = ::fcntl(object->Fd(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0) {
        tLastError = win32::ErrorFromErrno(errno);
        return nullptr;
    }
    tLastError = ERROR_SUCCESS;
    return static_cast<win32::KernelObject*>(new MappingObject(fd, size));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh,
    DWORD fileOffsetLow, std::size_t bytesToMap)
{
    auto* object = (mapping == nullptr || mapping == INVALID_HANDLE_VALUE)
                       ? nullptr
                       : dynamic_cast<MappingObject*>(static_cast<win32::KernelObject*>(mapping));
    if (object == nullptr) {
        tLastError = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    if (desiredAccess != FILE_MAP_READ || fileOffsetHigh != 0 || fileOffsetLow != 0 ||
        uint64_t(bytesToMap) > uint64_t(object->Size())) {
        tLastError = ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    std::size_t length = bytesToMap != 0 ? bytesToMap : std::size_t(object->Size());
    void* view = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, object->Fd(), 0);
    if (view == MAP_FAILED) {
        tLastError = errno == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : win32::ErrorFromErrno(errno);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(ViewsMutex());
        Views()[view] = length;
    }
    tLastError = ERROR_SUCCESS;
    return view;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    std::size_t length = 0;
    {
        std::lock_guard<std::mutex> lock(ViewsMutex());
        auto found = Views().find(baseAddress);
        if (found == Views().end())
            return Fail(ERROR_INVALID_PARAMETER);
        length = found->second;
        Views().erase(found);
    }
    if (::munmap(const_cast<void*>(baseAddress), length) != 0)
        return Fail(win32::ErrorFromErrno(errno));
    tLastError = ERROR_SUCCESS;
    return TRUE;
}

bool win32::AppendPrivateLine(const char* path, const std::string& line)
{
    if (path == nullptr || *path == 0)
        return false;
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string bytes = line + "\n";
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    ::close(fd);
    return done == bytes.size();
}

bool win32::CreatePrivateFile(const char* path)
{
    if (path == nullptr || *path == 0)
        return false;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
