// The options groups' Go popups: a group's sub-folder listed, and a saved view or an option set
// opened for the row's situation through the Go menu's own opening.

#include "app/savedviews/GoGroupPopups.h"

#include "app/documents/TNocturoDoc.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/savedviews/TGoMenu.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/strings/NameSuffixes.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/ResolvedPaths.h"
#include "skyview/situation/TSituation.h"
#include "ui/options/TGoPopupHelper.h"

#include <climits>
#include <string>

namespace {

constexpr int16_t kCategoryList = 10093;
constexpr int16_t kCategoryItem = 19;
constexpr int32_t kNoOrder = 2147483647;

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

// The order prefix counts only when everything before the first "_" is a decimal number.
bool HasNumberPrefix(const LString& name)
{
    const std::string text = Text(name);
    const size_t bar = text.find('_');
    if (bar == std::string::npos || bar == 0 || bar > 9)
        return false;
    for (size_t i = 0; i < bar; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// The entry's place with every link followed; empty when it cannot be told.
std::string ResolvedPath(const FSSpec& spec)
{
    char buffer[PATH_MAX + 1];
    if (FSpGetResolvedPath(&spec, buffer, sizeof buffer) != noErr)
        return std::string();
    return std::string(buffer);
}

// Whether the entry, links followed, lies inside the folder (resolved, ending in "/").
bool StaysInside(const FSSpec& entry, const std::string& resolvedTop)
{
    FSItemInfo info{};
    if (FSpGetItemInfo(&entry, &info) != noErr)
        return false;
    if (!info.isLink)
        return true;
    const std::string target = ResolvedPath(entry);
    return !resolvedTop.empty() && target.size() > resolvedTop.size() &&
           target.compare(0, resolvedTop.size(), resolvedTop) == 0;
}

bool OpenEntry(const SGoPopupEntry& entry, LayerSituation* situation)
{
    auto* sky = dynamic_cast<TSituation*>(situation);
    TNocturoDoc* document = sky != nullptr ? TNocturoDoc::FindDocumentForSituation(sky) : nullptr;
    if (document == nullptr)
        return false;
    return OpenGoFile(entry.file, entry.fileType, entry.name, *document);
}

} // namespace

bool ListGoGroupFolder(const LString& subfolderName, std::vector<SGoPopupEntry>& outEntries)
{
    outEntries.clear();
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 top;
    if (!LocateGoFolder(volume, folderId, top))
        return false;
    std::string topPath = Text(top);
    if (topPath.empty() || topPath.back() != '/')
        topPath += '/';
    FSSpec topSpec{};
    std::string resolvedTop;
    if (PathToFSSpec(topPath.c_str(), topSpec) == noErr)
        resolvedTop = ResolvedPath(topSpec);
    if (!resolvedTop.empty() && resolvedTop.back() != '/')
        resolvedTop += '/';
    // The group's sub-folder, found among the top folder's entries (never followed out of it).
    TFileFinder finder;
    int16_t index = 1;
    FSSpec entry{};
    bool isFolder = false;
    bool found = false;
    while (finder.FindNextFile(index, 0, 0, LStr255(topPath.c_str()), entry, true, isFolder)) {
        ++index;
        LStr255 name;
        GetFSSpecName(entry, name);
        if (isFolder && Text(name) == Text(subfolderName) && StaysInside(entry, resolvedTop)) {
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    const std::string folderPath = topPath + Text(subfolderName) + "/";
    const LStr255 category(kCategoryList, kCategoryItem);
    TFileFinder files;
    index = 1;
    while (files.FindNextFile(index, 0, 0, LStr255(folderPath.c_str()), entry, true, isFolder)) {
        ++index;
        if (isFolder || !StaysInside(entry, resolvedTop))
            continue;
        try {
            bool usable = false;
            const OSType type = GetFileTypeByExtension(entry, usable);
            if (!usable || (type != FourCC("xDOC") && type != FourCC("xOPT")))
                continue;
            LStr255 name;
            GetFSSpecDisplayName(entry, name, true);
            const bool numbered = HasNumberPrefix(name);
            LStr255 remark;
            int32_t number = kNoOrder;
            if (numbered) {
                SplitNameSuffixes(name, remark, &number);
            } else {
                // Only the remark goes; the text before a "_" stays part of the name.
                const std::string text = Text(name);
                const size_t bracket = text.find('(');
                if (bracket != std::string::npos)
                    name = LStr255(text.substr(0, bracket).c_str());
            }
            SGoPopupEntry item;
            item.name = TranslatedGoName(category, name);
            item.order = numbered ? number : kNoOrder;
            item.file = entry;
            item.fileType = type;
            outEntries.push_back(item);
        } catch (const LException&) {
            // This file is left out; the listing goes on.
        }
    }
    return true;
}

void InstallGoGroupPopups()
{
    GoPopupServices& services = GetGoPopupServices();
    services.listFolder = &ListGoGroupFolder;
    services.open = &OpenEntry;
}

void RemoveGoGroupPopups() { GetGoPopupServices() = GoPopupServices(); }
