#pragma once
// The panorama the user chose for a named place of a body, for the whole program: per body name,
// the places (location keys) and their panorama names, in the order they were chosen. The
// choices live in one value-list text file in the program folder's places sub-folder, read at
// start-up and written back after each change (the previous content kept beside it).

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <map>
#include <string>
#include <vector>

class TValueList;

struct TPanoramaItem {
    LStr255 location;
    LStr255 panorama;
};

class TPanoLocationAssociation {
public:
    TPanoLocationAssociation() = default;
    virtual ~TPanoLocationAssociation() = default;

    // Reads the association file when there is one; its errors pass to the caller.
    void Load();
    // Writes the whole association; an existing file's content moves to the previous-version
    // file.
    void Save();
    // Adds the groups of the list, group 1 on until the first missing or empty group. A group's
    // count is bounded by the entries the list holds.
    void ReadFrom(const TValueList* list);
    // Stores every non-empty list as a group, numbered from 1 in the order of the body names;
    // true when one was stored.
    bool WriteTo(TValueList& list) const;
    // The item of the place; the key's first comma is looked up as a colon. The item stays valid
    // until the body's list changes.
    bool Find(const LStr255& bodyName, const LStr255& location, const TPanoramaItem** outItem) const;
    // Replaces the choice of the place; an empty text removes it and stores nothing.
    void SetPanorama(const LStr255& bodyName, const LStr255& location, const LStr255& panorama);
    bool Remove(const LStr255& bodyName, const LStr255& location);

    // The association file and the previous-version file; by default in the program folder.
    void SetFileLocation(const FSSpec& file, const FSSpec& previous);

private:
    bool LocateFiles(FSSpec& outFile, FSSpec& outPrevious, bool& outExists) const;

    // Body names in byte order (std::string compares bytes as unsigned).
    std::map<std::string, std::vector<TPanoramaItem>> mBodies;
    bool mHasFileLocation = false;
    FSSpec mFile{};
    FSSpec mPrevious{};
};
