#pragma once
// The star-image sets the preferences offer: the sub-folders of the data folder's star-image
// folder, each shown under its translated name where the translation leads back to the folder,
// and chosen by folder name.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class LString;

struct StarImageSet {
    std::string folderName;  // the sub-folder's name as the file system gives it
    std::string displayText; // what the popup shows
};

// The star-image folder (a path ending in "/"): the data folder's sub-folder named by 5001/17,
// or its ".lnk" shortcut (a symbolic link), in both cases only where it resolves to a folder
// inside the data folder. False when there is none; the folder is never made.
bool LocateStarImageFolder(const std::string& dataFolder, std::string& outFolder);

// The sets of the folder in listing order: plain sub-folders only (not links, not names that
// begin with a dot, not hidden or system entries, at most 255 bytes, no separator, not ".."). The
// display text is the translation T of the folder name, unless T's own translation is another
// name; without a translation (or an empty one), the folder name.
// The translation of a text: true with a translation, false (the text left) without one.
using SetNameTranslation = std::function<bool(const LString& text, LString& outText)>;
std::vector<StarImageSet> ListStarImageSets(const std::string& folder, const SetNameTranslation& translate);

// The 1-based item of the set whose folder name equals the stored name byte for byte; 1 when
// none does.
int32_t FindStarImageSetItem(const std::vector<StarImageSet>& sets, const std::string& storedName);

// Whether a stored set name can only name a sub-folder of the star-image folder.
bool IsPlainStarImageSetName(const std::string& name);
