// The program's Win32 menus ('WMNU') and accelerator tables ('WACC') from their text sources.
// Menus: "popup", "item", "separator" and "end" lines; accelerators: one "<keys> <command>" line
// each. Both are read into the template forms the Win32 layer's LoadMenuA and
// LoadAcceleratorsA take (platform/win32/WinMenu.h).

#include "tools/rescomp/ResourceCompiler.h"

#include <cctype>
#include <charconv>
#include <map>
#include <sstream>

namespace rescomp {

namespace {

constexpr int kMaxMenuDepth = 16; // the layer's limit

std::string At(const std::string& fileName, int line)
{
    return fileName + ":" + std::to_string(line) + ": ";
}

void SkipSpace(const std::string& s, size_t& pos)
{
    while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t' || s[pos] == '\r'))
        ++pos;
}

bool ReadWord(const std::string& s, size_t& pos, std::string& out)
{
    SkipSpace(s, pos);
    size_t start = pos;
    while (pos < s.size() && !std::isspace(static_cast<unsigned char>(s[pos])) && s[pos] != '#' && s[pos] != '"')
        ++pos;
    out = s.substr(start, pos - start);
    return !out.empty();
}

// A quoted text with the escapes \" \\ \t \xHH, converted to Windows-1252.
bool ReadText(const std::string& s, size_t& pos, std::string& out, std::string& error)
{
    SkipSpace(s, pos);
    if (pos >= s.size() || s[pos] != '"') {
        error = "a quoted text is missing";
        return false;
    }
    ++pos;
    std::string utf8, bytes;
    auto flush = [&] {
        std::string converted;
        if (!Utf8ToWindows1252(utf8, converted, error))
            return false;
        bytes += converted;
        utf8.clear();
        return true;
    };
    for (;;) {
        if (pos >= s.size()) {
            error = "the text has no closing quote";
            return false;
        }
        char c = s[pos++];
        if (c == '"')
            break;
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (pos >= s.size()) {
            error = "a backslash ends the line";
            return false;
        }
        char e = s[pos++];
        if (!flush())
            return false;
        if (e == '"' || e == '\\') {
            bytes += e;
        } else if (e == 't') {
            bytes += '\t';
        } else if (e == 'x' && pos + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[pos])) &&
                   std::isxdigit(static_cast<unsigned char>(s[pos + 1]))) {
            bytes += char(std::stoi(s.substr(pos, 2), nullptr, 16));
            pos += 2;
        } else {
            error = std::string("unknown escape \\") + e;
            return false;
        }
    }
    if (!flush())
        return false;
    if (bytes.size() > 255) {
        error = "a text holds at most 255 bytes";
        return false;
    }
    if (bytes.find('\0') != std::string::npos) {
        error = "a text may not hold a zero byte";
        return false;
    }
    out = bytes;
    return true;
}

bool AtLineEnd(const std::string& s, size_t pos)
{
    SkipSpace(s, pos);
    return pos >= s.size() || s[pos] == '#';
}

// A command or item id: 1 to 65535 (WM_COMMAND's low word).
bool ParseId(const std::string& word, uint16_t& out, std::string& error)
{
    long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) {
        error = "\"" + word + "\" is not a number";
        return false;
    }
    if (value < 1 || value > 0xFFFF) {
        error = "an id must lie in 1..65535 (16 bits)";
        return false;
    }
    out = uint16_t(value);
    return true;
}

void Put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

struct Open {
    size_t countAt; // where the item count of this level is written
    unsigned count = 0;
    int line;
};

} // namespace

bool CompileWin32Menu(const std::string& text, const std::string& fileName, std::vector<uint8_t>& outData,
                      std::vector<std::string>& outErrors)
{
    const size_t errorsBefore = outErrors.size();
    std::vector<uint8_t> out;
    Put16(out, 1);
    std::vector<Open> levels{{out.size(), 0, 0}};
    Put16(out, 0);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        size_t pos = 0;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            pos = 3;
        std::string keyword;
        if (AtLineEnd(line, pos))
            continue;
        ReadWord(line, pos, keyword);
        std::string error;
        uint8_t state = 0;
        auto readStates = [&]() {
            std::string word;
            while (!AtLineEnd(line, pos)) {
                ReadWord(line, pos, word);
                if (word == "greyed")
                    state |= 1;
                else if (word == "checked")
                    state |= 8;
                else {
                    error = "unknown item state \"" + word + "\" (greyed, checked)";
                    return false;
                }
            }
            return true;
        };
        if (keyword == "end") {
            if (levels.size() == 1)
                error = "\"end\" without a popup";
            else if (!AtLineEnd(line, pos))
                error = "nothing may follow \"end\"";
            else {
                Open done = levels.back();
                levels.pop_back();
                out[done.countAt] = uint8_t(done.count >> 8);
                out[done.countAt + 1] = uint8_t(done.count);
            }
        } else if (keyword == "separator") {
            if (!AtLineEnd(line, pos))
                error = "nothing may follow \"separator\"";
            else {
                out.insert(out.end(), {1, 0, 0, 0, 0});
                ++levels.back().count;
            }
        } else if (keyword == "item" || keyword == "popup") {
            uint16_t id = 0;
            std::string word, title;
            if (keyword == "item" && (!ReadWord(line, pos, word) || !ParseId(word, id, error))) {
                if (error.empty())
                    error = "an item needs its id";
            } else if (ReadText(line, pos, title, error) && readStates()) {
                out.push_back(keyword == "item" ? 0 : 2);
                out.push_back(state);
                Put16(out, id);
                out.push_back(uint8_t(title.size()));
                out.insert(out.end(), title.begin(), title.end());
                ++levels.back().count;
                if (keyword == "popup") {
                    if (int(levels.size()) > kMaxMenuDepth)
                        error = "popups nest at most " + std::to_string(kMaxMenuDepth) + " deep";
                    else {
                        levels.push_back({out.size(), 0, number});
                        Put16(out, 0);
                    }
                }
            }
        } else {
            error = "unknown line \"" + keyword + "\" (popup, item, separator, end)";
        }
        if (!error.empty())
            outErrors.push_back(At(fileName, number) + error);
        for (const Open& level : levels)
            if (level.count > 0xFFFF) {
                outErrors.push_back(At(fileName, number) + "too many items");
                return false;
            }
    }
    if (levels.size() > 1)
        outErrors.push_back(At(fileName, levels.back().line) + "the popup has no \"end\"");
    if (outErrors.size() != errorsBefore)
        return false;
    out[levels[0].countAt] = uint8_t(levels[0].count >> 8);
    out[levels[0].countAt + 1] = uint8_t(levels[0].count);
    outData = std::move(out);
    return true;
}

bool ParseAcceleratorKeys(const std::string& keys, uint8_t& outFlags, uint16_t& outKey, std::string& outError)
{
    static const std::map<std::string, uint16_t> kNamed = {
        {"Back", 0x08},   {"Tab", 0x09},    {"Return", 0x0D}, {"Enter", 0x0D},   {"Esc", 0x1B},
        {"Escape", 0x1B}, {"Space", 0x20},  {"PageUp", 0x21}, {"PageDown", 0x22}, {"End", 0x23},
        {"Home", 0x24},   {"Left", 0x25},   {"Up", 0x26},     {"Right", 0x27},   {"Down", 0x28},
        {"Insert", 0x2D}, {"Delete", 0x2E},
    };
    outFlags = 0x01; // FVIRTKEY
    std::string rest = keys;
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus + 1 >= rest.size())
            break;
        std::string modifier = rest.substr(0, plus);
        uint8_t bit = modifier == "Ctrl" ? 0x08 : modifier == "Shift" ? 0x04 : modifier == "Alt" ? 0x10 : 0;
        if (bit == 0 || (outFlags & bit)) {
            outError = "unknown or repeated modifier \"" + modifier + "\" (Ctrl, Shift, Alt)";
            return false;
        }
        outFlags |= bit;
        rest = rest.substr(plus + 1);
    }
    if (rest.size() == 1 && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= '0' && rest[0] <= '9'))) {
        outKey = uint16_t(rest[0]);
        return true;
    }
    if (rest.size() >= 2 && rest[0] == 'F' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        int n = 0;
        auto [end, ec] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), n);
        if (ec == std::errc() && end == rest.data() + rest.size() && n >= 1 && n <= 24) {
            outKey = uint16_t(0x70 + n - 1);
            return true;
        }
    }
    auto it = kNamed.find(rest);
    if (it != kNamed.end()) {
        outKey = it->second;
        return true;
    }
    outError = "unknown key \"" + rest + "\"";
    return false;
}

bool CompileAccelerators(const std::string& text, const std::string& fileName, std::vector<uint8_t>& outData,
                         std::vector<std::string>& outErrors)
{
    const size_t errorsBefore = outErrors.size();
    std::vector<uint8_t> entries;
    unsigned count = 0;
    std::map<std::pair<uint8_t, uint16_t>, int> seen;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        size_t pos = 0;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0)
            pos = 3;
        if (AtLineEnd(line, pos))
            continue;
        std::string keys, command, error;
        uint8_t flags = 0;
        uint16_t key = 0, id = 0;
        ReadWord(line, pos, keys);
        if (!ReadWord(line, pos, command))
            error = "a key needs its command";
        else if (!AtLineEnd(line, pos))
            error = "one key and one command a line";
        else if (ParseAcceleratorKeys(keys, flags, key, error) && ParseId(command, id, error)) {
            auto [it, fresh] = seen.try_emplace({flags, key}, number);
            if (!fresh)
                error = "the same keys as line " + std::to_string(it->second);
            else {
                entries.insert(entries.end(), {flags, 0, uint8_t(key >> 8), uint8_t(key), uint8_t(id >> 8), uint8_t(id)});
                ++count;
            }
        }
        if (!error.empty())
            outErrors.push_back(At(fileName, number) + error);
    }
    if (outErrors.size() != errorsBefore)
        return false;
    if (count > 0xFFFF) {
        outErrors.push_back(fileName + ": too many keys");
        return false;
    }
    outData.clear();
    Put16(outData, count);
    outData.insert(outData.end(), entries.begin(), entries.end());
    return true;
}

bool NamedMenuResourceId(const std::string& stem, int16_t& outId)
{
    if (stem == "MBAR_TARN") {
        outId = kNamedMenuBarId;
        return true;
    }
    return false;
}

} // namespace rescomp
