#pragma once
// File specifications and file forks of the media layer.
//
// An FSSpec names a file or folder by volume, parent folder id and name, where the name holds
// the item's absolute native path (at most 255 bytes: a longer path fails with bdNamErr rather
// than being cut, since a cut path names another file). Paths are bytes, "/" between levels,
// written as the disk spells them (a missing name is matched ignoring case first). Volume
// numbers (negative) and folder ids (2 for the root, then 100 upwards) are handed out on first
// sight of a device or folder and stay the same for the whole run.
//
// The data fork is the file itself; the resource fork is a resource file (Win32Data.qtr's
// format), either the file itself or a side file named after it with ".qtr" appended.

#include "platform/powerplant/FourCharCode.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

struct FSSpec {
    int16_t volume;
    int32_t parentFolderId;
    Str255 name;
};

// ---------------------------------------------------------------------------------------------
// Making and reading specifications

// Makes a specification from a native path. Relative paths are taken from the current folder;
// "." and ".." levels are folded away. Results: noErr; fnfErr when the item is missing and
// allowMissing is false (*out is then left untouched); bdNamErr for an empty path or one longer
// than 255 bytes (*out untouched). With allowMissing a missing item gives noErr.
OSErr NativePathNameToFSSpec(const char* path, FSSpec* out, bool allowMissing);

// Makes a specification from a volume, a folder id and a text. An absolute text is taken as it
// stands; a relative one lies in the folder of that id (the current folder for id 0 or an id
// never handed out). The -43 rule: for a missing item in an existing folder the result is
// fnfErr and *out is still filled, naming the item so that it can be created; for a missing
// folder above it dirNFErr, *out filled the same way. bdNamErr (nothing filled) for a path
// that is empty or longer than 255 bytes.
OSErr FSMakeFSSpec(int16_t volume, int32_t folderId, const unsigned char* pascalText, FSSpec* out);
OSErr FSMakeFSSpecFromCString(int16_t volume, int32_t folderId, const char* text, FSSpec* out);

// The kinds of FSSpecToNativePathName.
constexpr int16_t kFSSpecFullPath = 0;      // the full path; an existing folder's ends with "/"
constexpr int16_t kFSSpecNameOnly = 1;      // the last level alone
constexpr int16_t kFSSpecParentFolder = 2;  // the holding folder's path, ending with "/"

// Writes the text of a kind as a zero-terminated string. memFullErr when it does not fit the
// buffer (the buffer then holds ""), fnfErr for a specification with an empty name. The item
// need not exist.
OSErr FSSpecToNativePathName(const FSSpec* spec, char* buffer, int32_t bufferSize, int16_t kind);

struct FSItemInfo {
    bool isFolder;
    bool isLink;              // the name itself is a symbolic link (followed for the rest)
    int64_t length;           // bytes of a file, 0 for a folder
    int64_t modifiedSeconds;  // last write, seconds since 1970-01-01 UTC
    bool isRegular;           // a plain file (not a folder, device, pipe or socket)
};
// The item's information; fnfErr when it is missing (a dangling link is missing).
OSErr FSpGetItemInfo(const FSSpec* spec, FSItemInfo* outInfo);

// True when both specifications reach the same existing item (links followed).
bool FSpIsSameItem(const FSSpec* a, const FSSpec* b);

// The folder's own id (the folder named by the file specification); fnfErr when missing, dirNFErr
// when the item is not a folder.
OSErr FSpGetFolderId(const FSSpec* spec, int32_t* outFolderId);

// The native path of a folder id handed out earlier ("" and dirNFErr for an unknown id).
OSErr FolderIdToPath(int32_t folderId, char* buffer, int32_t bufferSize);

// Deletes a file, a symbolic link (never its target) or an empty folder.
OSErr FSpDelete(const FSSpec* spec);

// ---------------------------------------------------------------------------------------------
// File forks

constexpr int8_t fsCurPerm = 0;
constexpr int8_t fsRdPerm = 1;
constexpr int8_t fsWrPerm = 2;
constexpr int8_t fsRdWrPerm = 3;

constexpr int16_t fsAtMark = 0;
constexpr int16_t fsFromStart = 1;
constexpr int16_t fsFromLEOF = 2;  // end of file plus the offset
constexpr int16_t fsFromMark = 3;

constexpr OSErr rfNumErr = -51;  // a reference number that is not open
constexpr OSErr wrPermErr = -61; // written without write permission

// Creates an empty data file; dupFNErr when the item exists. Creator, type and script are
// accepted and not recorded (files on Linux carry no type).
OSErr FSpCreate(const FSSpec* spec, OSType creator, OSType fileType, int16_t scriptCode);
// The same, plus an empty resource side file (<name>.qtr).
OSErr FSpCreateResFile(const FSSpec* spec, OSType creator, OSType fileType, int16_t scriptCode);

// Opens the data fork; *outRefNum is a positive reference number, or -1 on failure.
OSErr FSpOpenDF(const FSSpec* spec, int8_t permission, int16_t* outRefNum);
OSErr FSClose(int16_t refNum);
// Makes what was written to the fork reach the disk; rfNumErr for a reference number that is
// not open, ioErr (or the disk's error) when it cannot be flushed.
OSErr FSFlushFork(int16_t refNum);
// Positions the mark. A position before the start gives posErr, one past the end eofErr (the
// mark then stays where it was).
OSErr SetFPos(int16_t refNum, int16_t mode, int32_t offset);
OSErr GetFPos(int16_t refNum, int32_t* outPosition);
OSErr GetEOF(int16_t refNum, int32_t* outLength);
// Cuts or extends the file; the mark moves to the new end when it was past it.
OSErr SetEOF(int16_t refNum, int32_t length);
// Reads *ioCount bytes at the mark; *ioCount becomes the number read, eofErr when fewer.
OSErr FSRead(int16_t refNum, int32_t* ioCount, void* buffer);
// Writes *ioCount bytes at the mark; *ioCount becomes the number written.
OSErr FSWrite(int16_t refNum, int32_t* ioCount, const void* buffer);
