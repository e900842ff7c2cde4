#pragma once
// Sub-folder paths of several levels, files by paths relative to a standard folder (as stored in
// documents), deleting sub-folders (to the trash when asked) and moving files aside.

#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

class LString;

// Walks a path of levels separated by "\" (a leading "\" is ignored) below a standard folder,
// one level at a time, creating missing levels with the create flag. False for an empty level,
// a "." or ".." level, or a level that is missing and not created. WorkingFolder holds the
// deepest folder reached.
bool LocateSubfolderPath(uint8_t folder, const LString& path, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath);

// A file by a path relative to a standard folder, with ":", "/" or "\" between levels: 0 found,
// fnfErr when the folders of the path cannot be located, else FindStandardFile's code.
OSErr FindFileByRelativePath(uint8_t folder, const LString& relativePath, FSSpec& outSpec, bool create);

// Removes a sub-folder of the user, data or program folder (0, 1 or 2) with all it holds, into
// the trash first when asked. True when the folder is gone (or was never there). Links inside
// are removed themselves; their targets are never touched. Hidden entries are never deleted, so
// a folder holding one stays (false).
bool DeleteStandardSubfolder(uint8_t folder, const LString& path, bool useRecycleBin);

// Moves the item to the trash.
bool MoveToRecycleBin(const FSSpec& spec);

// Moves a file into the user folder's set-aside sub-folder (string list 5001 entry 25) under
// name followed by the seconds of the wall clock. 0 moved; -1 when the move fails (an item of
// that name exists, the file stays); else the code of the failed search.
OSErr MoveFileAside(const FSSpec& spec, const LString& name);

// Moves a file or folder to the trash, silently; true on success. A final separator is dropped.
bool DeleteToRecycleBin(const LString& path);
