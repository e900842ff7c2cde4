#pragma once
// File specifications as the whole program uses them: to and from native paths and file URLs,
// names for display, equality, renaming, dates and lengths. A specification's name holds the
// item's full native path; folder paths end with the host separator "/".

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <string>

class LString;
struct SDateRec;

// The host's path separator, which stands wherever a folder path "ends with a backslash".
constexpr char kPathSeparator = '/';

// The item's full path (an existing folder's ends with "/") into buffer.
OSErr FSSpecToPath(const FSSpec& spec, char* buffer, int32_t bufferSize);
// Converts a native path; unless allowMissing, a missing item gives fnfErr.
OSErr PathToFSSpec(const char* path, FSSpec& outSpec, bool allowMissing = false);
OSErr PathToFSSpecAllowMissing(const char* path, FSSpec& outSpec);

// "file://" and the percent-encoded full path (unreserved bytes and "/" as they stand).
// memFullErr unless the buffer holds the URL and its terminating zero.
OSErr FSSpecToFileURL(const FSSpec& spec, char* buffer, int32_t bufferSize);
OSErr PathToFileURL(const char* path, char* buffer, int32_t bufferSize);
// The path of a file URL ("file:///a%20b", "file://localhost/a%20b"): paramErr for another
// scheme, a host other than localhost, a bad escape or an encoded zero byte; memFullErr when the
// path does not fit.
OSErr FileURLToPath(const char* url, char* buffer, int32_t bufferSize);

// Appends "/" unless the text already ends with one (an empty text is left empty).
void EnsureTrailingBackslash(LString& path);
void EnsureTrailingBackslashCString(char* path);

// The item's own name (the last level of its path).
void GetFSSpecName(const FSSpec& spec, LString& outName);
// The name, without a final extension of at most five characters after its dot when cutExtension
// is set (a blank after the last dot keeps the name whole).
void GetFSSpecDisplayName(const FSSpec& spec, LString& outName, bool cutExtension);

// True for the same volume, folder id and name. Names are compared as the disk spells them;
// two spellings that differ only in case are equal only when they name the same item, since
// Linux keeps "a" and "A" apart.
bool EqualFSSpec(const FSSpec& a, const FSSpec& b);

// A folder's location: its volume, its own folder id and its path ending in "/". Throws the
// media layer's code when the folder is missing or is no folder, bdNamErr when the path with
// its separator would not fit 255 bytes.
void GetFolderLocation(const FSSpec& folder, int16_t& outVolume, int32_t& outFolderId, LString& outPath);

// Points the file specification at another name in the same folder (the item need not exist).
// fnfErr without a specification; bdNamErr for a name that is empty, ".", ".." or holds "/".
OSErr SetFSSpecName(FSSpec* spec, const LString& newName);
// Renames a file or folder within its folder and updates the file specification. fnfErr without a
// specification; -1 when the rename fails (an item of the new name already exists, or the new
// name is empty, ".", ".." or holds "/"), the file specification then unchanged.
OSErr RenameFile(FSSpec* spec, const LString& newName);

// The last write in local time; fnfErr when the item cannot be opened.
OSErr GetFileModificationDate(const FSSpec& spec, SDateRec& outDate);
// The length in bytes as two 32-bit halves (both 0 first); fnfErr when it cannot be opened.
OSErr GetFileLength(const FSSpec& spec, uint32_t& outLow, uint32_t& outHigh);

// A new zero-terminated copy of the handle's bytes (free it with std::free); the handle is
// disposed of and cleared. Null for a null handle or when memory is short.
char* HandleToCString(Handle* ioHandle);

// A specification stored in a record as (volume, folder id, name). An absolute name keeps the
// stored volume and folder id. A stored Windows path ("C:\...") falls back to its last level;
// other names are taken below the program folder, where a name with a ".." level is refused
// (the output stays cleared: volume 0, folder id 0, empty name).
void FSSpecFromStoredParts(int16_t volume, int32_t folderId, const LString& name, FSSpec& outSpec);

// The file specification's name as a string, and a clear specification.
std::string FSSpecPath(const FSSpec& spec);
void ClearFSSpec(FSSpec& spec);
