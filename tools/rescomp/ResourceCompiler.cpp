// The resource compiler's source forms: string lists, single strings, character tables and raw
// blocks.

#include "tools/rescomp/ResourceCompiler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

namespace rescomp {

namespace {

// Windows-1252 bytes 0x80..0x9F and the characters they stand for (0 where the code page has
// none).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool CodePointToWindows1252(char32_t cp, char& outByte)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        outByte = char(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp) {
            outByte = char(0x80 + i);
            return true;
        }
    }
    return false;
}

std::string Place(const std::string& fileName, int line)
{
    return fileName + ":" + std::to_string(line) + ": ";
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void SkipBlanks(const std::string& line, size_t& pos)
{
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r'))
        ++pos;
}

bool AtEndOrComment(const std::string& line, size_t pos)
{
    return pos >= line.size() || line[pos] == '#';
}

// Reads a quoted item starting at line[pos] == '"' into Windows-1252 bytes.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& outBytes, std::string& outError)
{
    ++pos; // the opening quote
    std::string utf8;
    std::string bytes;
    auto flush = [&]() {
        std::string converted;
        if (!Utf8ToWindows1252(utf8, converted, outError))
            return false;
        bytes += converted;
        utf8.clear();
        return true;
    };
    while (true) {
        if (pos >= line.size()) {
            outError = "the item has no closing quote";
            return false;
        }
        const char c = line[pos++];
        if (c == '"')
            break;
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        if (pos >= line.size()) {
            outError = "a backslash ends the line";
            return false;
        }
        const char e = line[pos++];
        char byte = 0;
        switch (e) {
        case '"':
            byte = '"';
            break;
        case '\\':
            byte = '\\';
            break;
        case 'n':
            byte = '\n';
            break;
        case 'r':
            byte = '\r';
            break;
        case 't':
            byte = '\t';
            break;
        case 'x': {
            const int high = pos < line.size() ? HexValue(line[pos]) : -1;
            const int low = pos + 1 < line.size() ? HexValue(line[pos + 1]) : -1;
            if (high < 0 || low < 0) {
                outError = "\\x needs two hexadecimal digits";
                return false;
            }
            byte = char(high * 16 + low);
            pos += 2;
            break;
        }
        default:
            outError = std::string("unknown escape \\") + e;
            return false;
        }
        if (!flush())
            return false;
        bytes += byte;
    }
    if (!flush())
        return false;
    if (bytes.size() > 255) {
        outError = "the item is " + std::to_string(bytes.size()) + " bytes long, more than 255";
        return false;
    }
    outBytes = std::move(bytes);
    return true;
}

// Reads an optional decimal number at line[pos].
bool ReadNumber(const std::string& line, size_t& pos, long& outValue)
{
    const char* first = line.data() + pos;
    const char* last = line.data() + line.size();
    auto [end, ec] = std::from_chars(first, last, outValue);
    if (ec != std::errc() || end == first)
        return false;
    pos += size_t(end - first);
    return true;
}

struct Item
{
    bool hasIndex = false;
    long index = 0;
    std::string bytes;
};

// Parses one source line: blank, a comment, or [number] "text" [# comment]. Returns false with
// outError on a malformed line; outHasItem says whether the line held an item.
bool ParseItemLine(const std::string& line, Item& outItem, bool& outHasItem, std::string& outError)
{
    outHasItem = false;
    size_t pos = 0;
    SkipBlanks(line, pos);
    if (AtEndOrComment(line, pos))
        return true;
    Item item;
    if (line[pos] != '"') {
        if (!ReadNumber(line, pos, item.index)) {
            outError = "expected a quoted item or an index";
            return false;
        }
        item.hasIndex = true;
        if (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') {
            outError = "expected a blank after the index";
            return false;
        }
        SkipBlanks(line, pos);
        if (pos >= line.size() || line[pos] != '"') {
            outError = "expected a quoted item after the index";
            return false;
        }
    }
    if (!ReadQuoted(line, pos, item.bytes, outError))
        return false;
    SkipBlanks(line, pos);
    if (!AtEndOrComment(line, pos)) {
        outError = "unexpected text after the item";
        return false;
    }
    outItem = std::move(item);
    outHasItem = true;
    return true;
}

template <typename Visit> void ForEachLine(const std::string& text, Visit visit)
{
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
        visit(++number, line);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& outText)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream content;
    content << in.rdbuf();
    outText = content.str();
    if (outText.rfind("\xEF\xBB\xBF", 0) == 0) // a UTF-8 byte-order mark is not text
        outText.erase(0, 3);
    return !in.bad();
}

// The type a folder name stands for: 1 to 4 printable ASCII characters, padded with blanks.
bool FolderType(const std::string& name, FourCharCode& outType)
{
    if (name.empty() || name.size() > 4)
        return false;
    char code[5] = {' ', ' ', ' ', ' ', 0};
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] < 0x21 || name[i] > 0x7E)
            return false;
        code[i] = name[i];
    }
    outType = FourCC(code);
    return true;
}

bool IsIgnored(const std::string& name)
{
    return name.empty() || name[0] == '.' || name.back() == '~' ||
           (name.size() > 3 && name.compare(name.size() - 3, 3, ".md") == 0);
}

} // namespace

bool Utf8ToWindows1252(const std::string& utf8, std::string& outBytes, std::string& outError)
{
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = uint8_t(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            outError = "the text is not UTF-8 (write raw bytes as \\xHH)";
            return false;
        }
        if (i + size_t(extra) >= utf8.size()) {
            outError = "the text is not UTF-8 (a character is cut short)";
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto next = uint8_t(utf8[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) {
                outError = "the text is not UTF-8 (write raw bytes as \\xHH)";
                return false;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        const std::string character = utf8.substr(i, size_t(extra) + 1);
        i += size_t(extra) + 1;
        char byte = 0;
        if (!CodePointToWindows1252(cp, byte)) {
            outError = "\"" + character + "\" has no Windows-1252 form";
            return false;
        }
        out += byte;
    }
    outBytes = std::move(out);
    return true;
}

bool ParseResourceId(const std::string& fileName, int16_t& outId)
{
    long value = 0;
    size_t pos = 0;
    if (!ReadNumber(fileName, pos, value) || value < INT16_MIN || value > INT16_MAX)
        return false;
    if (pos < fileName.size() && fileName[pos] != '.' && fileName[pos] != '-' &&
        fileName[pos] != '_' && fileName[pos] != ' ')
        return false;
    outId = int16_t(value);
    return true;
}

bool CompileStringList(const std::string& text, const std::string& fileName,
                       std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    const size_t errorsBefore = outErrors.size();
    std::vector<std::string> items;
    ForEachLine(text, [&](int number, const std::string& line) {
        Item item;
        bool hasItem = false;
        std::string error;
        if (!ParseItemLine(line, item, hasItem, error)) {
            outErrors.push_back(Place(fileName, number) + error);
            return;
        }
        if (!hasItem)
            return;
        const long index = item.hasIndex ? item.index : long(items.size()) + 1;
        if (index <= long(items.size()) || index > INT16_MAX) {
            outErrors.push_back(Place(fileName, number) + "index " + std::to_string(index) +
                                (index > INT16_MAX ? " is above 32767"
                                                   : " is not above the previous one, " +
                                                         std::to_string(items.size())));
            return;
        }
        items.resize(size_t(index - 1));
        items.push_back(std::move(item.bytes));
    });
    if (outErrors.size() != errorsBefore)
        return false;
    std::vector<uint8_t> data{uint8_t(items.size() >> 8), uint8_t(items.size())};
    for (const std::string& item : items) {
        data.push_back(uint8_t(item.size()));
        data.insert(data.end(), item.begin(), item.end());
    }
    outData = std::move(data);
    return true;
}

bool CompileSingleStrings(const std::string& text, const std::string& fileName,
                          std::vector<std::pair<int16_t, std::vector<uint8_t>>>& outStrings,
                          std::vector<std::string>& outErrors)
{
    const size_t errorsBefore = outErrors.size();
    ForEachLine(text, [&](int number, const std::string& line) {
        Item item;
        bool hasItem = false;
        std::string error;
        if (!ParseItemLine(line, item, hasItem, error)) {
            outErrors.push_back(Place(fileName, number) + error);
            return;
        }
        if (!hasItem)
            return;
        if (!item.hasIndex || item.index == 0 || item.index < INT16_MIN || item.index > INT16_MAX) {
            outErrors.push_back(Place(fileName, number) +
                                "a single string needs an id from -32768 to 32767 other than 0");
            return;
        }
        std::vector<uint8_t> data{uint8_t(item.bytes.size())};
        data.insert(data.end(), item.bytes.begin(), item.bytes.end());
        outStrings.emplace_back(int16_t(item.index), std::move(data));
    });
    return outErrors.size() == errorsBefore;
}

bool CompileCharTable(const std::string& text, const std::string& fileName,
                      std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    const size_t errorsBefore = outErrors.size();
    std::vector<uint8_t> table;
    int lastLine = 0;
    ForEachLine(text, [&](int number, const std::string& line) {
        lastLine = number;
        std::istringstream words(line.substr(0, line.find('#')));
        std::string word;
        while (words >> word) {
            if (word.size() != 2 || HexValue(word[0]) < 0 || HexValue(word[1]) < 0) {
                outErrors.push_back(Place(fileName, number) + "\"" + word +
                                    "\" is not a hexadecimal byte");
                return;
            }
            table.push_back(uint8_t(HexValue(word[0]) * 16 + HexValue(word[1])));
        }
    });
    if (outErrors.size() != errorsBefore)
        return false;
    if (table.size() != 256) {
        outErrors.push_back(Place(fileName, lastLine) + "a character table needs 256 values, not " +
                            std::to_string(table.size()));
        return false;
    }
    outData = std::move(table);
    return true;
}

namespace {

void PutInt16(std::vector<uint8_t>& out, int32_t value)
{
    out.push_back(uint8_t(uint16_t(value) >> 8));
    out.push_back(uint8_t(uint16_t(value) & 0xFF));
}

// The lines of a keyed source: (line number, key, rest), comments (#) and blank lines left out.
std::vector<std::tuple<int, std::string, std::string>> KeyedLines(const std::string& text)
{
    std::vector<std::tuple<int, std::string, std::string>> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        const size_t keyEnd = line.find_first_of(" \t", start);
        std::string key = line.substr(start, keyEnd == std::string::npos ? std::string::npos : keyEnd - start);
        std::string rest;
        if (keyEnd != std::string::npos) {
            const size_t restStart = line.find_first_not_of(" \t", keyEnd);
            if (restStart != std::string::npos) {
                rest = line.substr(restStart);
                while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t'))
                    rest.pop_back();
            }
        }
        lines.emplace_back(number, key, rest);
    }
    return lines;
}

bool ParseNumbers(const std::string& rest, size_t count, long low, long high, std::vector<long>& out)
{
    std::istringstream in(rest);
    out.clear();
    long value = 0;
    while (in >> value) {
        if (value < low || value > high)
            return false;
        out.push_back(value);
    }
    return in.eof() && out.size() == count;
}

} // namespace

bool CompileSound(const std::string& text, const std::string& fileName, std::vector<uint8_t>& outData,
                  std::vector<std::string>& outErrors)
{
    long rate = 22050;
    std::vector<int16_t> samples;
    bool ok = true;
    bool rateGiven = false;
    for (const auto& [number, key, rest] : KeyedLines(text)) {
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        std::vector<long> values;
        if (key == "rate" && !rateGiven && samples.empty() && ParseNumbers(rest, 1, 8000, 48000, values)) {
            rate = values[0];
            rateGiven = true;
        } else if (key == "tone" && ParseNumbers(rest, 3, 0, 20000, values) && values[2] <= 100) {
            // Hertz, milliseconds, loudness in percent; 5 ms fades at both ends keep it clean.
            const long count = rate * values[1] / 1000;
            const long fade = std::max(1L, rate / 200);
            for (long i = 0; i < count; ++i) {
                const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
                const double value = std::sin(2.0 * M_PI * double(values[0]) * double(i) / double(rate));
                samples.push_back(int16_t(std::lround(value * envelope * 32767.0 * double(values[2]) / 100.0)));
            }
        } else if (key == "silence" && ParseNumbers(rest, 1, 0, 20000, values)) {
            samples.insert(samples.end(), size_t(rate * values[0] / 1000), int16_t(0));
        } else {
            outErrors.push_back(where + "expected \"rate <hz>\" first, then \"tone <hz> <ms> <percent>\" or "
                                        "\"silence <ms>\"");
            ok = false;
        }
    }
    if (ok && samples.empty()) {
        outErrors.push_back(fileName + ": a sound needs at least one tone");
        ok = false;
    }
    if (!ok)
        return false;
    auto put32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            outData.push_back(uint8_t(v >> shift));
    };
    outData.assign({'N', 'S', 'N', 'D'});
    put32(uint32_t(rate));
    put32(uint32_t(samples.size()));
    for (int16_t sample : samples) {
        outData.push_back(uint8_t(uint16_t(sample) >> 8));
        outData.push_back(uint8_t(uint16_t(sample)));
    }
    return true;
}

bool CompileTextTraits(const std::string& text, const std::string& fileName,
                       std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    long size = 0, style = 0, justification = 0, mode = 1;
    std::vector<long> colour = {0, 0, 0};
    std::string name;
    std::set<std::string> seen;
    bool ok = true;
    for (const auto& [number, key, rest] : KeyedLines(text)) {
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        if (!seen.insert(key).second) {
            outErrors.push_back(where + "\"" + key + "\" is given twice");
            ok = false;
            continue;
        }
        std::vector<long> values;
        if (key == "size" || key == "style" || key == "justification" || key == "mode") {
            if (!ParseNumbers(rest, 1, -32768, 32767, values)) {
                outErrors.push_back(where + key + " takes one number from -32768 to 32767");
                ok = false;
                continue;
            }
            (key == "size" ? size : key == "style" ? style : key == "mode" ? mode : justification) = values[0];
        } else if (key == "colour") {
            if (!ParseNumbers(rest, 3, 0, 65535, colour)) {
                outErrors.push_back(where + "colour takes three numbers from 0 to 65535");
                ok = false;
            }
        } else if (key == "font") {
            std::string error;
            if (!Utf8ToWindows1252(rest, name, error) || name.size() > 255) {
                outErrors.push_back(where + "the font name " + (error.empty() ? "is longer than 255 bytes" : error));
                ok = false;
            }
        } else {
            outErrors.push_back(where + "unknown field \"" + key + "\"");
            ok = false;
        }
    }
    if (!ok)
        return false;
    outData.clear();
    for (long value : {size, style, justification, mode, colour[0], colour[1], colour[2], 0L})
        PutInt16(outData, int32_t(value));
    outData.push_back(uint8_t(name.size()));
    outData.insert(outData.end(), name.begin(), name.end());
    return true;
}

bool CompileWindowTemplate(const std::string& text, const std::string& fileName,
                           std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    std::vector<long> bounds;
    long kind = 0, reference = 0, position = 0;
    bool visible = false, closeBox = false;
    std::string title;
    std::set<std::string> seen;
    bool ok = true;
    for (const auto& [number, key, rest] : KeyedLines(text)) {
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        auto fail = [&](const std::string& message) {
            outErrors.push_back(where + message);
            ok = false;
        };
        if (!seen.insert(key).second) {
            fail("\"" + key + "\" is given twice");
            continue;
        }
        std::vector<long> values;
        if (key == "bounds") {
            if (!ParseNumbers(rest, 4, -32768, 32767, bounds))
                fail("bounds takes top, left, bottom and right from -32768 to 32767");
        } else if (key == "kind") {
            if (!ParseNumbers(rest, 1, -32768, 32767, values))
                fail("kind takes one number from -32768 to 32767");
            else
                kind = values[0];
        } else if (key == "reference") {
            if (!ParseNumbers(rest, 1, -2147483647L - 1, 2147483647L, values))
                fail("reference takes one 32-bit number");
            else
                reference = values[0];
        } else if (key == "visible" || key == "closebox") {
            if (rest != "true" && rest != "false")
                fail(key + " takes true or false");
            else
                (key == "visible" ? visible : closeBox) = rest == "true";
        } else if (key == "position") {
            char* end = nullptr;
            const long value = std::strtol(rest.c_str(), &end, 0);
            if (rest.empty() || end == nullptr || *end != '\0' || value < 0 || value > 0xFFFF)
                fail("position takes one number from 0 to 0xFFFF");
            else
                position = value;
        } else if (key == "title") {
            std::string raw = rest;
            if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
                raw = raw.substr(1, raw.size() - 2);
            std::string error;
            if (!Utf8ToWindows1252(raw, title, error) || title.size() > 255)
                fail("the title " + (error.empty() ? std::string("is longer than 255 bytes") : error));
        } else {
            fail("unknown field \"" + key + "\"");
        }
    }
    if (ok && bounds.size() != 4) {
        outErrors.push_back(fileName + ": a window template needs its bounds");
        ok = false;
    }
    if (!ok)
        return false;
    // Machine order (little-endian), as the program reads its window templates.
    auto put16 = [&](long value) {
        outData.push_back(uint8_t(value & 0xFF));
        outData.push_back(uint8_t((value >> 8) & 0xFF));
    };
    outData.clear();
    for (long value : bounds)
        put16(value);
    put16(kind);
    outData.push_back(visible ? 1 : 0);
    outData.push_back(0);
    outData.push_back(closeBox ? 1 : 0);
    outData.push_back(0);
    put16(reference & 0xFFFF);
    put16((reference >> 16) & 0xFFFF);
    outData.push_back(uint8_t(title.size()));
    outData.insert(outData.end(), title.begin(), title.end());
    if (title.size() % 2 == 0)
        outData.push_back(0); // word alignment
    put16(position);
    return true;
}

bool CheckPNG(const std::string& bytes, int maxSide, const std::string& fileName,
              std::vector<std::string>& outErrors)
{
    static const char kSignature[] = "\x89PNG\r\n\x1A\n";
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        outErrors.push_back(fileName + ": not a PNG image");
        return false;
    }
    auto at = [&](size_t i) {
        return uint32_t(uint8_t(bytes[i])) << 24 | uint32_t(uint8_t(bytes[i + 1])) << 16 |
               uint32_t(uint8_t(bytes[i + 2])) << 8 | uint32_t(uint8_t(bytes[i + 3]));
    };
    const uint32_t width = at(16);
    const uint32_t height = at(20);
    if (width == 0 || height == 0 || width > uint32_t(maxSide) || height > uint32_t(maxSide)) {
        outErrors.push_back(fileName + ": the image is " + std::to_string(width) + " x " +
                            std::to_string(height) + "; at most " + std::to_string(maxSide) +
                            " on a side");
        return false;
    }
    return true;
}

bool CompileCursor(const std::string& text, const std::string& fileName,
                   const std::filesystem::path& folder, std::vector<uint8_t>& outData,
                   std::vector<std::string>& outErrors)
{
    std::string image;
    std::vector<long> hotspot;
    bool ok = true;
    for (const auto& [number, key, rest] : KeyedLines(text)) {
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        if (key == "image" && !rest.empty() && rest.find('/') == std::string::npos) {
            image = rest;
        } else if (key == "hotspot" && ParseNumbers(rest, 2, 0, 255, hotspot)) {
        } else {
            outErrors.push_back(where + "expected \"image <file beside this one>\" or \"hotspot <v> <h>\"");
            ok = false;
        }
    }
    if (ok && (image.empty() || hotspot.size() != 2)) {
        outErrors.push_back(fileName + ": a cursor needs an image and a hot spot");
        ok = false;
    }
    if (!ok)
        return false;
    std::string bytes;
    if (!ReadWholeFile(folder / image, bytes)) {
        outErrors.push_back(fileName + ": cannot read " + image);
        return false;
    }
    if (!CheckPNG(bytes, 256, (folder / image).string(), outErrors))
        return false;
    const uint32_t width = uint32_t(uint8_t(bytes[18])) << 8 | uint8_t(bytes[19]);
    const uint32_t height = uint32_t(uint8_t(bytes[22])) << 8 | uint8_t(bytes[23]);
    if (uint32_t(hotspot[0]) >= height || uint32_t(hotspot[1]) >= width) {
        outErrors.push_back(fileName + ": the hot spot lies outside the image");
        return false;
    }
    outData.clear();
    PutInt16(outData, int32_t(hotspot[0]));
    PutInt16(outData, int32_t(hotspot[1]));
    outData.insert(outData.end(), bytes.begin(), bytes.end());
    return true;
}

bool CompileResourceFolder(const std::filesystem::path& root,
                           std::vector<ResourceFileEntry>& outEntries,
                           std::vector<std::string>& outErrors)
{
    return CompileResourceFolders({root}, outEntries, outErrors);
}

bool CompileResourceFolders(const std::vector<std::filesystem::path>& roots,
                            std::vector<ResourceFileEntry>& outEntries,
                            std::vector<std::string>& outErrors)
{
    namespace fs = std::filesystem;
    const size_t errorsBefore = outErrors.size();
    // (type, id) → the entry and the file that made it, for the duplicate message; one map for
    // every folder, so a type and id given twice is an error wherever the two files lie.
    std::map<std::pair<FourCharCode, int16_t>, std::pair<std::vector<uint8_t>, std::string>>
        compiled;
    auto add = [&](FourCharCode type, int16_t id, std::vector<uint8_t> data,
                   const std::string& where) {
        auto [it, inserted] = compiled.try_emplace({type, id}, std::move(data), where);
        if (!inserted)
            outErrors.push_back(where + ": the same type and id as " + it->second.second);
    };
    for (const fs::path& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) {
            outErrors.push_back(root.string() + ": not a folder");
            continue;
        }

        std::vector<fs::path> folders;
        for (const auto& item : fs::directory_iterator(root, ec))
            if (item.is_directory() && !IsIgnored(item.path().filename().string()))
                folders.push_back(item.path());
        std::sort(folders.begin(), folders.end());
        for (const fs::path& folder : folders) {
            const std::string folderName = folder.filename().string();
            FourCharCode type = 0;
            if (!FolderType(folderName, type)) {
                outErrors.push_back(folder.string() +
                                    ": a folder name must be a resource type of 1 to 4 characters");
                continue;
            }
            std::vector<fs::path> files;
            for (const auto& item : fs::directory_iterator(folder, ec)) {
                const std::string name = item.path().filename().string();
                if (IsIgnored(name))
                    continue;
                if (!item.is_regular_file()) {
                    outErrors.push_back(item.path().string() + ": only files belong in a type folder");
                    continue;
                }
                files.push_back(item.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files) {
                const std::string where = file.string();
                if (type == FourCC("CURS") && file.extension() == ".png")
                    continue; // a cursor's image, read through its source
                std::string text;
                if (!ReadWholeFile(file, text)) {
                    outErrors.push_back(where + ": cannot be read");
                    continue;
                }
                if (type == FourCC("STR ")) {
                    std::vector<std::pair<int16_t, std::vector<uint8_t>>> strings;
                    if (CompileSingleStrings(text, where, strings, outErrors))
                        for (auto& [id, data] : strings)
                            add(type, id, std::move(data), where);
                    continue;
                }
                int16_t id = 0;
                const bool menuType = type == FourCC("WMNU") || type == FourCC("WACC");
                if (menuType && NamedMenuResourceId(file.stem().string(), id)) {
                    // a menu resource known by its name
                } else if (!ParseResourceId(file.filename().string(), id)) {
                    outErrors.push_back(where + ": the file name must begin with the resource id");
                    continue;
                }
                std::vector<uint8_t> data;
                if (type == FourCC("STR#")) {
                    if (CompileStringList(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("TrAn")) {
                    if (CompileCharTable(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("Txtr")) {
                    if (CompileTextTraits(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("CURS")) {
                    if (CompileCursor(text, where, folder, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("WMNU")) {
                    if (CompileWin32Menu(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("WACC")) {
                    if (CompileAccelerators(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("PPob")) {
                    if (CompileViewResource(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("MENU")) {
                    if (CompileMenu(text, where, id, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("WIND")) {
                    if (CompileWindowTemplate(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("snd ")) {
                    if (CompileSound(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("RidL")) {
                    if (CompileListenerLinks(text, where, data, outErrors))
                        add(type, id, std::move(data), where);
                } else if (type == FourCC("PICT")) {
                    // A picture: the size word, the frame (0, 0, height, width), 'PNGf', the PNG.
                    if (CheckPNG(text, 32767, where, outErrors)) {
                        auto byte = [&](size_t i) { return uint8_t(text[i]); };
                        const uint8_t header[14] = {uint8_t((text.size() + 14) >> 8),
                                                    uint8_t(text.size() + 14),
                                                    0, 0, 0, 0,
                                                    byte(22), byte(23), byte(18), byte(19),
                                                    'P', 'N', 'G', 'f'};
                        data.assign(header, header + 14);
                        data.insert(data.end(), text.begin(), text.end());
                        add(type, id, std::move(data), where);
                    }
                } else if (type == FourCC("ICON") || type == FourCC("cicn") ||
                           type == FourCC("BMP ")) {
                    // Icons are at most 256 pixels a side.
                    if (CheckPNG(text, type == FourCC("BMP ") ? 1024 : 256, where, outErrors))
                        add(type, id, std::vector<uint8_t>(text.begin(), text.end()), where);
                } else {
                    add(type, id, std::vector<uint8_t>(text.begin(), text.end()), where);
                }
            }
        }
        if (ec)
            outErrors.push_back(root.string() + ": " + ec.message());
    }
    if (outErrors.size() != errorsBefore)
        return false;
    outEntries.clear();
    for (auto& [key, value] : compiled)
        outEntries.push_back(ResourceFileEntry{key.first, key.second, std::move(value.first)});
    return true;
}

} // namespace rescomp
