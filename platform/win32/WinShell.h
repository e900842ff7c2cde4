#pragma once
// Win32 shell calls over Linux conventions: the special folders are the XDG folders, folders
// are created level by level, the recycle bin is the freedesktop.org trash of the user's data
// folder, and a shortcut is a symbolic link.

#include "platform/win32/WinFile.h"

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = HRESULT(0x80004005);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000E);
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return error == 0 ? S_OK : HRESULT((error & 0xFFFF) | 0x80070000);
}

// Special folders. CSIDL_LOCAL_APPDATA is $XDG_DATA_HOME (default ~/.local/share), CSIDL_APPDATA
// $XDG_CONFIG_HOME (default ~/.config), CSIDL_PERSONAL the documents folder ($XDG_DOCUMENTS_DIR,
// else ~/Documents when it exists, else the home folder), CSIDL_DESKTOPDIRECTORY the desktop
// ($XDG_DESKTOP_DIR, else ~/Desktop), CSIDL_COMMON_APPDATA "/usr/local/share". Relative XDG
// values are ignored, as the XDG rules say.
constexpr int CSIDL_DESKTOPDIRECTORY = 0x0010;
constexpr int CSIDL_PERSONAL = 0x0005;
constexpr int CSIDL_APPDATA = 0x001A;
constexpr int CSIDL_LOCAL_APPDATA = 0x001C;
constexpr int CSIDL_COMMON_APPDATA = 0x0023;
constexpr int CSIDL_FLAG_CREATE = 0x8000;
constexpr DWORD SHGFP_TYPE_CURRENT = 0;

// Writes the folder's path (no trailing "/") into outPath, which holds MAX_PATH bytes. A path
// that does not fit fails (E_FAIL) rather than being cut. With CSIDL_FLAG_CREATE the folder is
// created when missing.
HRESULT SHGetFolderPathA(HWND owner, int folder, HANDLE token, DWORD flags, LPSTR outPath);

// Creates a folder and every missing folder above it. The path must be absolute
// (ERROR_BAD_PATHNAME otherwise). ERROR_ALREADY_EXISTS when the folder exists,
// ERROR_FILE_EXISTS when a file has its name, else the error of the level that failed.
int SHCreateDirectoryExA(HWND owner, LPCSTR path, const SECURITY_ATTRIBUTES* security);

// The shell's file operation; only FO_DELETE is offered. pFrom is a list of paths, each ending
// in NUL, the list ending in a second NUL. With FOF_ALLOWUNDO each item goes to the trash;
// without it, it is deleted with everything below it (symbolic links are deleted, never
// followed). 0 on success, else the Win32 error of the first item that failed.
constexpr UINT FO_MOVE = 1;
constexpr UINT FO_COPY = 2;
constexpr UINT FO_DELETE = 3;
constexpr UINT FO_RENAME = 4;
constexpr WORD FOF_SILENT = 0x0004;
constexpr WORD FOF_NOCONFIRMATION = 0x0010;
constexpr WORD FOF_ALLOWUNDO = 0x0040;
constexpr WORD FOF_NOERRORUI = 0x0400;

struct SHFILEOPSTRUCTA {
    HWND hwnd;
    UINT wFunc;
    LPCSTR pFrom;
    LPCSTR pTo;
    WORD fFlags;
    BOOL fAnyOperationsAborted;
    LPVOID hNameMappings;
    LPCSTR lpszProgressTitle;
};

int SHFileOperationA(SHFILEOPSTRUCTA* operation);

// The shell's default action on a file. Two verbs are offered: "open" of an existing regular
// file, and "explore" of an existing folder (the desktop's file manager shows it). Either runs
// the desktop's opener (xdg-open) with the absolute path as its one argument, started directly,
// without a command interpreter, and does not wait for it. Like the Win32 call it answers a
// value above 32 on success, else SE_ERR_FNF for a missing item or one of the other kind (a
// folder to "open", a file to "explore"), SE_ERR_NOASSOC for another verb, SE_ERR_ACCESSDENIED
// when the opener cannot be started.
constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_NOASSOC = 31;
intptr_t ShellExecuteA(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                      int show);

namespace win32 {

// Opens a web address in the desktop's browser (xdg-open with the address as its one argument,
// no command interpreter). Only an http or https address with a host and without blanks or
// control characters is opened; true when the opener was started.
bool OpenWebAddress(const char* address);

// Replaces the start of the opener (tests): it gets the argument vector and answers whether the
// program was started. Null restores the real start.
using ShellSpawner = bool (*)(const char* const* arguments);
void SetShellSpawner(ShellSpawner spawner);

// Moves a file or folder (a symbolic link itself, not its target) into the user's trash:
// $XDG_DATA_HOME/Trash/files, with its .trashinfo record in Trash/info; an item on another file
// system goes to that file system's $topdir/.Trash-$uid. ERROR_SUCCESS, or the Win32 error;
// ERROR_NOT_SAME_DEVICE when no trash can be used there (the item is then left where it was).
DWORD MoveToTrash(const char* path);

// The shortcut at linkPath: a symbolic link, whose final target's full path goes into
// outTarget (outSize bytes). S_OK on success; HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) for a
// missing link or a dangling one; E_FAIL for a file that is no link; HRESULT_FROM_WIN32(
// ERROR_INSUFFICIENT_BUFFER) when the target does not fit. outTarget is emptied first.
HRESULT ResolveLinkA(LPCSTR linkPath, LPSTR outTarget, DWORD outSize);

} // namespace win32
