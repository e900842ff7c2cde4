// The text form of the media layer's 'MENU' resources: a "title" line and one quoted item a line,
// in the string lists' quoting.

#include "tools/rescomp/ResourceCompiler.h"

#include <sstream>

namespace rescomp {

bool CompileMenu(const std::string& text, const std::string& fileName, int16_t id,
                 std::vector<uint8_t>& outData, std::vector<std::string>& outErrors)
{
    // The title line is taken out (keeping the line numbers of the items) and read as a list of
    // one item; the rest is a string list.
    std::istringstream lines(text);
    std::string line, items, title;
    int number = 0, titleLine = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos && line.compare(start, 5, "title") == 0 &&
            (line.size() == start + 5 || line[start + 5] == ' ' || line[start + 5] == '\t')) {
            if (titleLine != 0) {
                outErrors.push_back(fileName + ":" + std::to_string(number) + ": a menu has one title");
                return false;
            }
            titleLine = number;
            title = std::string(size_t(number - 1), '\n') + line.substr(start + 5);
            items += "\n";
            continue;
        }
        items += line + "\n";
    }
    std::vector<uint8_t> titleData{0, 0};
    if (titleLine != 0 && !CompileStringList(title, fileName, titleData, outErrors))
        return false;
    if (titleData.size() > 2 && (titleData[0] != 0 || titleData[1] != 1)) {
        outErrors.push_back(fileName + ":" + std::to_string(titleLine) + ": the title is one quoted text");
        return false;
    }
    std::vector<uint8_t> itemData;
    if (!CompileStringList(items, fileName, itemData, outErrors))
        return false;
    outData = {uint8_t(uint16_t(id) >> 8), uint8_t(id)};
    if (titleData.size() > 2)
        outData.insert(outData.end(), titleData.begin() + 2, titleData.end());
    else
        outData.push_back(0);
    outData.insert(outData.end(), itemData.begin(), itemData.end());
    return true;
}

} // namespace rescomp
