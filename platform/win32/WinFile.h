#pragma once
// Win32 kernel file and folder calls over POSIX: file handles, reading and writing, positions,
// directory searches, attributes and dates, folder creation and removal, moving and copying.
// Paths are bytes with "/" between levels; a name that is missing exactly is looked up again
// ignoring case (Windows file systems ignore case), so mixed-case data file names are found.

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <string>

struct SYSTEMTIME;

// ---------------------------------------------------------------------------------------------
// Kernel objects and errors

namespace win32 {

// Base of every kernel object a HANDLE stands for (files, searches, mutexes...): CloseHandle
// deletes it. Other parts of the layer derive their kernel objects from it.
class KernelObject {
public:
    virtual ~KernelObject() = default;
};

// The Win32 error code for a C library errno value.
DWORD ErrorFromErrno(int errnoValue);

// The on-disk spelling of path: the path itself when it exists, else each missing level matched
// ignoring ASCII case against the entries of its folder (the first in byte order when several
// match). Levels that match nothing are kept as given, so a file about to be created keeps its
// name inside the existing, differently-cased folders.
std::string ResolvePathCase(const std::string& path);

} // namespace win32

BOOL CloseHandle(HANDLE object);
DWORD GetLastError();
void SetLastError(DWORD error);

constexpr DWORD MAX_PATH = 260;

constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NOT_SAME_DEVICE = 17;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_WRITE_PROTECT = 19;
constexpr DWORD ERROR_GEN_FAILURE = 31;
constexpr DWORD ERROR_SHARING_VIOLATION = 32;
constexpr DWORD ERROR_HANDLE_EOF = 38;
constexpr DWORD ERROR_FILE_EXISTS = 80;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_DISK_FULL = 112;
constexpr DWORD ERROR_CALL_NOT_IMPLEMENTED = 120;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
constexpr DWORD ERROR_DIR_NOT_EMPTY = 145;
constexpr DWORD ERROR_BAD_PATHNAME = 161;
constexpr DWORD ERROR_BUSY = 170;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;
constexpr DWORD ERROR_DIRECTORY = 267;
constexpr DWORD ERROR_CANCELLED = 1223;
constexpr DWORD ERROR_CANT_RESOLVE_FILENAME = 1921;

// ---------------------------------------------------------------------------------------------
// Files

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x1;
constexpr DWORD FILE_SHARE_WRITE = 0x2;
constexpr DWORD FILE_SHARE_DELETE = 0x4;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD TRUNCATE_EXISTING = 5;

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD FILE_ATTRIBUTE_TEMPORARY = 0x100;
constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;

constexpr DWORD FILE_BEGIN = 0;
constexpr DWORD FILE_CURRENT = 1;
constexpr DWORD FILE_END = 2;
constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;
constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Opens or creates a file. Folders open only with FILE_FLAG_BACKUP_SEMANTICS (as on Windows;
// such a handle can be asked for its times and nothing else). Sharing flags are accepted and
// not enforced. Creating over an existing file (CREATE_ALWAYS, OPEN_ALWAYS) succeeds with
// ERROR_ALREADY_EXISTS as the last error.
HANDLE CreateFileA(LPCSTR path, DWORD desiredAccess, DWORD shareMode,
    SECURITY_ATTRIBUTES* security, DWORD creationDisposition, DWORD flagsAndAttributes,
    HANDLE templateFile);
// Reads up to byteCount bytes at the position; at the end of the file it succeeds with fewer
// (0 at the end). `overlapped` must be null.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD byteCount, DWORD* outBytesRead, LPVOID overlapped);
// Writes all bytes or fails (a full disk gives ERROR_DISK_FULL with the count written so far).
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD byteCount, DWORD* outBytesWritten,
    LPVOID overlapped);
// Moves the position; a position before the start fails with ERROR_NEGATIVE_SEEK. Positions past
// the end are allowed, as on Windows. With ioHigh null the distance is a signed 32-bit value.
DWORD SetFilePointer(HANDLE file, LONG distanceLow, LONG* ioDistanceHigh, DWORD moveMethod);
BOOL SetFilePointerEx(HANDLE file, LONGLONG distance, LONGLONG* outNewPosition, DWORD moveMethod);
// Cuts or extends the file at the current position.
BOOL SetEndOfFile(HANDLE file);
DWORD GetFileSize(HANDLE file, DWORD* outHigh);
BOOL GetFileSizeEx(HANDLE file, LONGLONG* outSize);
BOOL FlushFileBuffers(HANDLE file);
// Times as FILETIME (100 ns units since 1601-01-01 UTC); creation is the status-change time.
BOOL GetFileTime(HANDLE file, FILETIME* outCreation, FILETIME* outLastAccess, FILETIME* outLastWrite);
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* outLocal);
// Calendar fields of a FILETIME (from platform/win32/WinTime.h's SYSTEMTIME).
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* outFields);

// ---------------------------------------------------------------------------------------------
// File mappings: read-only views of a whole file (mmap with PROT_READ, MAP_SHARED). The mapping
// handle holds its own reference to the file, and the view stays valid after the file and the
// mapping handles are closed, until UnmapViewOfFile. Only PAGE_READONLY mappings and FILE_MAP_READ
// views at offset 0 are supported; anything else fails with ERROR_INVALID_PARAMETER. An empty
// file cannot be mapped (ERROR_FILE_INVALID, as on Windows).

constexpr DWORD PAGE_READONLY = 0x02;
constexpr DWORD FILE_MAP_READ = 0x0004;
constexpr DWORD ERROR_FILE_INVALID = 1006;

// The maximum size must be 0 (the whole file) or the file's size.
HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* security, DWORD protect,
    DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name);
// bytesToMap 0 maps the whole file; a larger count than the file fails.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh,
    DWORD fileOffsetLow, std::size_t bytesToMap);
// Unmaps a view that MapViewOfFile gave; any other address fails with ERROR_INVALID_PARAMETER.
BOOL UnmapViewOfFile(LPCVOID baseAddress);

// ---------------------------------------------------------------------------------------------
// Directory searches

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    CHAR cFileName[MAX_PATH];
    CHAR cAlternateFileName[14];
};

// Starts a search of one folder. The pattern is the folder's path and a last level that may hold
// the wildcards "*" and "?" (matched ignoring case). Entries come in byte order of their names,
// "." and ".." included for "*", so that walks are the same on every run. An entry that is a
// symbolic link carries its target's kind (plus FILE_ATTRIBUTE_REPARSE_POINT); names beginning
// with "." are hidden; sockets, pipes and devices are system entries. An entry that vanishes
// while the search is open is passed over.
HANDLE FindFirstFileA(LPCSTR pattern, WIN32_FIND_DATAA* outData);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* outData);
BOOL FindClose(HANDLE search);

// ---------------------------------------------------------------------------------------------
// Attributes, folders, moving, copying, deleting

DWORD GetFileAttributesA(LPCSTR path);
BOOL CreateDirectoryA(LPCSTR path, SECURITY_ATTRIBUTES* security);
BOOL RemoveDirectoryA(LPCSTR path);
// Deletes a file or a symbolic link (never its target); folders give ERROR_ACCESS_DENIED.
BOOL DeleteFileA(LPCSTR path);
// Moves a file or folder; an existing destination is never replaced (ERROR_ALREADY_EXISTS).
// A file moved to another file system is copied and the original deleted.
BOOL MoveFileA(LPCSTR existingPath, LPCSTR newPath);
constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
// The move returns once the new name has reached the disk (the folder is flushed).
constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;
BOOL MoveFileExA(LPCSTR existingPath, LPCSTR newPath, DWORD flags);
// Copies a file's bytes and permission bits. Copying a file onto itself fails with
// ERROR_SHARING_VIOLATION and leaves it untouched; a failed copy leaves no partial new file
// that the call created.
BOOL CopyFileA(LPCSTR existingPath, LPCSTR newPath, BOOL failIfExists);
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR outBuffer);
BOOL SetCurrentDirectoryA(LPCSTR path);

// ---------------------------------------------------------------------------------------------
// Drives and volumes. Linux has no drive letters: the "drives" are the file system's root and
// the mount points of removable media (/media/<user>/<label>, /run/media/<user>/<label>), each
// with a trailing "/"; a volume's label is its mount point's last level.

DWORD GetLogicalDriveStringsA(DWORD bufferLength, LPSTR outBuffer);
BOOL GetVolumeInformationA(LPCSTR rootPath, LPSTR outVolumeName, DWORD volumeNameSize,
    DWORD* outSerialNumber, DWORD* outMaxComponentLength, DWORD* outFileSystemFlags,
    LPSTR outFileSystemName, DWORD fileSystemNameSize);

namespace win32 {
// Swaps two existing items in one atomic step (renameat2 RENAME_EXCHANGE): afterwards each path
// names what the other named. Where the file system cannot exchange, three renames through a
// temporary name beside b do it, undone on failure. ERROR_NOT_SAME_DEVICE when the two lie on
// different file systems (nothing changed), ERROR_FILE_NOT_FOUND when either is missing.
DWORD ExchangePaths(const char* a, const char* b);

// Creates a new empty file with a unique hidden name (".<name>.XXXXXX") in the folder of target,
// with target's permission bits when it exists (else 0644 less the umask), and gives its path.
DWORD CreateTempFileBeside(const char* target, std::string* outPath);

// The path of what a symbolic link at path finally names, when path is a link whose target
// exists; otherwise path itself. Saves through a link replace its target and keep the link.
std::string FollowSymbolicLinks(const char* path);

// True when the folder exists and this process may create entries in it.
bool IsWritableFolder(const char* path);
// Makes IsWritableFolder answer false for folders at or below prefix (empty: no such folder),
// as for a user who may not write there. For tests, which may run with every permission.
void SetReadOnlyFolderForTesting(const std::string& prefix);

// Replaces the mount points that GetLogicalDriveStringsA reports (each ending in "/"); an empty
// list goes back to the real ones. For tests.
void SetVolumeRootsForTesting(const std::string* roots, int count);

// Appends one line (a line feed is added) to the file, opened for this write only: never
// followed through a symbolic link, made with mode 0600 when missing, appended as one write.
// False when it cannot be opened or written.
bool AppendPrivateLine(const char* path, const std::string& line);

// Makes a new empty file with mode 0600, never through a symbolic link; false when something is
// at the path already or it cannot be made.
bool CreatePrivateFile(const char* path);
} // namespace win32
