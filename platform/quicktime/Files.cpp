// File specifications and file forks of the media layer, over POSIX.

#include "platform/quicktime/Files.h"

#include "platform/quicktime/PositionedReads.h"
#include "platform/quicktime/ResourceFileFormat.h"
#include "platform/win32/WinFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kMaxSpecName = 255;
constexpr int32_t kRootFolderId = 2;
constexpr int32_t kFirstFolderId = 100;

// ---------------------------------------------------------------------------------------------
// Volume numbers and folder ids, handed out on first sight and kept for the run.

std::mutex sIdMutex;
std::map<dev_t, int16_t> sVolumes;
std::map<std::pair<dev_t, ino_t>, int32_t> sFolderIds;
std::map<int32_t, std::string> sFolderPaths;
int32_t sNextFolderId = kFirstFolderId;

int16_t VolumeFor(dev_t device)
{
    auto found = sVolumes.find(device);
    if (found != sVolumes.end())
        return found->second;
    int16_t volume = int16_t(-1 - int(sVolumes.size() % 32000));
    sVolumes.emplace(device, volume);
    return volume;
}

int32_t FolderIdFor(const struct stat& info, const std::string& path)
{
    auto key = std::make_pair(info.st_dev, info.st_ino);
    auto found = sFolderIds.find(key);
    if (found != sFolderIds.end()) {
        // A folder that is deleted frees its inode for the next folder made on that disk: the
        // number then belongs to the folder found here, unless the known path is still the same
        // folder (under another spelling).
        std::string& known = sFolderPaths[found->second];
        if (known != path) {
            struct stat current {};
            if (::stat(known.c_str(), &current) != 0 || current.st_dev != info.st_dev ||
                current.st_ino != info.st_ino)
                known = path;
        }
        return found->second;
    }
    int32_t id = path == "/" ? kRootFolderId : sNextFolderId++;
    sFolderIds.emplace(key, id);
    sFolderPaths.emplace(id, path);
    return id;
}

// ---------------------------------------------------------------------------------------------
// Paths

std::string CurrentFolder()
{
    std::vector<char> buffer(4096);
    if (::getcwd(buffer.data(), buffer.size()) == nullptr)
        return "/";
    return buffer.data();
}

// The absolute form of path with "." and ".." levels and repeated slashes folded away, spelled
// as the disk spells it; no trailing "/" except for the root.
std::string NormalizePath(const std::string& path, const std::string& base)
{
    std::string full = (!path.empty() && path[0] == '/') ? path : base + "/" + path;
    std::vector<std::string> levels;
    std::size_t pos = 0;
    while (pos <= full.size()) {
        std::size_t slash = full.find('/', pos);
        std::size_t end = slash == std::string::npos ? full.size() : slash;
        std::string level = full.substr(pos, end - pos);
        if (level == "..") {
            if (!levels.empty())
                levels.pop_back();
        } else if (!level.empty() && level != ".") {
            levels.push_back(level);
        }
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    std::string result;
    for (const std::string& level : levels)
        result += "/" + level;
    if (result.empty())
        return "/";
    return win32::ResolvePathCase(result);
}

std::string ParentOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string SpecName(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Fills out for an absolute path (which fits): the holding folder's volume and id, 0 and 0
// when that folder is missing.
void FillSpec(const std::string& path, FSSpec* out)
{
    std::string parent = ParentOf(path);
    struct stat info {};
    out->volume = 0;
    out->parentFolderId = 0;
    if (path != "/" && ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::lock_guard<std::mutex> lock(sIdMutex);
        out->volume = VolumeFor(info.st_dev);
        out->parentFolderId = FolderIdFor(info, parent);
    } else if (path == "/" && ::stat("/", &info) == 0) {
        std::lock_guard<std::mutex> lock(sIdMutex);
        out->volume = VolumeFor(info.st_dev);
        out->parentFolderId = 1;  // the root's parent, as the folder numbering has it
        FolderIdFor(info, "/");
    }
    out->name[0] = static_cast<unsigned char>(path.size());
    std::memcpy(out->name + 1, path.data(), path.size());
}

bool ItemExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

OSErr ErrorFromErrno(int error)
{
    switch (error) {
    case 0: return noErr;
    case ENOENT:
    case ELOOP: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EACCES:
    case EPERM: return permErr;
    case EEXIST: return dupFNErr;
    case ENAMETOOLONG: return bdNamErr;
    case ENOSPC:
    case EDQUOT: return dskFulErr;
    case EMFILE:
    case ENFILE: return tmfoErr;
    case EROFS: return wPrErr;
    case EBUSY:
    case ENOTEMPTY: return fBsyErr;
    case EBADF: return rfNumErr;
    case ENOMEM: return memFullErr;
    default: return ioErr;
    }
}

bool CopyOut(const std::string& text, char* buffer, int32_t bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0)
        return false;
    if (text.size() >= std::size_t(bufferSize)) {
        buffer[0] = '\0';
        return false;
    }
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Open forks

struct OpenFork {
    int fd = -1;
    bool canRead = false;
    bool canWrite = false;
    std::mutex io; // one call at a time on this fork (its position is shared)
};

// Only the table is locked while a reference number is looked up; a read or write that blocks
// holds its own fork's lock, never the table's, so calls on other forks go on meanwhile.
std::mutex sForkMutex;
std::vector<std::shared_ptr<OpenFork>> sForks;  // reference number n is slot n - 1; null when free

// The fork of a reference number, or null. The caller locks the fork's io before using it.
std::shared_ptr<OpenFork> ForkOf(int16_t refNum)
{
    std::lock_guard<std::mutex> lock(sForkMutex);
    if (refNum <= 0 || std::size_t(refNum) > sForks.size())
        return nullptr;
    return sForks[refNum - 1];
}

OSErr LengthOf(int fd, int64_t* outLength)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return ErrorFromErrno(errno);
    *outLength = info.st_size;
    return noErr;
}

}  // namespace

OSErr NativePathNameToFSSpec(const char* path, FSSpec* out, bool allowMissing)
{
    if (path == nullptr || *path == '\0' || out == nullptr)
        return bdNamErr;
    std::string full = NormalizePath(path, CurrentFolder());
    if (full.size() > kMaxSpecName)
        return bdNamErr;
    if (!allowMissing && !ItemExists(full))
        return fnfErr;
    FillSpec(full, out);
    return noErr;
}

OSErr FSMakeFSSpecFromCString(int16_t /*volume*/, int32_t folderId, const char* text, FSSpec* out)
{
    if (text == nullptr || out == nullptr)
        return paramErr;
    std::string base;
    if (text[0] != '/') {
        std::lock_guard<std::mutex> lock(sIdMutex);
        auto found = sFolderPaths.find(folderId);
        if (found != sFolderPaths.end())
            base = found->second;
    }
    if (base.empty())
        base = CurrentFolder();
    std::string full = NormalizePath(text, base);
    if (full.size() > kMaxSpecName)
        return bdNamErr;
    FillSpec(full, out);
    if (ItemExists(full))
        return noErr;
    return IsFolder(ParentOf(full)) ? fnfErr : dirNFErr;
}

OSErr FSMakeFSSpec(int16_t volume, int32_t folderId, const unsigned char* pascalText, FSSpec* out)
{
    std::string text;
    if (pascalText != nullptr)
        text.assign(reinterpret_cast<const char*>(pascalText + 1), pascalText[0]);
    return FSMakeFSSpecFromCString(volume, folderId, text.c_str(), out);
}

OSErr FSSpecToNativePathName(const FSSpec* spec, char* buffer, int32_t bufferSize, int16_t kind)
{
    if (buffer != nullptr && bufferSize > 0)
        buffer[0] = '\0';
    if (spec == nullptr || spec->name[0] == 0)
        return fnfErr;
    std::string name = SpecName(*spec);
    std::string text;
    switch (kind) {
    case kFSSpecFullPath:
        text = name;
        if (text != "/" && IsFolder(text))
            text += '/';
        break;
    case kFSSpecNameOnly: {
        std::size_t slash = name.rfind('/');
        text = (slash == std::string::npos || name == "/") ? name : name.substr(slash + 1);
        break;
    }
    case kFSSpecParentFolder: {
        std::size_t slash = name.rfind('/');
        text = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
        break;
    }
    default: return paramErr;
    }
    return CopyOut(text, buffer, bufferSize) ? noErr : memFullErr;
}

OSErr FSpGetItemInfo(const FSSpec* spec, FSItemInfo* outInfo)
{
    if (spec == nullptr || spec->name[0] == 0)
        return fnfErr;
    std::string name = SpecName(*spec);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return ErrorFromErrno(errno);
    struct stat linkInfo {};
    if (outInfo != nullptr) {
        outInfo->isFolder = S_ISDIR(info.st_mode);
        outInfo->isLink = ::lstat(name.c_str(), &linkInfo) == 0 && S_ISLNK(linkInfo.st_mode);
        outInfo->length = S_ISDIR(info.st_mode) ? 0 : info.st_size;
        outInfo->modifiedSeconds = info.st_mtim.tv_sec;
        outInfo->isRegular = S_ISREG(info.st_mode);
    }
    return noErr;
}

bool FSpIsSameItem(const FSSpec* a, const FSSpec* b)
{
    if (a == nullptr || b == nullptr || a->name[0] == 0 || b->name[0] == 0)
        return false;
    struct stat infoA {}, infoB {};
    return ::stat(SpecName(*a).c_str(), &infoA) == 0 && ::stat(SpecName(*b).c_str(), &infoB) == 0 &&
           infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

OSErr FSpGetFolderId(const FSSpec* spec, int32_t* outFolderId)
{
    if (spec == nullptr || spec->name[0] == 0)
        return fnfErr;
    std::string name = SpecName(*spec);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return ErrorFromErrno(errno);
    if (!S_ISDIR(info.st_mode))
        return dirNFErr;
    std::lock_guard<std::mutex> lock(sIdMutex);
    int32_t id = FolderIdFor(info, name);
    if (outFolderId != nullptr)
        *outFolderId = id;
    return noErr;
}

OSErr FolderIdToPath(int32_t folderId, char* buffer, int32_t bufferSize)
{
    std::string path;
    {
        std::lock_guard<std::mutex> lock(sIdMutex);
        auto found = sFolderPaths.find(folderId);
        if (found != sFolderPaths.end())
            path = found->second;
    }
    if (path.empty()) {
        CopyOut("", buffer, bufferSize);
        return dirNFErr;
    }
    return CopyOut(path, buffer, bufferSize) ? noErr : memFullErr;
}

OSErr FSpDelete(const FSSpec* spec)
{
    if (spec == nullptr || spec->name[0] == 0)
        return fnfErr;
    std::string name = SpecName(*spec);
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0)
        return ErrorFromErrno(errno);
    int result = S_ISDIR(info.st_mode) ? ::rmdir(name.c_str()) : ::unlink(name.c_str());
    return result == 0 ? noErr : ErrorFromErrno(errno);
}

OSErr FSpCreate(const FSSpec* spec, OSType /*creator*/, OSType /*fileType*/, int16_t /*scriptCode*/)
{
    if (spec == nullptr || spec->name[0] == 0)
        return bdNamErr;
    std::string name = SpecName(*spec);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == ENOENT ? dirNFErr : ErrorFromErrno(errno);
    ::close(fd);
    return noErr;
}

OSErr FSpCreateResFile(const FSSpec* spec, OSType creator, OSType fileType, int16_t scriptCode)
{
    OSErr result = FSpCreate(spec, creator, fileType, scriptCode);
    if (result != noErr)
        return result;
    std::vector<uint8_t> bytes;
    std::string message;
    if (!BuildResourceFile({}, bytes, message))
        return ioErr;
    std::string side = SpecName(*spec) + ".qtr";
    int fd = ::open(side.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return ErrorFromErrno(errno);
    bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    written = ::close(fd) == 0 && written;
    if (!written) {
        ::unlink(side.c_str());
        return dskFulErr;
    }
    return noErr;
}

OSErr FSpOpenDF(const FSSpec* spec, int8_t permission, int16_t* outRefNum)
{
    if (outRefNum != nullptr)
        *outRefNum = -1;
    if (spec == nullptr || spec->name[0] == 0 || outRefNum == nullptr)
        return paramErr;
    std::string name = SpecName(*spec);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return ErrorFromErrno(errno);
    if (!S_ISREG(info.st_mode))
        return fnfErr;  // folders, pipes and devices have no data fork
    auto made = std::make_shared<OpenFork>();
    OpenFork& fork = *made;
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (permission) {
    case fsRdPerm: fork.canRead = true; fork.fd = ::open(name.c_str(), flags | O_RDONLY); break;
    case fsWrPerm: fork.canWrite = true; fork.fd = ::open(name.c_str(), flags | O_WRONLY); break;
    case fsRdWrPerm:
        fork.canRead = fork.canWrite = true;
        fork.fd = ::open(name.c_str(), flags | O_RDWR);
        break;
    default:
        fork.canRead = fork.canWrite = true;
        fork.fd = ::open(name.c_str(), flags | O_RDWR);
        if (fork.fd < 0 && (errno == EACCES || errno == EROFS)) {
            fork.canWrite = false;
            fork.fd = ::open(name.c_str(), flags | O_RDONLY);
        }
        break;
    }
    if (fork.fd < 0)
        return ErrorFromErrno(errno);
    if (::fstat(fork.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fork.fd);
        return fnfErr;
    }
    ::fcntl(fork.fd, F_SETFL, ::fcntl(fork.fd, F_GETFL) & ~O_NONBLOCK);
    std::lock_guard<std::mutex> lock(sForkMutex);
    std::size_t slot = 0;
    while (slot < sForks.size() && sForks[slot] != nullptr)
        ++slot;
    if (slot >= 32767) {
        ::close(fork.fd);
        return tmfoErr;
    }
    if (slot == sForks.size())
        sForks.push_back(made);
    else
        sForks[slot] = made;
    *outRefNum = int16_t(slot + 1);
    return noErr;
}

OSErr FSClose(int16_t refNum)
{
    std::shared_ptr<OpenFork> fork;
    {
        std::lock_guard<std::mutex> lock(sForkMutex);
        if (refNum <= 0 || std::size_t(refNum) > sForks.size() || sForks[refNum - 1] == nullptr)
            return rfNumErr;
        fork = std::move(sForks[refNum - 1]);
        sForks[refNum - 1] = nullptr;
    }
    // A call still running on the fork finishes first.
    std::lock_guard<std::mutex> io(fork->io);
    int result = ::close(fork->fd);
    fork->fd = -1;
    return result == 0 ? noErr : ErrorFromErrno(errno);
}

OSErr SetFPos(int16_t refNum, int16_t mode, int32_t offset)
{
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    int64_t length = 0;
    if (OSErr error = LengthOf(fork->fd, &length))
        return error;
    int64_t mark = ::lseek(fork->fd, 0, SEEK_CUR);
    int64_t target = 0;
    switch (mode) {
    case fsAtMark: return noErr;
    case fsFromStart: target = offset; break;
    case fsFromLEOF: target = length + offset; break;
    case fsFromMark: target = mark + offset; break;
    default: return paramErr;
    }
    if (target < 0)
        return posErr;
    if (target > length)
        return eofErr;
    if (::lseek(fork->fd, off_t(target), SEEK_SET) < 0)
        return ErrorFromErrno(errno);
    return noErr;
}

OSErr GetFPos(int16_t refNum, int32_t* outPosition)
{
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    off_t mark = ::lseek(fork->fd, 0, SEEK_CUR);
    if (mark < 0)
        return ErrorFromErrno(errno);
    if (mark > INT32_MAX)
        return ioErr;
    if (outPosition != nullptr)
        *outPosition = int32_t(mark);
    return noErr;
}

OSErr GetEOF(int16_t refNum, int32_t* outLength)
{
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    int64_t length = 0;
    if (OSErr error = LengthOf(fork->fd, &length))
        return error;
    if (length > INT32_MAX)
        return ioErr;  // files past 2 GB cannot be addressed with 32-bit positions
    if (outLength != nullptr)
        *outLength = int32_t(length);
    return noErr;
}

OSErr SetEOF(int16_t refNum, int32_t length)
{
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    if (length < 0)
        return paramErr;
    if (!fork->canWrite)
        return wrPermErr;
    if (::ftruncate(fork->fd, off_t(length)) != 0)
        return ErrorFromErrno(errno);
    if (::lseek(fork->fd, 0, SEEK_CUR) > length)
        ::lseek(fork->fd, off_t(length), SEEK_SET);
    return noErr;
}

namespace {

// Reads up to *ioCount bytes of the fork at the marker (offset < 0, the marker moving on) or at
// the offset (the marker staying), retrying interrupted reads: eofErr when the fork ends first,
// *ioCount the bytes read.
OSErr ReadFork(int16_t refNum, int64_t offset, int32_t* ioCount, void* buffer)
{
    if (ioCount == nullptr)
        return paramErr;
    int32_t wanted = *ioCount;
    *ioCount = 0;
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    if (wanted < 0 || (buffer == nullptr && wanted > 0))
        return paramErr;
    if (!fork->canRead)
        return permErr;
    int32_t done = 0;
    while (done < wanted) {
        char* into = static_cast<char*>(buffer) + done;
        const std::size_t count = std::size_t(wanted - done);
        ssize_t n = offset < 0 ? ::read(fork->fd, into, count) : ::pread(fork->fd, into, count, off_t(offset) + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *ioCount = done;
            return ErrorFromErrno(errno);
        }
        if (n == 0)
            break;
        done += int32_t(n);
    }
    *ioCount = done;
    return done < wanted ? eofErr : noErr;
}

} // namespace

OSErr FSRead(int16_t refNum, int32_t* ioCount, void* buffer)
{
    return ReadFork(refNum, -1, ioCount, buffer);
}

OSErr FSReadAt(int16_t refNum, int32_t offset, int32_t* ioCount, void* buffer)
{
    if (offset < 0) {
        if (ioCount != nullptr)
            *ioCount = 0;
        return paramErr;
    }
    return ReadFork(refNum, offset, ioCount, buffer);
}

OSErr FSFlushFork(int16_t refNum)
{
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    if (fork->fd < 0)
        return rfNumErr;
    return ::fsync(fork->fd) == 0 ? noErr : ErrorFromErrno(errno);
}

OSErr FSWrite(int16_t refNum, int32_t* ioCount, const void* buffer)
{
    if (ioCount == nullptr)
        return paramErr;
    int32_t wanted = *ioCount;
    *ioCount = 0;
    const std::shared_ptr<OpenFork> fork = ForkOf(refNum);
    if (fork == nullptr)
        return rfNumErr;
    std::lock_guard<std::mutex> io(fork->io);
    if (wanted < 0 || (buffer == nullptr && wanted > 0))
        return paramErr;
    if (!fork->canWrite)
        return wrPermErr;
    int32_t done = 0;
    while (done < wanted) {
        ssize_t n = ::write(fork->fd, static_cast<const char*>(buffer) + done, std::size_t(wanted - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *ioCount = done;
            return n == 0 ? dskFulErr : ErrorFromErrno(errno);
        }
        done += int32_t(n);
    }
    *ioCount = done;
    return noErr;
}
