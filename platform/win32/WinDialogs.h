#pragma once
// The common dialogs: open and save (over Qt's own file dialog, in the layer's host-modal loop)
// and the folder browser. Headless, a hook answers each dialog; without a hook every dialog is
// cancelled.

#include "platform/win32/WinFile.h"
#include "platform/win32/WinUser.h"

#include <string>
#include <vector>

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;       // pairs: description NUL patterns (";"-separated) NUL ... NUL
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;       // 1-based; 0 is the first
    LPSTR lpstrFile;          // in: the initial name; out: the chosen full path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;     // out: the chosen name without its folder
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCSTR lpTemplateName;
};
// The size of the record on the 32-bit platform the program was written for; accepted too.
constexpr DWORD kOpenFileName32Size = 76;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE with the chosen path in lpstrFile (and its name in lpstrFileTitle) when the user chose a
// file; FALSE when cancelled (CommDlgExtendedError 0) or when the path does not fit nMaxFile
// (FNERR_BUFFERTOOSMALL). On the save dialog a name typed without an extension gets the chosen
// filter's first extension, or lpstrDefExt when that filter is "*.*". Patterns match in any case.
BOOL GetOpenFileNameA(OPENFILENAMEA* ioRecord);
BOOL GetSaveFileNameA(OPENFILENAMEA* ioRecord);
DWORD CommDlgExtendedError();

// ---- The folder browser ----
struct ITEMIDLIST; // an opaque block of the layer holding a folder's path
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFOA {
    HWND hwndOwner;
    LPCITEMIDLIST pidlRoot;
    LPSTR pszDisplayName; // out: the chosen folder's name (MAX_PATH bytes)
    LPCSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};

// The chosen folder as an item list (free it with CoTaskMemFree), or null when cancelled.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* info);
// The item's path into a buffer of MAX_PATH (260) bytes; FALSE for an item without a local path
// or one that does not fit.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST item, LPSTR outPath);
void CoTaskMemFree(void* block);

namespace win32 {

// What a dialog asks, as its hook sees it.
struct FileDialogRequest {
    enum class Kind { open, save, folder } kind;
    std::string title;
    std::string initialFolder;
    std::string initialName;
    std::string filter; // the filter pairs as given, NULs included
    DWORD filterIndex;  // 1-based
    DWORD flags;
};
// The hook's answer: true with a path (a local path, or for the folder browser any text; an
// empty path stands for an item without a local one) and the filter index chosen (1-based; 0
// keeps the request's), false for cancel.
using FileDialogHook = bool (*)(const FileDialogRequest& request, std::string& outPath,
                                DWORD& outFilterIndex);
void SetFileDialogHook(FileDialogHook hook);

// The image-compression settings the media layer asks for: the codec (an index into the names
// given), the quality (0 to 100) and the frame rate (frames a second, 1 to 240). True for OK with
// the choices; false for cancel, and always headless (the media layer's hook answers there).
struct CompressionChoice {
    int codecIndex = 0;
    int quality = 75;
    double framesPerSecond = 30.0;
};
bool AskCompressionSettings(const std::vector<std::string>& codecNames, CompressionChoice& ioChoice);

// Whether a name matches one of a filter's ";"-separated patterns ("*" and "?"), in any case.
bool MatchesFilterPatterns(const std::string& name, const std::string& patterns);

} // namespace win32
