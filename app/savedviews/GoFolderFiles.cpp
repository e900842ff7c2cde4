// The saved-views folder on disk: file names, unique names, the writable copy, levels and their
// ordering files.
#include "app/savedviews/GoFolderFiles.h"

#include "app/savedviews/GoMenuRecords.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/startup/StartupTranslator.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/FolderCopy.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/NameSuffixes.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinShell.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int16_t kFolderNames = 5001;
constexpr int16_t kGoFolderEntry = 5;
constexpr int16_t kTableEnding = 2;
constexpr int16_t kOrderingKeys = 10203;
constexpr int16_t kOrderSuffix = 2;
constexpr int16_t kNameSuffix = 3;
constexpr int16_t kOrderingBaseName = 4;
constexpr int16_t kTranslationCategory = 19;
constexpr size_t kMaxNameBytes = 255;

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

std::string WithSeparator(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool IsSeparatorName(const LString& name) { return name.Length() == 1 && name[1] == '-'; }

// The folder that holds the shipped saved views, and where the user's copy goes.
bool ShippedGoFolder(std::string& outPath)
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (!LocateSubfolderRes(kDataFolder, kFolderNames, kGoFolderEntry, false, volume, folderId, path))
        return false;
    outPath = WithSeparator(Text(path));
    return true;
}

std::string UserCopyPath()
{
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 userPath;
    LStr255 dataPath;
    GetUserFolder(volume, folderId, userPath);
    GetDataFolder(volume, folderId, dataPath);
    std::string data = Text(dataPath);
    while (!data.empty() && data.back() == '/')
        data.pop_back();
    const LStr255 goName(kFolderNames, kGoFolderEntry);
    if (userPath.Length() == 0 || data.empty() || goName.Length() == 0)
        return {};
    return WithSeparator(Text(userPath)) + data.substr(data.rfind('/') + 1) + "/" + Text(goName) + "/";
}

} // namespace

std::string MakeGoFileName(const std::string& typed, const std::string& ending)
{
    std::string name;
    name.reserve(typed.size());
    for (unsigned char c : typed)
        name += (c == ':' || c == '/' || c == '\\' || c < 32 || c == 127) ? '-' : char(c);
    if (name.empty() || name == "." || name == ".." || name[0] == '.')
        return {};
    const size_t room = kMaxNameBytes > ending.size() ? kMaxNameBytes - ending.size() : 0;
    if (name.size() > room) {
        size_t cut = room;
        // Never in the middle of a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    if (name.empty())
        return {};
    return name + ending;
}

bool GoItemExists(const FSSpec& spec)
{
    FSItemInfo info{};
    return FSpGetItemInfo(&spec, &info) == noErr;
}

bool MakeUniqueDocumentSpec(FSSpec& ioSpec, const std::string& ending)
{
    if (!GoItemExists(ioSpec))
        return true;
    LStr255 name;
    GetFSSpecName(ioSpec, name);
    std::string base = Text(name);
    if (!ending.empty() && base.size() >= ending.size() &&
        base.compare(base.size() - ending.size(), ending.size(), ending) == 0)
        base.resize(base.size() - ending.size());
    for (int32_t n = 1; n <= kMaxUniqueNameTries; ++n) {
        const std::string number = std::to_string(n);
        std::string stem = base;
        if (stem.size() + number.size() + ending.size() > kMaxNameBytes)
            stem.resize(kMaxNameBytes - number.size() - ending.size());
        FSSpec candidate = ioSpec;
        if (SetFSSpecName(&candidate, LStr255((stem + number + ending).c_str())) != noErr)
            return false;
        if (!GoItemExists(candidate)) {
            ioSpec = candidate;
            return true;
        }
    }
    return false;
}

bool PrepareGoFolderForChange(LString& outPath)
{
    if (!GoFolderForTesting().empty()) {
        outPath = LStr255(WithSeparator(GoFolderForTesting()).c_str());
        return true;
    }
    const std::string copy = UserCopyPath();
    FSSpec spec{};
    FSItemInfo info{};
    if (!copy.empty() && PathToFSSpec(copy.c_str(), spec) == noErr && FSpGetItemInfo(&spec, &info) == noErr &&
        info.isFolder) {
        outPath = LStr255(copy.c_str());
        return true;
    }
    std::string shipped;
    const bool haveShipped = ShippedGoFolder(shipped);
    if (haveShipped && win32::IsWritableFolder(shipped.c_str())) {
        outPath = LStr255(shipped.c_str());
        return true; // a development build: the folder is used in place
    }
    if (copy.empty() || SHCreateDirectoryExA(nullptr, copy.c_str(), nullptr) != int(ERROR_SUCCESS) ||
        PathToFSSpec(copy.c_str(), spec) != noErr)
        return false;
    if (haveShipped) {
        FSSpec source{};
        if (PathToFSSpec(shipped.c_str(), source) == noErr) {
            try {
                CopyFolderContents(source, spec, false, true);
            } catch (const LException&) {
                // What was copied stays; the user's folder is used from now on.
            }
        }
    }
    outPath = LStr255(copy.c_str());
    return true;
}

bool IsInsideGoFolder(const FSSpec& item)
{
    const std::string path = FSSpecPath(item);
    if (!GoFolderForTesting().empty()) {
        const std::string top = WithSeparator(GoFolderForTesting());
        return path.size() > top.size() && path.compare(0, top.size(), top) == 0;
    }
    std::string shipped;
    const std::string copy = UserCopyPath();
    if (!copy.empty() && path.size() > copy.size() && path.compare(0, copy.size(), copy) == 0)
        return true;
    return ShippedGoFolder(shipped) && path.size() > shipped.size() && path.compare(0, shipped.size(), shipped) == 0;
}

std::vector<SGoEntry> ListGoLevel(const LString& folderPath)
{
    const std::unique_ptr<TValueList> ordering = ReadFolderOrdering(folderPath);
    const LStr255 category(kValueListWords, kTranslationCategory);
    struct SRanked {
        int32_t order;
        size_t listed;
        SGoEntry entry;
    };
    std::vector<SRanked> ranked;
    TFileFinder finder;
    int16_t index = 1;
    FSSpec entry{};
    bool isFolder = false;
    while (finder.FindNextFile(index, 0, 0, folderPath, entry, true, isFolder)) {
        ++index;
        try {
            LStr255 name = GoEntryName(entry);
            if (name.Length() == 0 || IsSeparatorName(name))
                continue;
            int32_t order = kDefaultGoOrder;
            LStr255 fileName;
            GetFSSpecName(entry, fileName);
            LookUpEntryOrdering(ordering.get(), fileName, order, name);
            SGoEntry item;
            item.file = entry;
            item.name = TranslatedGoName(category, name);
            item.isFolder = isFolder;
            if (!isFolder) {
                bool usable = false;
                item.fileType = GetFileTypeByExtension(entry, usable);
                if (!usable || (item.fileType != FourCC("xDOC") && item.fileType != FourCC("xOPT")))
                    continue;
            }
            ranked.push_back({order, ranked.size(), item});
        } catch (const LException&) {
            // This entry is left out; the listing goes on.
        }
    }
    // Ascending order, compared as signed numbers; equal orders keep the listing order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const SRanked& a, const SRanked& b) { return a.order < b.order; });
    std::vector<SGoEntry> result;
    result.reserve(ranked.size());
    for (SRanked& r : ranked)
        result.push_back(std::move(r.entry));
    return result;
}

OSErr WriteFolderOrder(const LString& folderPath, const std::vector<SOrderEntry>& entries)
{
    const LStr255 fileName(LStr255(kOrderingKeys, kOrderingBaseName) + LStr255(kFolderNames, kTableEnding));
    FSSpec file{};
    if (OSErr error = PathToFSSpec((WithSeparator(Text(folderPath)) + Text(fileName)).c_str(), file, true))
        return error;
    TValueList list;
    int32_t position = 0;
    for (const SOrderEntry& entry : entries) {
        LStr255 orderKey(entry.fileName);
        orderKey += LStr255(kOrderingKeys, kOrderSuffix);
        LStr255 nameKey(entry.fileName);
        nameKey += LStr255(kOrderingKeys, kNameSuffix);
        list.SetLong(orderKey, ++position, false);
        list.SetString(nameKey, entry.shownName, false);
    }
    return list.WriteFile(file);
}
