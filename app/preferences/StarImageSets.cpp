// Listing the star-image sets.
#include "app/preferences/StarImageSets.h"

#include "foundation/strings/LString.h"
#include "platform/win32/WinFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr int16_t kFileNameParts = 5001;
constexpr int16_t kStarImageFolderItem = 17;
constexpr std::size_t kLongestName = 255;

// Whether the path, resolved, lies inside the folder (also resolved).
bool ResolvesInside(const std::filesystem::path& path, const std::filesystem::path& folder,
    std::filesystem::path& outResolved)
{
    std::error_code error;
    const auto resolved = std::filesystem::canonical(path, error);
    if (error || !std::filesystem::is_directory(resolved, error))
        return false;
    const auto root = std::filesystem::canonical(folder, error);
    if (error)
        return false;
    const auto [end, unused] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    (void)unused;
    if (end != root.end())
        return false;
    outResolved = resolved;
    return true;
}

} // namespace

bool IsPlainStarImageSetName(const std::string& name)
{
    return !name.empty() && name.size() <= kLongestName && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool LocateStarImageFolder(const std::string& dataFolder, std::string& outFolder)
{
    const std::string name = LStr255(kFileNameParts, kStarImageFolderItem).ToStdString();
    if (dataFolder.empty() || !IsPlainStarImageSetName(name))
        return false;
    const std::filesystem::path data(dataFolder);
    std::filesystem::path resolved;
    if (!ResolvesInside(data / name, data, resolved) && !ResolvesInside(data / (name + ".lnk"), data, resolved))
        return false;
    outFolder = resolved.string();
    if (outFolder.empty() || outFolder.back() != '/')
        outFolder += '/';
    return true;
}

std::vector<StarImageSet> ListStarImageSets(const std::string& folder, const SetNameTranslation& translate)
{
    std::vector<StarImageSet> sets;
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((folder + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return sets;
    constexpr DWORD kSkipped = FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                               FILE_ATTRIBUTE_TEMPORARY;
    do {
        const std::string name(entry.cFileName);
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || (entry.dwFileAttributes & kSkipped) != 0 ||
            name.front() == '.' || !IsPlainStarImageSetName(name))
            continue;
        StarImageSet set{name, name};
        if (translate) {
            const LStr255 folderName(name.c_str());
            LStr255 translated;
            if (translate(folderName, translated) && translated.Length() > 0) {
                LStr255 back;
                const bool leadsElsewhere = translate(translated, back) && back.Length() > 0 &&
                                            back.ToStdString() != name;
                if (!leadsElsewhere)
                    set.displayText = translated.ToStdString();
            }
        }
        sets.push_back(std::move(set));
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    return sets;
}

int32_t FindStarImageSetItem(const std::vector<StarImageSet>& sets, const std::string& storedName)
{
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].folderName == storedName)
            return int32_t(i + 1);
    return 1;
}
