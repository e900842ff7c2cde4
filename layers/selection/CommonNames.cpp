#include "layers/selection/CommonNames.h"

#include "foundation/files/SafeReplace.h"
#include "layers/selection/SearchScopes.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int32_t kWindowHalf = 256;
constexpr int32_t kWindowSize = 2 * kWindowHalf;
constexpr int16_t kNamesList = 10059;
constexpr int16_t kNamesFileItem = 3;
constexpr int16_t kSeparatorItem = 4;
constexpr int16_t kLanguageList = 5022;

bool IsLineEnd(unsigned char c) { return c == '\r' || c == '\n'; }

// Reads up to count bytes at the offset; false on any error but the end of the file.
bool ReadAt(int16_t refNum, int32_t offset, int32_t& ioCount, void* buffer)
{
    if (SetFPos(refNum, fsFromStart, offset) != noErr)
        return false;
    const OSErr result = FSRead(refNum, &ioCount, buffer);
    return result == noErr || result == eofErr;
}

// Closes the data fork on every way out.
class StOpenFile {
public:
    explicit StOpenFile(const FSSpec& file)
    {
        if (FSpOpenDF(&file, fsRdPerm, &mRefNum) != noErr)
            mRefNum = -1;
    }
    ~StOpenFile()
    {
        if (mRefNum > 0)
            FSClose(mRefNum);
    }
    StOpenFile(const StOpenFile&) = delete;
    StOpenFile& operator=(const StOpenFile&) = delete;
    int16_t RefNum() const { return mRefNum; }

private:
    int16_t mRefNum = -1;
};

unsigned char SeparatorOf(const LString& item) { return item.Length() > 0 ? item[1] : '\t'; }

// The file's lines (CR, LF or CR LF end one), each cut to 255 bytes; a last line without an
// end counts, the nothing after a final end does not.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        lines.push_back(text.substr(start, std::min<std::size_t>(stop - start, kCommonNameLineLength)));
        if (end == std::string::npos)
            break;
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace

LStr255 ExtractDelimitedKey(const LString& text, unsigned char separator)
{
    return ExtractLeadingField(text, separator);
}

int16_t CompareNormalisedKeys(const LString& a, const LString& b)
{
    return int16_t(CompareNamesIgnoringBlanks(a, b));
}

bool ReadLineAround(int16_t refNum, int32_t position, LString& outLine)
{
    outLine.AssignCString("");
    int32_t fileLength = 0;
    if (GetEOF(refNum, &fileLength) != noErr)
        return false;
    if (fileLength <= 0)
        return true;
    position = std::min(position, fileLength - 1); // past the end: the last byte
    const int32_t start = std::max<int32_t>(position - kWindowHalf, 0);
    unsigned char window[kWindowSize];
    int32_t count = kWindowSize;
    if (position < 0 || !ReadAt(refNum, start, count, window))
        return false;
    if (count <= 0)
        return true;
    int32_t j = std::min(position - start, count - 1);
    // On a line end: the line that ends there (one step back, two for a CR LF pair).
    if (IsLineEnd(window[j]) && j > 0) {
        --j;
        if (IsLineEnd(window[j]) && j > 0)
            --j;
    }
    if (IsLineEnd(window[j]))
        return true; // still on a line end: the line that ends there is empty
    int32_t begin = j;
    while (begin > 0 && !IsLineEnd(window[begin - 1]))
        --begin;
    int32_t end = j;
    while (end < count && !IsLineEnd(window[end]))
        ++end;
    const int32_t length = std::min<int32_t>(std::max<int32_t>(end - begin, 0), kCommonNameLineLength);
    outLine.AssignBytes(window + begin, uint8_t(length));
    return true;
}

bool SearchSortedLines(int16_t refNum, const LString& name, unsigned char separator, LString& outLine, bool exact)
{
    int32_t fileLength = 0;
    if (GetEOF(refNum, &fileLength) == noErr) {
        int32_t low = 1;
        int32_t high = fileLength;
        LStr255 line;
        while (low <= high) {
            // Halved as a difference: low + high could pass 2^31 in a file near 2 GB.
            const int32_t middle = low + (high - low) / 2;
            if (!ReadLineAround(refNum, middle, line))
                break;
            LStr255 key = ExtractDelimitedKey(line, separator);
            if (!exact && key.Length() > name.Length())
                key.AssignString(key, 1, name.Length());
            const int16_t order = CompareNormalisedKeys(key, name);
            if (order == 0) {
                outLine = line;
                return true;
            }
            if (order > 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
    }
    outLine.AssignCString("");
    return false;
}

LStr255 CommonNameFileName(const LString& pattern, const LString& language)
{
    std::string name = pattern.ToStdString();
    const std::size_t star = name.find('*');
    if (star != std::string::npos)
        name.replace(star, 1, language.ToStdString());
    if (name.size() > 255 || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return LStr255();
    return LStr255(name.c_str());
}

bool LookUpCommonName(const FSSpec& file, unsigned char separator, const LString& name, LString& outTarget,
                      bool exact, LString& outKey)
{
    if (name.Length() == 0)
        return false;
    const StOpenFile open(file);
    if (open.RefNum() <= 0)
        return false;
    LStr255 line;
    if (!SearchSortedLines(open.RefNum(), name, separator, line, exact))
        return false;
    const uint8_t at = line.Find(&separator, 1);
    if (at == 0)
        return false;
    outTarget.AssignString(line, uint8_t(at + 1), uint8_t(line.Length() - at));
    outKey = ExtractDelimitedKey(line, separator);
    return true;
}

bool LookUpCommonName(const LString& name, LString& outTarget, bool exact, LString& outKey)
{
    if (name.Length() == 0)
        return false;
    const LStr255 fileName = CommonNameFileName(LStr255(kNamesList, kNamesFileItem), LStr255(kLanguageList, 1));
    FSSpec file{};
    if (fileName.Length() == 0 || MakeDataFolderFileSpec(fileName, file) != noErr)
        return false;
    return LookUpCommonName(file, SeparatorOf(LStr255(kNamesList, kSeparatorItem)), name, outTarget, exact, outKey);
}

bool SortDelimitedTextFile(const FSSpec& file, unsigned char separator)
{
    std::string text;
    {
        const StOpenFile open(file);
        int32_t length = 0;
        if (open.RefNum() <= 0 || GetEOF(open.RefNum(), &length) != noErr || length < 0 ||
            length > kSortedTextFileMaxBytes)
            return false;
        text.resize(std::size_t(length));
        int32_t count = length;
        if (length > 0 && (!ReadAt(open.RefNum(), 0, count, text.data()) || count != length))
            return false;
    }
    const std::vector<std::string> lines = SplitLines(text);
    // Each key normalised once, as CompareNormalisedKeys does for every comparison.
    std::vector<LStr255> keys;
    keys.reserve(lines.size());
    for (const std::string& line : lines) {
        LStr255 key = ExtractDelimitedKey(LStr255(line.data(), uint8_t(line.size())), separator);
        key.RemoveChar(' ');
        key.MakeUpperAnsi();
        keys.push_back(key);
    }
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        return LString::CompareBytes(keys[a].Chars(), keys[b].Chars(), keys[a].Length(), keys[b].Length()) < 0;
    });
    std::string sorted;
    sorted.reserve(text.size() + 2 * lines.size());
    for (std::size_t i : order)
        sorted.append(lines[i]).append("\r\n");
    return ReplaceFileContents(file, sorted.data(), int32_t(sorted.size())) == noErr;
}
