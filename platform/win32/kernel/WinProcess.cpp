// Process-level calls over POSIX: named mutexes as lock files, the atom table, the program file,
// version and memory answers, sleeping, dynamic libraries, and the per-user instance channel.

#include "platform/win32/WinProcess.h"

#include "platform/win32/kernel/InstanceChannel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

// ---- Mutexes ----

class MutexObject : public win32::KernelObject {
public:
    explicit MutexObject(int lockFd) : mLockFd(lockFd) {}
    ~MutexObject() override
    {
        if (mLockFd >= 0)
            ::close(mLockFd); // drops the lock
    }

private:
    int mLockFd; // -1 when another handle holds the name
};

// A file name for a mutex name: letters and digits kept, everything else as %XX; long names
// end in a hash so that the file name stays short.
std::string LockFileNameFor(const std::string& name)
{
    std::string out = "nocturo-mutex-";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : name) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() > 120) {
        uint64_t h = 1469598103934665603ULL;
        for (unsigned char c : name)
            h = (h ^ c) * 1099511628211ULL;
        char buf[24];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        out = out.substr(0, 100) + "-" + buf;
    }
    return out + ".lock";
}

// ---- Atoms ----

struct AtomEntry {
    std::string name;
    int references = 0;
};

std::mutex sAtomLock;
std::map<ATOM, AtomEntry> sAtoms;
constexpr ATOM kFirstAtom = 0xC000;

bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

ATOM FindAtomLocked(const std::string& name)
{
    for (auto& [atom, entry] : sAtoms)
        if (SameTextIgnoringCase(entry.name, name))
            return atom;
    return 0;
}

// ---- Dynamic libraries ----

struct BuiltinLibrary {
    std::string name; // upper case
    std::map<std::string, FARPROC> procs;
};

std::mutex sLibraryLock;
std::map<std::string, BuiltinLibrary>& BuiltinLibraries()
{
    static std::map<std::string, BuiltinLibrary> libraries;
    return libraries;
}

std::string UpperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return s;
}

// ---- The instance channel ----

constexpr const char* kChannelLockName = "nocturo-instance.lock";
constexpr const char* kChannelSocketName = "nocturo-instance.sock";
constexpr size_t kMaxRequestBytes = 2048;
constexpr int kServerReadTimeoutMs = 2000;
constexpr int kClientAnswerTimeoutMs = 10000;

std::mutex sChannelLock;
int sChannelLockFd = -1;
int sChannelListenFd = -1;
bool sChannelTried = false;

bool FillSocketAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.size() + 1 > sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool PeerIsThisUser(int fd)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == ::getuid();
}

// Reads until end of stream or `cap` bytes, waiting at most timeoutMs in all. False on timeout,
// error or overlong data.
bool ReadAll(int fd, std::string& out, size_t cap, int timeoutMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[512];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, int(left));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (out.size() + size_t(n) > cap)
            return false;
        out.append(buf, size_t(n));
    }
}

bool WriteAll(int fd, const std::string& data)
{
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

bool IsPrintableField(const std::string& field, size_t limit = win32::kMaxFieldBytes)
{
    if (field.size() > limit)
        return false;
    return std::none_of(field.begin(), field.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------

namespace win32 {

std::string RuntimeFolder()
{
    const uid_t uid = ::getuid();
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && xdg[0] == '/') {
        struct stat st{};
        if (::stat(xdg, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0)
            return xdg;
    }
    std::string fallback = "/tmp/nocturo-" + std::to_string(uid);
    ::mkdir(fallback.c_str(), 0700);
    struct stat st{};
    if (::lstat(fallback.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0)
        return {};
    return fallback;
}

bool OpenInstanceChannel()
{
    std::lock_guard<std::mutex> guard(sChannelLock);
    if (sChannelTried)
        return sChannelListenFd >= 0;
    sChannelTried = true;
    std::string folder = RuntimeFolder();
    if (folder.empty())
        return false;
    int lockFd = ::open((folder + "/" + kChannelLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0)
        return false;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd); // another copy owns the channel
        return false;
    }
    // Holding the lock, any socket file left behind belongs to a copy that has ended.
    std::string socketPath = folder + "/" + kChannelSocketName;
    sockaddr_un addr{};
    if (!FillSocketAddress(socketPath, addr)) {
        ::close(lockFd);
        return false;
    }
    ::unlink(socketPath.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        ::close(lockFd);
        return false;
    }
    mode_t oldMask = ::umask(0177);
    int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::umask(oldMask);
    if (bound != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        ::close(lockFd);
        return false;
    }
    sChannelLockFd = lockFd;
    sChannelListenFd = fd;
    return true;
}

int InstanceChannelListenFd()
{
    std::lock_guard<std::mutex> guard(sChannelLock);
    return sChannelListenFd;
}

void CloseInstanceChannel()
{
    std::lock_guard<std::mutex> guard(sChannelLock);
    if (sChannelListenFd >= 0) {
        std::string folder = RuntimeFolder();
        if (!folder.empty())
            ::unlink((folder + "/" + kChannelSocketName).c_str());
        ::close(sChannelListenFd);
    }
    if (sChannelLockFd >= 0)
        ::close(sChannelLockFd);
    sChannelListenFd = -1;
    sChannelLockFd = -1;
    sChannelTried = false;
}

namespace {
std::mutex sCrossingLock;
std::vector<std::string> sCrossingMessages;
} // namespace

void DeclareCrossingMessage(const char* name)
{
    std::lock_guard<std::mutex> guard(sCrossingLock);
    if (std::find(sCrossingMessages.begin(), sCrossingMessages.end(), name) == sCrossingMessages.end())
        sCrossingMessages.push_back(name);
}

bool IsCrossingMessage(const std::string& name)
{
    std::lock_guard<std::mutex> guard(sCrossingLock);
    return std::find(sCrossingMessages.begin(), sCrossingMessages.end(), name) != sCrossingMessages.end();
}

void ForgetCrossingMessagesForTesting()
{
    std::lock_guard<std::mutex> guard(sCrossingLock);
    sCrossingMessages.clear();
}

bool ParseInstanceRequest(const std::string& bytes, std::vector<std::string>& outFields)
{
    outFields.clear();
    if (bytes.empty() || bytes.back() != '\n')
        return false;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        outFields.push_back(bytes.substr(start, end - start));
        // A DDE execute's command (its fourth field) may be longer than the other fields.
        const bool command = outFields.size() == 4 && outFields[0] == "DDEX";
        if (!IsPrintableField(outFields.back(), command ? win32::kMaxDdeCommandBytes : win32::kMaxFieldBytes) ||
            outFields.size() > 5)
            return false;
        start = end + 1;
    }
    if (outFields.size() == 3 && (outFields[0] == "FIND" || outFields[0] == "DDEC"))
        return true;
    if (outFields.size() == 4 && outFields[0] == "DDEX")
        return true;
    if (outFields.size() == 5 && outFields[0] == "POST" && !outFields[3].empty())
        return true;
    outFields.clear();
    return false;
}

bool AcceptInstanceRequest(std::vector<std::string>& outFields, int& outConnection)
{
    outConnection = -1;
    int listenFd = InstanceChannelListenFd();
    if (listenFd < 0)
        return false;
    int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return false;
    std::string request;
    if (!PeerIsThisUser(fd) || !ReadAll(fd, request, kMaxRequestBytes, kServerReadTimeoutMs) ||
        !ParseInstanceRequest(request, outFields)) {
        ::close(fd);
        return false;
    }
    outConnection = fd;
    return true;
}

void ReplyInstanceRequest(int connection, bool answer)
{
    if (connection < 0)
        return;
    WriteAll(connection, answer ? "1\n" : "0\n");
    ::close(connection);
}

bool SendInstanceRequest(const std::vector<std::string>& fields)
{
    if (InstanceChannelListenFd() >= 0)
        return false; // this process owns the channel: there is no one else to ask
    std::string request;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& field = fields[i];
        const bool command = i == 3 && fields[0] == "DDEX";
        if (!IsPrintableField(field, command ? kMaxDdeCommandBytes : kMaxFieldBytes))
            return false;
        request += field;
        request += '\n';
    }
    std::string folder = RuntimeFolder();
    sockaddr_un addr{};
    if (folder.empty() || !FillSocketAddress(folder + "/" + kChannelSocketName, addr))
        return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && PeerIsThisUser(fd) &&
              WriteAll(fd, request) && ::shutdown(fd, SHUT_WR) == 0;
    std::string answer;
    ok = ok && ReadAll(fd, answer, 16, kClientAnswerTimeoutMs) && answer == "1\n";
    ::close(fd);
    return ok;
}

void RegisterBuiltinProc(const char* libraryName, const char* procName, FARPROC proc)
{
    std::lock_guard<std::mutex> guard(sLibraryLock);
    auto& library = BuiltinLibraries()[UpperAscii(libraryName)];
    library.name = UpperAscii(libraryName);
    library.procs[procName] = proc;
}

} // namespace win32

// ---- Mutexes ----

HANDLE CreateMutexA(SECURITY_ATTRIBUTES*, BOOL, LPCSTR name)
{
    if (name == nullptr || name[0] == '\0') {
        SetLastError(ERROR_SUCCESS);
        return static_cast<win32::KernelObject*>(new MutexObject(-1));
    }
    std::string folder = win32::RuntimeFolder();
    if (folder.empty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    std::string path = folder + "/" + LockFileNameFor(name);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        SetLastError(win32::ErrorFromErrno(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        SetLastError(ERROR_ALREADY_EXISTS);
        return static_cast<win32::KernelObject*>(new MutexObject(-1));
    }
    // The first owner of a named mutex is the copy of the program that others hand over to.
    win32::OpenInstanceChannel();
    SetLastError(ERROR_SUCCESS);
    return static_cast<win32::KernelObject*>(new MutexObject(fd));
}

BOOL ReleaseMutex(HANDLE mutex)
{
    // Ownership is the handle's for its whole life; nothing waits on these mutexes.
    if (mutex == nullptr || dynamic_cast<MutexObject*>(static_cast<win32::KernelObject*>(mutex)) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// ---- Atoms ----

ATOM GlobalAddAtomA(LPCSTR name)
{
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string text(name, strnlen(name, 256));
    if (text.empty() || text.size() > 255) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> guard(sAtomLock);
    if (ATOM found = FindAtomLocked(text)) {
        ++sAtoms[found].references;
        return found;
    }
    for (uint32_t candidate = kFirstAtom; candidate <= 0xFFFF; ++candidate) {
        if (sAtoms.count(ATOM(candidate)) == 0) {
            sAtoms[ATOM(candidate)] = AtomEntry{text, 1};
            return ATOM(candidate);
        }
    }
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}

ATOM GlobalFindAtomA(LPCSTR name)
{
    if (name == nullptr)
        return 0;
    std::lock_guard<std::mutex> guard(sAtomLock);
    return FindAtomLocked(std::string(name, strnlen(name, 256)));
}

UINT GlobalGetAtomNameA(ATOM atom, LPSTR outName, int capacity)
{
    if (outName == nullptr || capacity <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> guard(sAtomLock);
    auto it = sAtoms.find(atom);
    if (it == sAtoms.end()) {
        outName[0] = '\0';
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    size_t n = std::min(it->second.name.size(), size_t(capacity - 1));
    std::memcpy(outName, it->second.name.data(), n);
    outName[n] = '\0';
    return UINT(n);
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    std::lock_guard<std::mutex> guard(sAtomLock);
    auto it = sAtoms.find(atom);
    if (it == sAtoms.end())
        return atom; // failure answers the atom itself
    if (--it->second.references <= 0)
        sAtoms.erase(it);
    return 0;
}

// ---- Program file and system ----

DWORD GetModuleFileNameA(HMODULE module, LPSTR outPath, DWORD capacity)
{
    if (outPath == nullptr || capacity == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path;
    if (module == nullptr) {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
        if (n <= 0) {
            outPath[0] = '\0';
            SetLastError(win32::ErrorFromErrno(errno));
            return 0;
        }
        path.assign(buf, size_t(n));
    } else {
        Dl_info info{};
        void* symbol = ::dlsym(reinterpret_cast<void*>(module), "DoOperation");
        if (symbol == nullptr || ::dladdr(symbol, &info) == 0 || info.dli_fname == nullptr) {
            outPath[0] = '\0';
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        path = info.dli_fname;
    }
    if (path.size() + 1 > capacity) {
        std::memcpy(outPath, path.data(), capacity - 1);
        outPath[capacity - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return capacity;
    }
    std::memcpy(outPath, path.c_str(), path.size() + 1);
    SetLastError(ERROR_SUCCESS);
    return DWORD(path.size());
}

HMODULE GetModuleHandleA(LPCSTR moduleName)
{
    static char sProgramModule;
    if (moduleName == nullptr)
        return reinterpret_cast<HMODULE>(&sProgramModule);
    void* handle = ::dlopen(moduleName, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        ::dlclose(handle); // the library stays loaded by whoever loaded it
    return reinterpret_cast<HMODULE>(handle);
}

void GetSystemInfo(SYSTEM_INFO* outInfo)
{
    if (outInfo == nullptr)
        return;
    std::memset(outInfo, 0, sizeof *outInfo);
#if defined(__x86_64__)
    outInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    outInfo->dwProcessorType = 8664;
#elif defined(__i386__)
    outInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    outInfo->dwProcessorType = 586;
#else
    outInfo->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
    outInfo->wProcessorLevel = 6;
    const long pageSize = sysconf(_SC_PAGESIZE);
    outInfo->dwPageSize = pageSize > 0 ? DWORD(pageSize) : 4096;
    const long processors = sysconf(_SC_NPROCESSORS_ONLN);
    outInfo->dwNumberOfProcessors = processors > 0 ? DWORD(processors) : 1;
}

BOOL GetVersionExA(OSVERSIONINFOA* ioInfo)
{
    if (ioInfo == nullptr || ioInfo->dwOSVersionInfoSize < sizeof(OSVERSIONINFOA)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    ioInfo->dwMajorVersion = 5;
    ioInfo->dwMinorVersion = 1;
    ioInfo->dwBuildNumber = 2600;
    ioInfo->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(ioInfo->szCSDVersion, 0, sizeof ioInfo->szCSDVersion);
    return TRUE;
}

void GlobalMemoryStatus(MEMORYSTATUS* outStatus)
{
    if (outStatus == nullptr)
        return;
    auto clamp = [](uint64_t bytes) { return DWORD(std::min<uint64_t>(bytes, 0xFFFFFFFFULL)); };
    struct sysinfo si{};
    ::sysinfo(&si);
    uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    uint64_t total = uint64_t(si.totalram) * unit;
    uint64_t avail = (uint64_t(si.freeram) + uint64_t(si.bufferram)) * unit;
    outStatus->dwLength = sizeof(MEMORYSTATUS);
    outStatus->dwMemoryLoad = total ? DWORD(100 - (avail * 100) / total) : 0;
    outStatus->dwTotalPhys = clamp(total);
    outStatus->dwAvailPhys = clamp(avail);
    outStatus->dwTotalPageFile = clamp(total + uint64_t(si.totalswap) * unit);
    outStatus->dwAvailPageFile = clamp(avail + uint64_t(si.freeswap) * unit);
    outStatus->dwTotalVirtual = 0x7FFE0000; // a 32-bit program's 2 GiB
    outStatus->dwAvailVirtual = 0x7FFE0000;
}

BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* ioStatus)
{
    if (ioStatus == nullptr || ioStatus->dwLength != sizeof(MEMORYSTATUSEX))
        return FALSE;
    struct sysinfo si{};
    if (::sysinfo(&si) != 0)
        return FALSE;
    const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    const uint64_t total = uint64_t(si.totalram) * unit;
    const uint64_t avail = (uint64_t(si.freeram) + uint64_t(si.bufferram)) * unit;
    ioStatus->dwMemoryLoad = total ? DWORD(100 - (avail * 100) / total) : 0;
    ioStatus->ullTotalPhys = total;
    ioStatus->ullAvailPhys = avail;
    ioStatus->ullTotalPageFile = total + uint64_t(si.totalswap) * unit;
    ioStatus->ullAvailPageFile = avail + uint64_t(si.freeswap) * unit;
    ioStatus->ullTotalVirtual = 0x7FFE0000;
    ioStatus->ullAvailVirtual = 0x7FFE0000;
    ioStatus->ullAvailExtendedVirtual = 0;
    return TRUE;
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetCurrentProcessId()
{
    return DWORD(::getpid());
}

DWORD GetCurrentThreadId()
{
    // Asked on every message call: the system is asked once per thread.
    thread_local const DWORD id = DWORD(::syscall(SYS_gettid));
    return id;
}

// ---- Dynamic libraries ----

HMODULE LoadLibraryA(LPCSTR fileName)
{
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(sLibraryLock);
        auto& libraries = BuiltinLibraries();
        auto it = libraries.find(UpperAscii(fileName));
        if (it != libraries.end())
            return reinterpret_cast<HMODULE>(&it->second);
    }
    void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        SetLastError(126); // ERROR_MOD_NOT_FOUND
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (module == nullptr || procName == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> guard(sLibraryLock);
        for (auto& [name, library] : BuiltinLibraries()) {
            if (reinterpret_cast<HMODULE>(&library) == module) {
                auto it = library.procs.find(procName);
                if (it == library.procs.end()) {
                    SetLastError(127); // ERROR_PROC_NOT_FOUND
                    return nullptr;
                }
                return it->second;
            }
        }
    }
    void* symbol = ::dlsym(reinterpret_cast<void*>(module), procName);
    if (symbol == nullptr) {
        SetLastError(127);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
    if (module == nullptr)
        return FALSE;
    {
        std::lock_guard<std::mutex> guard(sLibraryLock);
        for (auto& [name, library] : BuiltinLibraries())
            if (reinterpret_cast<HMODULE>(&library) == module)
                return TRUE;
    }
    return ::dlclose(reinterpret_cast<void*>(module)) == 0;
}

// ---- Start-up services ----

int WSAStartup(WORD versionRequested, WSADATA* outData)
{
    if (outData == nullptr)
        return 10014; // WSAEFAULT
    std::memset(outData, 0, sizeof *outData);
    BYTE major = BYTE(versionRequested & 0xFF), minor = BYTE(versionRequested >> 8);
    if (major == 0)
        return 10092; // WSAVERNOTSUPPORTED
    if (major > 2 || (major == 2 && minor > 2))
        major = 2, minor = 2;
    outData->wVersion = WORD(major | (minor << 8));
    outData->wHighVersion = 0x0202;
    std::strcpy(outData->szDescription, "BSD sockets");
    std::strcpy(outData->szSystemStatus, "Running");
    outData->iMaxSockets = 0xFFFF;
    outData->iMaxUdpDg = 0xFFFF;
    return 0;
}

int WSACleanup()
{
    return 0;
}

HRESULT OleInitialize(LPVOID)
{
    return 0; // S_OK
}

void OleUninitialize() {}

void InitCommonControls() {}

namespace {
std::mutex sStringLock;
std::map<UINT, std::string>& ProgramStrings()
{
    static std::map<UINT, std::string> strings;
    return strings;
}
} // namespace

namespace win32 {
void RegisterProgramString(UINT id, const char* text)
{
    std::lock_guard<std::mutex> guard(sStringLock);
    ProgramStrings()[id] = text ? text : "";
}
} // namespace win32

int LoadStringA(HINSTANCE, UINT id, LPSTR outText, int capacity)
{
    if (outText == nullptr || capacity <= 0)
        return 0;
    std::lock_guard<std::mutex> guard(sStringLock);
    auto it = ProgramStrings().find(id);
    if (it == ProgramStrings().end()) {
        outText[0] = '\0';
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
        return 0;
    }
    size_t n = std::min(it->second.size(), size_t(capacity - 1));
    std::memcpy(outText, it->second.data(), n);
    outText[n] = '\0';
    return int(n);
}
