#pragma once
// The saved-views folder ("Favourites", string list 5001 entry 5 of the data folder) as the Go
// menu and the panel list it: locating it without making it, each folder's ordering file (read,
// never made, by listing), and the guard every walk over its tree goes through.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class TValueList;

// The user's copy when there is one, else the shipped folder; false when neither exists.
bool LocateGoFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath);
// Makes the folder (its path ends in "/") the saved-views folder for listing and changes, the
// user's and the shipped one alike; empty goes back to them. For tests.
void SetGoFolderForTesting(const std::string& path);
const std::string& GoFolderForTesting();

// The ordering values of one folder (its path ends in "/"): the folder becomes the working
// folder and its ordering file (10203/4 + 5001/2, the language's variant first) is read. Null
// when there is none, when it is larger than 1 MB or when its text is malformed. Never creates
// a file.
std::unique_ptr<TValueList> ReadFolderOrdering(const LString& folderPath);

// An entry's order and shown name from its folder's ordering values under its listed file name
// (with its extension). A missing or empty key leaves the value as it is; an order that is no
// decimal number in the 32-bit range counts as the default, 900000.
void LookUpEntryOrdering(const TValueList* ordering, const LString& fileName, int32_t& ioOrder, LString& ioName);

// The shown name of an entry, from its file name: the extension cut, the order number and the
// remark split off. Empty or "-": the entry is not listed.
LStr255 GoEntryName(const FSSpec& entry);

// The name in the user's language (the translator's word for it in the category), else the name.
LStr255 TranslatedGoName(const LString& category, const LString& name);

// The walk over a saved-views tree: at most 16 levels below its top, no folder entered twice
// (volume and folder id name a device and inode), and a sub-folder that is a link only when it
// leads to a place inside the top folder.
class TGoFolderWalk {
public:
    static constexpr int kMaxDepth = 16;
    explicit TGoFolderWalk(const LString& topFolderPath);
    // Whether the sub-folder at the depth (1 for an entry of the top folder) may be listed; a
    // true answer marks it entered.
    bool Enter(const FSSpec& folder, int32_t folderId, int depth);

private:
    std::string mTop; // resolved, with a final "/"
    std::set<int32_t> mEntered;
};
