#pragma once
// Walks the entries of one folder, one per call, skipping names that begin with ".", hidden,
// system and temporary entries (and folders unless asked for), and replacing shortcuts by their
// targets. Entries come in the byte order of their names, so walks are the same on every run.

#include "platform/quicktime/Files.h"
#include "platform/win32/WinTypes.h"

#include <vector>

class LString;
struct WIN32_FIND_DATAA;

class TFileFinder {
public:
    TFileFinder() = default;
    virtual ~TFileFinder();

    // ioIndex 1 starts a new search of folderPath (a folder path ending in "/"); any other index
    // continues the open search. True with the next accepted entry; false when there is none
    // (the search is then closed). ioIndex grows by one for each entry looked at and skipped;
    // the caller adds one after each accepted entry. volume and folderId are not used.
    bool FindNextFile(int16_t& ioIndex, int16_t volume, int32_t folderId, const LString& folderPath,
        FSSpec& outSpec, bool wantFolders, bool& outIsFolder);

    // The filter and builder of FindNextFile: false for a skipped entry. A shortcut's is-folder
    // flag is its target's kind.
    static bool AcceptEntry(const WIN32_FIND_DATAA& entry, const LString& folderPath, bool wantFolders,
        FSSpec& outSpec, bool& outIsFolder);

private:
    void CloseSearch();

    HANDLE mSearch = nullptr;  // an open directory search, or null
    bool mStarted = false;     // a search was started and has not run out
    int32_t mIndex = 0;        // the entry index in full: the caller's 16-bit one wraps
    int32_t mNextIndex = 0;    // what the caller passes to continue after an accepted entry

    TFileFinder(const TFileFinder&) = delete;
    TFileFinder& operator=(const TFileFinder&) = delete;
};

// Empties list, then appends every accepted file of the folder (folders are never listed).
void ListFolderFiles(int16_t volume, int32_t folderId, const LString& folderPath, std::vector<FSSpec>& list);

// The root path (ending in "/") of the first mounted volume whose label equals label ignoring
// case; false when none does.
bool FindVolumeRoot(const LString& label, LString& outRootPath);
