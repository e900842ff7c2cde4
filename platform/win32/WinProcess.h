#pragma once
// Process-level calls of the Win32 layer over POSIX: named mutexes (one copy of the program per
// user), global atoms, the program file, the system version and memory, sleeping, dynamic
// libraries, process and thread ids. Errors are reported through GetLastError (WinFile.h).

#include "platform/win32/WinFile.h"
#include "platform/win32/WinTypes.h"

using FARPROC = void (*)();

// ---- Named mutexes ----

// A named mutex is an exclusive lock on a per-user lock file in $XDG_RUNTIME_DIR, held while the
// handle is open. When another handle (in this or another process) already holds the name, the
// answer is still a handle and GetLastError() gives ERROR_ALREADY_EXISTS (the single-instance
// test). An unnamed mutex is process-local. CloseHandle releases it.
// The first process to own a named mutex also opens the per-user channel through which a second
// copy's FindWindowA/PostMessageA reach it (see FindWindowA).
HANDLE CreateMutexA(SECURITY_ATTRIBUTES* attributes, BOOL initialOwner, LPCSTR name);
BOOL ReleaseMutex(HANDLE mutex);

// ---- Global atoms ----

// The atom table of this process (0xC000 and up, reference-counted, names compared ignoring
// case). Names are 1 to 255 bytes; a longer or empty name is refused with 0. Across processes an
// atom travels as its text (PostMessageA to another copy of the program).
ATOM GlobalAddAtomA(LPCSTR name);
ATOM GlobalFindAtomA(LPCSTR name);
UINT GlobalGetAtomNameA(ATOM atom, LPSTR outName, int capacity);
ATOM GlobalDeleteAtom(ATOM atom);

// ---- Program file and system ----

// The full path of the running program (module null) from /proc/self/exe, cut to fit with a
// terminator; the answer is the length copied (capacity when cut, with ERROR_INSUFFICIENT_BUFFER).
DWORD GetModuleFileNameA(HMODULE module, LPSTR outPath, DWORD capacity);
HMODULE GetModuleHandleA(LPCSTR moduleName);

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    CHAR szCSDVersion[128];
};
constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// Answers an NT-family system (5.1).
BOOL GetVersionExA(OSVERSIONINFOA* ioInfo);

// The processor: architecture, level and count. This host answers its own architecture
// (PROCESSOR_ARCHITECTURE_AMD64 on x86-64, PROCESSOR_ARCHITECTURE_INTEL on 32-bit x86) with
// level 6, and the number of processors online.
constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;
struct SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
void GetSystemInfo(SYSTEM_INFO* outInfo);

struct MEMORYSTATUS {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    DWORD dwTotalPhys;
    DWORD dwAvailPhys;
    DWORD dwTotalPageFile;
    DWORD dwAvailPageFile;
    DWORD dwTotalVirtual;
    DWORD dwAvailVirtual;
};
// Physical memory from sysinfo; sizes above 4 GiB are held at 0xFFFFFFFF as the 32-bit call does.
void GlobalMemoryStatus(MEMORYSTATUS* outStatus);

// The same figures in 64 bits, unclipped. The length field must be set to the record's size
// first; FALSE for another length.
struct MEMORYSTATUSEX {
    DWORD dwLength;
    DWORD dwMemoryLoad;
    uint64_t ullTotalPhys;
    uint64_t ullAvailPhys;
    uint64_t ullTotalPageFile;
    uint64_t ullAvailPageFile;
    uint64_t ullTotalVirtual;
    uint64_t ullAvailVirtual;
    uint64_t ullAvailExtendedVirtual;
};
BOOL GlobalMemoryStatusEx(MEMORYSTATUSEX* ioStatus);

void Sleep(DWORD milliseconds);
DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// ---- Dynamic libraries ----

// dlopen/dlsym. "MSIMG32.DLL" (any case) answers a handle of the layer itself, whose
// "AlphaBlend" is the layer's own AlphaBlend once the GDI part registers it.
HMODULE LoadLibraryA(LPCSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);

namespace win32 {
// Entry points that the layer itself answers for LoadLibraryA of a system library name
// (e.g. "MSIMG32.DLL", "AlphaBlend"); the GDI part registers AlphaBlend here.
void RegisterBuiltinProc(const char* libraryName, const char* procName, FARPROC proc);
} // namespace win32

// ---- Start-up services with nothing to start on this host ----

// Sockets need no start-up here: WSAStartup answers success with the asked version, up to 2.2.
struct WSADATA {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[257];
    char szSystemStatus[129];
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
};
int WSAStartup(WORD versionRequested, WSADATA* outData);
int WSACleanup();

// OLE and the common controls have nothing to initialise: they answer success.
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
void InitCommonControls();

// The program's own string table (the texts a start-up failure shows before any resource file
// is open). The program registers its texts once; LoadStringA copies one, cut to the buffer
// with a terminator, and answers its length (0 for an unknown id).
int LoadStringA(HINSTANCE instance, UINT id, LPSTR outText, int capacity);
namespace win32 {
void RegisterProgramString(UINT id, const char* text);
// The registered messages a second copy may post to this one through the per-user channel (the
// shell declares its wake-up); a POST of any other message is refused.
void DeclareCrossingMessage(const char* name);
void ForgetCrossingMessagesForTesting();
} // namespace win32
