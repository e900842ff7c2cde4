// The layering check.

#include "tools/layercheck/LayerCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The folder of the order that holds path (the longest that is a whole-segment prefix), or -1.
int RankOf(std::string_view path, const std::vector<std::string>& folders)
{
    int best = -1;
    size_t bestLength = 0;
    for (size_t i = 0; i < folders.size(); ++i) {
        const std::string& folder = folders[i];
        if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/'
            && folder.size() > bestLength) {
            best = int(i);
            bestLength = folder.size();
        }
    }
    return best;
}

// Host headers that only the platform layers may include: Qt, EGL, curl and POSIX.
bool IsHostHeader(std::string_view header)
{
    static const std::string_view kPrefixes[] = {"Q", "qt", "EGL/", "KHR/", "curl/", "sys/", "netinet/", "arpa/",
                                                 "net/"};
    static const std::string_view kHeaders[] = {"unistd.h", "pthread.h", "dlfcn.h", "fcntl.h", "dirent.h",
                                                "poll.h", "netdb.h", "termios.h", "pwd.h", "grp.h", "spawn.h",
                                                "semaphore.h", "sched.h", "glob.h", "fnmatch.h", "syslog.h",
                                                "utime.h", "libgen.h", "strings.h", "wordexp.h", "aio.h"};
    for (std::string_view prefix : kPrefixes)
        if (header.substr(0, prefix.size()) == prefix)
            return true;
    return std::find(std::begin(kHeaders), std::end(kHeaders), header) != std::end(kHeaders);
}

bool IsSource(const fs::path& path)
{
    const std::string ending = path.extension().string();
    return ending == ".h" || ending == ".hpp" || ending == ".cpp" || ending == ".c" || ending == ".inl";
}

void CheckFile(const fs::path& file, const std::string& relative, int rank, const std::vector<std::string>& folders,
               std::vector<LayerFault>& outFaults)
{
    std::ifstream in(file);
    std::string text;
    const bool isPlatform = relative.rfind("platform/", 0) == 0;
    for (int line = 1; std::getline(in, text); ++line) {
        std::string_view rest = Trim(text);
        if (rest.empty() || rest.front() != '#')
            continue;
        rest = Trim(rest.substr(1));
        if (rest.substr(0, 7) != "include")
            continue;
        rest = Trim(rest.substr(7));
        if (rest.size() < 2)
            continue;
        const char close = rest.front() == '"' ? '"' : rest.front() == '<' ? '>' : '\0';
        const size_t end = close != '\0' ? rest.find(close, 1) : std::string_view::npos;
        if (end == std::string_view::npos)
            continue;
        const std::string_view header = rest.substr(1, end - 1);
        const int target = RankOf(header, folders);
        if (target > rank) {
            outFaults.push_back({relative, line,
                                 "includes \"" + std::string(header) + "\": " + folders[size_t(target)] + " lies above "
                                     + folders[size_t(rank)]});
        } else if (target < 0 && close == '>' && !isPlatform && IsHostHeader(header)) {
            outFaults.push_back({relative, line,
                                 "includes <" + std::string(header) + ">: only platform/ may include host headers"});
        }
    }
}

} // namespace

bool ReadLayerOrder(const std::string& path, std::vector<std::string>& outFolders, std::string& outError)
{
    std::ifstream in(path);
    if (!in) {
        outError = path + ": cannot be read";
        return false;
    }
    outFolders.clear();
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::string_view folder = text;
        folder = Trim(folder.substr(0, folder.find('#')));
        while (!folder.empty() && folder.back() == '/')
            folder.remove_suffix(1);
        if (folder.empty())
            continue;
        if (std::find(outFolders.begin(), outFolders.end(), folder) != outFolders.end()) {
            outError = path + ":" + std::to_string(line) + ": " + std::string(folder) + " is named twice";
            return false;
        }
        outFolders.emplace_back(folder);
    }
    if (outFolders.empty()) {
        outError = path + ": names no folder";
        return false;
    }
    return true;
}

std::vector<LayerFault> CheckLayers(const std::string& root, const std::vector<std::string>& folders)
{
    std::vector<LayerFault> faults;
    const fs::path base(root);
    std::vector<std::pair<std::string, fs::path>> files;
    for (const std::string& folder : folders) {
        const fs::path top = base / folder;
        std::error_code error;
        if (!fs::is_directory(top, error))
            continue;
        for (auto it = fs::recursive_directory_iterator(top, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error)) {
            if (it->is_regular_file(error) && IsSource(it->path()))
                files.emplace_back(fs::relative(it->path(), base, error).generic_string(), it->path());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    for (const auto& [relative, path] : files) {
        // A file belongs to the deepest folder of the order that holds it (plugins/host below plugins).
        const int rank = RankOf(relative, folders);
        if (rank >= 0)
            CheckFile(path, relative, rank, folders, faults);
    }
    return faults;
}

std::set<std::string> DefinedSymbols(const std::string& nmListing)
{
    std::set<std::string> symbols;
    std::string_view rest(nmListing);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        line = Trim(line);
        // "name type [value size]"; a member header ends with ':' and has no type.
        const size_t space = line.find(' ');
        if (space == std::string_view::npos || space + 1 >= line.size())
            continue;
        const char type = line[space + 1];
        if (space + 2 < line.size() && line[space + 2] != ' ')
            continue;
        if (std::string_view("TDBRGSC").find(type) == std::string_view::npos)
            continue;
        symbols.insert(std::string(line.substr(0, space)));
    }
    return symbols;
}

std::vector<SymbolClash> FindSymbolClashes(const std::map<std::string, std::set<std::string>>& libraries)
{
    std::map<std::string, std::vector<std::string>> owners;
    for (const auto& [library, symbols] : libraries)
        for (const std::string& symbol : symbols)
            owners[symbol].push_back(library);
    std::vector<SymbolClash> clashes;
    for (auto& [symbol, names] : owners)
        if (names.size() > 1)
            clashes.push_back({symbol, names});
    return clashes;
}

std::vector<std::string> FindBuiltLibraries(const std::string& buildRoot)
{
    std::vector<std::string> found;
    std::error_code error;
    const fs::path root(buildRoot);
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        const std::string relative = path.lexically_relative(root).generic_string();
        if (it->is_directory(error) && (relative == "tools" || path.filename() == "CMakeFiles")) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = path.filename().string();
        if (it->is_regular_file(error) && name.size() > 5 && name.compare(0, 3, "lib") == 0 &&
            name.compare(name.size() - 2, 2, ".a") == 0)
            found.push_back(relative);
    }
    std::sort(found.begin(), found.end());
    return found;
}
