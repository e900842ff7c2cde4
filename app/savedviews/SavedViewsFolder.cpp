// The saved-views folder, its ordering files and the walk's guard.
#include "app/savedviews/SavedViewsFolder.h"

#include "app/savedviews/GoMenuRecords.h"
#include "app/startup/StartupTranslator.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/folders/LocalizedFiles.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/NameSuffixes.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/ResolvedPaths.h"

#include <climits>
#include <cstring>

namespace {

constexpr int16_t kFolderNames = 5001;
constexpr int16_t kGoFolderEntry = 5;
constexpr int16_t kTableEnding = 2;
constexpr int16_t kOrderingKeys = 10203;
constexpr int16_t kOrderSuffix = 2;
constexpr int16_t kNameSuffix = 3;
constexpr int16_t kOrderingBaseName = 4;
constexpr int64_t kMaxOrderingFileBytes = 1024 * 1024;

// A decimal integer of the 32-bit range, blanks around it allowed; false for anything else.
bool ParseOrder(const LString& text, int32_t& outValue)
{
    const std::string s(text.Chars(), text.Length());
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const size_t digitsStart = i;
    int64_t value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        if (value > int64_t(INT32_MAX) + 1)
            return false;
        ++i;
    }
    if (i == digitsStart)
        return false;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i != s.size())
        return false;
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return false;
    outValue = int32_t(value);
    return true;
}

std::string ResolvedFolder(const FSSpec& spec)
{
    char buffer[PATH_MAX + 1];
    if (FSpGetResolvedPath(&spec, buffer, sizeof buffer) != noErr)
        return std::string();
    std::string path(buffer);
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string& TestFolder()
{
    static std::string folder;
    return folder;
}

} // namespace

void SetGoFolderForTesting(const std::string& path) { TestFolder() = path; }

const std::string& GoFolderForTesting() { return TestFolder(); }

bool LocateGoFolder(int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    if (!TestFolder().empty()) {
        FSSpec spec{};
        if (PathToFSSpec(TestFolder().c_str(), spec) != noErr)
            return false;
        try {
            GetFolderLocation(spec, outVolume, outFolderId, outPath);
            return true;
        } catch (const LException&) {
            return false;
        }
    }
    // The user's copy lies at the data folder's place below the user folder.
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 userPath;
    LStr255 dataPath;
    GetUserFolder(volume, folderId, userPath);
    GetDataFolder(volume, folderId, dataPath);
    std::string data(dataPath.Chars(), dataPath.Length());
    while (!data.empty() && data.back() == '/')
        data.pop_back();
    const LStr255 goName(kFolderNames, kGoFolderEntry);
    if (userPath.Length() > 0 && !data.empty() && goName.Length() > 0) {
        const std::string copy = std::string(userPath.Chars(), userPath.Length()) + data.substr(data.rfind('/') + 1) +
                                 "/" + std::string(goName.Chars(), goName.Length());
        FSSpec spec{};
        FSItemInfo info{};
        if (PathToFSSpec(copy.c_str(), spec) == noErr && FSpGetItemInfo(&spec, &info) == noErr && info.isFolder) {
            try {
                GetFolderLocation(spec, outVolume, outFolderId, outPath);
                return true;
            } catch (const LException&) {
                // An unreadable copy: the shipped folder is listed.
            }
        }
    }
    return LocateSubfolderRes(kDataFolder, kFolderNames, kGoFolderEntry, false, outVolume, outFolderId, outPath);
}

std::unique_ptr<TValueList> ReadFolderOrdering(const LString& folderPath)
{
    FSSpec folder{};
    if (PathToFSSpec(std::string(folderPath.Chars(), folderPath.Length()).c_str(), folder) != noErr)
        return nullptr;
    try {
        int16_t volume = 0;
        int32_t folderId = 0;
        LStr255 path;
        GetFolderLocation(folder, volume, folderId, path);
        WorkingFolder.volume = volume;
        WorkingFolder.folderId = folderId;
        WorkingFolder.path = path;
    } catch (const LException&) {
        return nullptr;
    }
    // The language's variant first, then the plain name in the folder itself.
    const LStr255 baseName(kOrderingKeys, kOrderingBaseName);
    const LStr255 ending(kFolderNames, kTableEnding);
    FSSpec file{};
    if (FindLocalizedFile(kWorkingFolder, LStr255(""), baseName, ending, file, false, false) != noErr &&
        FindStandardFile(kWorkingFolder, LStr255(""), LStr255(baseName + ending), file, false) != noErr)
        return nullptr;
    FSItemInfo info{};
    if (FSpGetItemInfo(&file, &info) != noErr || info.isFolder || info.length > kMaxOrderingFileBytes)
        return nullptr;
    try {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(file, true));
    } catch (const LException&) {
        return nullptr; // a damaged ordering file orders nothing
    }
}

LStr255 GoEntryName(const FSSpec& entry)
{
    LStr255 name;
    GetFSSpecDisplayName(entry, name, true);
    LStr255 suffix;
    int32_t number = 0;
    SplitNameSuffixes(name, suffix, &number);
    return name;
}

LStr255 TranslatedGoName(const LString& category, const LString& name)
{
    LStr255 title(name);
    if (gLanguageTranslator != nullptr) {
        LStr255 translation;
        if (gLanguageTranslator->Translate(category, name, translation))
            title = translation;
    }
    return title;
}

void LookUpEntryOrdering(const TValueList* ordering, const LString& fileName, int32_t& ioOrder, LString& ioName)
{
    if (ordering == nullptr || fileName.Length() == 0)
        return;
    LStr255 orderKey(fileName);
    orderKey += LStr255(kOrderingKeys, kOrderSuffix);
    LStr255 value;
    if (ordering->GetString(orderKey, value)) {
        int32_t order = kDefaultGoOrder;
        ioOrder = ParseOrder(value, order) ? order : kDefaultGoOrder;
    }
    LStr255 nameKey(fileName);
    nameKey += LStr255(kOrderingKeys, kNameSuffix);
    LStr255 name;
    if (ordering->GetString(nameKey, name))
        ioName = name;
}

TGoFolderWalk::TGoFolderWalk(const LString& topFolderPath)
{
    FSSpec top{};
    if (PathToFSSpec(std::string(topFolderPath.Chars(), topFolderPath.Length()).c_str(), top) == noErr) {
        mTop = ResolvedFolder(top);
        int32_t id = 0;
        if (FSpGetFolderId(&top, &id) == noErr)
            mEntered.insert(id);
    }
}

bool TGoFolderWalk::Enter(const FSSpec& folder, int32_t folderId, int depth)
{
    if (depth > kMaxDepth || mTop.empty() || mEntered.count(folderId) != 0)
        return false;
    FSItemInfo info{};
    if (FSpGetItemInfo(&folder, &info) != noErr || !info.isFolder)
        return false;
    if (info.isLink) {
        const std::string target = ResolvedFolder(folder);
        if (target.size() <= mTop.size() || target.compare(0, mTop.size(), mTop) != 0)
            return false;
    }
    mEntered.insert(folderId);
    return true;
}
