// File specifications: conversions, names, equality, renaming, dates and lengths.

#include "foundation/files/FileSpecs.h"

#include "math/Calendar.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinTime.h"

#include <cstdlib>
#include <cstring>

namespace {

LString& AssignText(LString& out, const std::string& text)
{
    return out.AssignBytes(text.data(), uint8_t(text.size() > 255 ? 255 : text.size()));
}

bool IsUnreservedUrlByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~' || c == '/';
}

char AsciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool BeginsIgnoringAsciiCase(const std::string& text, const char* prefix)
{
    std::size_t n = std::strlen(prefix);
    return text.size() >= n && EqualIgnoringAsciiCase(text.substr(0, n), prefix);
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsAcceptableNewName(const LString& name)
{
    std::string text(name.Chars(), name.Length());
    return !text.empty() && text != "." && text != ".." && text.find('/') == std::string::npos &&
           text.find('\0') == std::string::npos;
}

// Opens the item for reading its times or length (folders included).
HANDLE OpenForQuery(const FSSpec& spec)
{
    char path[1024];
    if (FSSpecToPath(spec, path, sizeof path) != noErr)
        return INVALID_HANDLE_VALUE;
    return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::string FSSpecPath(const FSSpec& spec)
{
    return std::string(reinterpret_cast<const char*>(spec.name + 1), spec.name[0]);
}

void ClearFSSpec(FSSpec& spec)
{
    spec.volume = 0;
    spec.parentFolderId = 0;
    std::memset(spec.name, 0, sizeof spec.name);
}

OSErr FSSpecToPath(const FSSpec& spec, char* buffer, int32_t bufferSize)
{
    return FSSpecToNativePathName(&spec, buffer, bufferSize, kFSSpecFullPath);
}

OSErr PathToFSSpec(const char* path, FSSpec& outSpec, bool allowMissing)
{
    return NativePathNameToFSSpec(path, &outSpec, allowMissing);
}

OSErr PathToFSSpecAllowMissing(const char* path, FSSpec& outSpec)
{
    return NativePathNameToFSSpec(path, &outSpec, true);
}

OSErr PathToFileURL(const char* path, char* buffer, int32_t bufferSize)
{
    if (path == nullptr || buffer == nullptr || bufferSize <= 0)
        return paramErr;
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p != 0; ++p) {
        if (IsUnreservedUrlByte(*p)) {
            url += char(*p);
        } else {
            url += '%';
            url += kHex[*p >> 4];
            url += kHex[*p & 15];
        }
    }
    if (url.size() >= std::size_t(bufferSize)) {
        buffer[0] = '\0';
        return memFullErr;
    }
    std::memcpy(buffer, url.c_str(), url.size() + 1);
    return noErr;
}

OSErr FSSpecToFileURL(const FSSpec& spec, char* buffer, int32_t bufferSize)
{
    char path[2048];
    if (OSErr error = FSSpecToPath(spec, path, sizeof path))
        return error;
    return PathToFileURL(path, buffer, bufferSize);
}

OSErr FileURLToPath(const char* url, char* buffer, int32_t bufferSize)
{
    if (buffer != nullptr && bufferSize > 0)
        buffer[0] = '\0';
    if (url == nullptr || buffer == nullptr || bufferSize <= 0)
        return paramErr;
    std::string text = url;
    if (!BeginsIgnoringAsciiCase(text, "file://"))
        return paramErr;
    std::string rest = text.substr(7);
    if (BeginsIgnoringAsciiCase(rest, "localhost/"))
        rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/')
        return paramErr;  // another host, or no absolute path
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        int low = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0))
            return paramErr;
        path += char(high * 16 + low);
        i += 2;
    }
    if (path.size() >= std::size_t(bufferSize))
        return memFullErr;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return noErr;
}

void EnsureTrailingBackslash(LString& path)
{
    if (path.Length() > 0 && path[path.Length()] != kPathSeparator)
        path.AppendChar(kPathSeparator);
}

void EnsureTrailingBackslashCString(char* path)
{
    if (path == nullptr)
        return;
    std::size_t n = std::strlen(path);
    if (n > 0 && path[n - 1] != kPathSeparator) {
        path[n] = kPathSeparator;
        path[n + 1] = '\0';
    }
}

void GetFSSpecName(const FSSpec& spec, LString& outName)
{
    char name[256];
    if (FSSpecToNativePathName(&spec, name, sizeof name, kFSSpecNameOnly) != noErr)
        name[0] = '\0';
    outName.AssignCString(name);
}

void GetFSSpecDisplayName(const FSSpec& spec, LString& outName, bool cutExtension)
{
    char name[257];
    if (FSSpecToNativePathName(&spec, name, sizeof name, kFSSpecNameOnly) != noErr)
        name[0] = '\0';
    outName.AssignCString(name);
    outName.mCompareFunc = LString::CompareBytes;
    if (!cutExtension)
        return;
    int n = outName.Length();
    int dot = 0;
    int blank = 0;
    for (int i = 1; i <= n; ++i) {
        if (outName[uint8_t(i)] == '.')
            dot = i;
        else if (outName[uint8_t(i)] == ' ')
            blank = i;
    }
    if (dot != 0 && dot > blank && dot >= n - 5)
        outName.Remove(uint8_t(dot), uint8_t(n - dot + 1));
}

bool EqualFSSpec(const FSSpec& a, const FSSpec& b)
{
    if (a.volume != b.volume || a.parentFolderId != b.parentFolderId || a.name[0] != b.name[0])
        return false;
    std::string nameA = FSSpecPath(a);
    std::string nameB = FSSpecPath(b);
    if (nameA == nameB)
        return true;
    // Spellings that differ in case: the same item only when both reach one file.
    return EqualIgnoringAsciiCase(nameA, nameB) && FSpIsSameItem(&a, &b);
}

void GetFolderLocation(const FSSpec& folder, int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    std::string name = FSSpecPath(folder);
    if (name.size() > 1 && name.back() == kPathSeparator)
        name.pop_back();
    FSSpec found {};
    ThrowIfError(FSMakeFSSpecFromCString(folder.volume, folder.parentFolderId, name.c_str(), &found));
    int32_t folderId = 0;
    ThrowIfError(FSpGetFolderId(&found, &folderId));
    std::string path = FSSpecPath(found);
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    if (path.size() > 255)
        ThrowError(bdNamErr);
    outVolume = folder.volume;
    outFolderId = folderId;
    AssignText(outPath, path);
}

OSErr SetFSSpecName(FSSpec* spec, const LString& newName)
{
    if (spec == nullptr)
        return fnfErr;
    if (!IsAcceptableNewName(newName))
        return bdNamErr;
    char folder[MAX_PATH];
    if (OSErr error = FSSpecToNativePathName(spec, folder, sizeof folder, kFSSpecParentFolder))
        return error;
    std::string path = folder;
    if (path.empty() || path.back() != kPathSeparator)
        path += kPathSeparator;
    path.append(newName.Chars(), newName.Length());
    return NativePathNameToFSSpec(path.c_str(), spec, true);
}

OSErr RenameFile(FSSpec* spec, const LString& newName)
{
    if (spec == nullptr)
        return fnfErr;
    if (!IsAcceptableNewName(newName))
        return -1;
    char full[1024];
    if (OSErr error = FSSpecToNativePathName(spec, full, sizeof full, kFSSpecFullPath))
        return error;
    char folder[MAX_PATH];
    if (OSErr error = FSSpecToNativePathName(spec, folder, sizeof folder, kFSSpecParentFolder))
        return error;
    std::string from = full;
    if (from.size() > 1 && from.back() == kPathSeparator)
        from.pop_back();  // a folder: its own path without the separator
    std::string to = folder;
    if (to.empty() || to.back() != kPathSeparator)
        to += kPathSeparator;
    to.append(newName.Chars(), newName.Length());
    FSSpec renamed {};
    if (NativePathNameToFSSpec(to.c_str(), &renamed, true) != noErr)
        return -1;  // the new path would not fit a specification
    if (!MoveFileExA(from.c_str(), to.c_str(), 0))
        return -1;
    *spec = renamed;
    return NativePathNameToFSSpec(to.c_str(), spec, true);
}

OSErr GetFileModificationDate(const FSSpec& spec, SDateRec& outDate)
{
    HANDLE file = OpenForQuery(spec);
    if (file == INVALID_HANDLE_VALUE)
        return fnfErr;
    FILETIME written {}, local {};
    SYSTEMTIME fields {};
    bool ok = GetFileTime(file, nullptr, nullptr, &written) && FileTimeToLocalFileTime(&written, &local) &&
              FileTimeToSystemTime(&local, &fields);
    CloseHandle(file);
    if (!ok)
        return fnfErr;
    SystemTimeToDate(fields, outDate);
    return noErr;
}

OSErr GetFileLength(const FSSpec& spec, uint32_t& outLow, uint32_t& outHigh)
{
    outLow = 0;
    outHigh = 0;
    HANDLE file = OpenForQuery(spec);
    if (file == INVALID_HANDLE_VALUE)
        return fnfErr;
    DWORD high = 0;
    DWORD low = GetFileSize(file, &high);
    bool ok = !(low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS);
    CloseHandle(file);
    if (!ok)
        return fnfErr;
    outLow = low;
    outHigh = high;
    return noErr;
}

char* HandleToCString(Handle* ioHandle)
{
    if (ioHandle == nullptr || *ioHandle == nullptr)
        return nullptr;
    Size size = GetHandleSize(*ioHandle);
    if (size < 0)
        size = 0;
    char* text = static_cast<char*>(std::malloc(std::size_t(size) + 1));
    if (text != nullptr) {
        if (size > 0)
            std::memcpy(text, **ioHandle, std::size_t(size));
        text[size] = '\0';
    }
    DisposeHandle(*ioHandle);
    *ioHandle = nullptr;
    return text;
}

void FSSpecFromStoredParts(int16_t volume, int32_t folderId, const LString& name, FSSpec& outSpec)
{
    ClearFSSpec(outSpec);
    std::string text(name.Chars(), name.Length());
    if (!text.empty() && text[0] == kPathSeparator) {
        outSpec.volume = volume;
        outSpec.parentFolderId = folderId;
        outSpec.name[0] = uint8_t(text.size());
        std::memcpy(outSpec.name + 1, text.data(), text.size());
        return;
    }
    std::size_t backslash = text.rfind('\\');
    if (backslash != std::string::npos)
        text = text.substr(backslash + 1);  // a path stored on another system: its last level
    if (text.empty())
        return;
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t slash = text.find(kPathSeparator, pos);
        std::string level = text.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (level == "..")
            return;  // a relative name may not leave the program folder
        if (slash == std::string::npos)
            break;
        pos = slash + 1;
    }
    std::string path = std::string(ProgramFolderPath()) + text;
    PathToFSSpecAllowMissing(path.c_str(), outSpec);
}
