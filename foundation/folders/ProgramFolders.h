#pragma once
// The program's six standard folders and the lookups every subsystem finds its files with:
// 0 the user folder ($XDG_DATA_HOME/Nocturo), 1 the data folder beside the program, 2 the
// program folder, 3 the working folder, 4 the data folder on the product's disc, 5 a folder on
// a second disc. A symbolic link named after a missing file or folder with ".lnk" appended
// stands in for it. A missing file or folder is fnfErr (-43).
//
// An installed program's folders are read-only: a file the program would write into the
// program or data folder goes to the same relative path below the user folder, and lookups
// there look below the user folder first, then in the shipped folder.
//
// The records are process-wide and written at start-up; use them from the main thread.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>

constexpr uint8_t kUserFolder = 0;
constexpr uint8_t kDataFolder = 1;
constexpr uint8_t kProgramFolder = 2;
constexpr uint8_t kWorkingFolder = 3;
constexpr uint8_t kDiscDataFolder = 4;
constexpr uint8_t kSecondDiscFolder = 5;

// A folder as the program addresses it; the path ends with "/".
struct SFolderLocation {
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
};

// Standard folder 3: wherever a caller last pointed it.
extern SFolderLocation WorkingFolder;

// Sets up the folders 2, 1, 4, 5 and 0, in that order. False when the program folder or the data
// folder cannot be found (the caller shows the alert and ends the program).
bool LocateDataFolder();
// Probes the second disc again (folder 5 and its status word).
void LocateSecondDiscFolder();

// The folders' locations; each first makes the program folder the current folder.
void GetUserFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath);
void GetDataFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath);
void GetProgramFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath);
int16_t GetDiscDataFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath);
int16_t GetSecondDiscFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath);

// A file by name in a standard folder, optionally below a sub-folder. 0 found; fnfErr for a
// name holding "/" or "\", a missing sub-folder (out untouched) or a missing file (out names it,
// ready to be created). A sub-folder text holding "\" after its first character is a path of
// several levels (\Catalogs\Stars); its folders are created only with the create flag, and a
// level that is missing, cannot be made or is named "CVS" gives fnfErr. The create flag makes a
// missing sub-folder, never the file. A miss in the data folder is tried again in the disc data
// folder while that disc is present.
OSErr FindStandardFile(uint8_t folder, const LString& subfolder, const LString& name, FSSpec& outSpec, bool create);
// A file in the edition's sub-folder of the user folder.
OSErr FindProductFile(const LString& name, FSSpec& outSpec, bool create);
// A file by name in a folder (volume, folder id, path given as a specification), a ".lnk" link
// standing in for a missing one.
OSErr LocateFileInFolder(const FSSpec& folder, const LString& name, FSSpec& outSpec);
// A sub-folder of a standard folder, created (one level only) with the create flag.
bool LocateSubfolder(uint8_t folder, const LString& subfolder, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath);
bool LocateSubfolderRes(uint8_t folder, int16_t listId, int16_t entry, bool create, int16_t& outVolume,
    int32_t& outFolderId, LString& outPath);
// Creates the folders of a relative path ("/A/B/file": the first character is a separator, "\"
// and ":" count as "/", the last segment is a file and is not created) below base, and gives the
// deepest folder reached. A "CVS" segment ends the walk; a folder that cannot be made is passed
// over and the walk goes on from the folder reached so far.
FSSpec MakeFolderPath(const FSSpec& base, const LString& relativePath);
// 0 when the file specification names no shortcut or was replaced by its target, fnfErr for a broken
// one; outIsFolder from the item's attributes (true when they cannot be read).
OSErr ResolveShortcutAndKind(FSSpec& ioSpec, bool& outIsFolder);

// Empties every record, as before LocateDataFolder. For tests.
void ResetProgramFoldersForTesting();
