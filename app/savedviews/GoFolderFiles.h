#pragma once
// What the saved-views panel does to the folder on disk: names typed in place made into file
// names, unique names, the writable copy made at the first change, one folder level listed in its
// shown order, and a level's ordering file written back.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class TDataBrowserItem;

// The most names the unique numbering tries before it reports that no file can be made.
constexpr int32_t kMaxUniqueNameTries = 9999;

// A typed name or a window title as a file name: ":", "/", "\" and control characters become
// "-", and the text is cut (on a character boundary) so that it fits 255 bytes with the ending.
// Empty when the result is no usable name: empty, "." or "..", or beginning with ".".
std::string MakeGoFileName(const std::string& typed, const std::string& ending);

// Leaves the file's name alone when nothing of that name exists; otherwise names it after the
// name's base (its ending cut) followed by 1, 2, 3 ... and the ending, the first that does not
// exist. False after 9,999 tries, the file's name then unchanged.
bool MakeUniqueDocumentSpec(FSSpec& ioSpec, const std::string& ending);

// Whether a file or folder of that name exists.
bool GoItemExists(const FSSpec& spec);

// The saved-views folder as changes find it (path ending in "/"). The user's copy when there is
// one; else, when the shipped folder cannot be written in place, the user's copy is made below
// the user folder and seeded with the shipped folder's contents. False when no folder could be
// had.
bool PrepareGoFolderForChange(LString& outPath);

// Whether the item lies inside the saved-views folder (the user's copy or the shipped one).
bool IsInsideGoFolder(const FSSpec& item);

// One entry of a folder level in its shown order.
struct SGoEntry {
    FSSpec file{};
    LStr255 name; // from the ordering file, else from the file name
    bool isFolder = false;
    OSType fileType = 0;
};

// The level's saved views, options files and sub-folders, ordered and named by its ordering file
// (translated in category 10093/19); names "-" and empty ones and other file types left out. The
// folder path ends in "/". Never writes a file.
std::vector<SGoEntry> ListGoLevel(const LString& folderPath);

// One row of a level as its ordering file stores it: the file's name on disk and its shown name.
struct SOrderEntry {
    LStr255 fileName;
    LStr255 shownName;
};

// Rewrites the level's ordering file (10203/4 + 5001/2 in the folder) through a safe replacement:
// each entry's position from 1 under its order key and its shown name under its name key. Keys of
// entries not given are dropped. 0 written, else the file layer's code.
OSErr WriteFolderOrder(const LString& folderPath, const std::vector<SOrderEntry>& entries);
