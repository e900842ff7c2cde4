// Splitting a value-list text into elements, with every length and position checked.

#include "foundation/valuelist/ValueListParser.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/ValueListKeys.h"
#include "platform/powerplant/LException.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int32_t kLongestLine = 255;
constexpr std::string_view kEscapedQuote = "\\$22";

std::string Word(int16_t index)
{
    return LStr255(int16_t(10093), index).ToStdString();
}

[[noreturn]] void Fail(int32_t line, const std::string& what)
{
    const std::string message = "value-list text, line " + std::to_string(line) + ": " + what;
    ThrowError(err_AssertFailed, message.c_str());
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The line begins with the word, followed by a blank or a tab (so "<Values>" is another tag).
bool BeginsWithWord(std::string_view line, const std::string& word)
{
    return line.size() > word.size() && line.compare(0, word.size(), word) == 0
        && (line[word.size()] == ' ' || line[word.size()] == '\t');
}

bool IsBlankText(std::string_view text)
{
    for (char c : text)
        if (!IsBlank(c))
            return false;
    return true;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, kEscapedQuote.size(), kEscapedQuote) == 0) {
            out += '"';
            i += kEscapedQuote.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

// A physical line: [start, end) and where the next one begins.
struct Line {
    int32_t start;
    int32_t end;
    int32_t next;
};

Line NextLine(const char* text, int32_t size, int32_t from)
{
    const void* found = nullptr;
    int32_t end = size;
    for (int32_t i = from; i < size; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            end = i;
            found = text + i;
            break;
        }
    }
    int32_t next = end;
    if (found != nullptr) {
        next = end + 1;
        if (next < size && text[next] != text[end] && (text[next] == '\r' || text[next] == '\n'))
            ++next;
    }
    return {from, end, next};
}

int32_t CountLineEnds(const char* text, int32_t from, int32_t to)
{
    int32_t count = 0;
    for (int32_t i = from; i < to; ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= to || text[i + 1] != '\n')))
            ++count;
    }
    return count;
}

// The key after the key attribute in attributes: the attribute word, a quote, the key, a quote.
// Gives the position after the key's closing quote.
size_t ReadQuotedAttribute(std::string_view attributes, size_t from, const std::string& word, int32_t line,
                           const char* what, std::string& outValue)
{
    const size_t at = attributes.find(word, from);
    if (at == std::string_view::npos)
        Fail(line, std::string("the element has no ") + what);
    const size_t open = at + word.size();
    if (open >= attributes.size() || attributes[open] != '"')
        Fail(line, std::string("the ") + what + " is not in quotes");
    const size_t close = attributes.find('"', open + 1);
    if (close == std::string_view::npos)
        Fail(line, std::string("the ") + what + " has no closing quote");
    outValue = Unescape(attributes.substr(open + 1, close - open - 1));
    return close + 1;
}

// A key of blanks only is passed over by the reader; any other key must be one that a list
// accepts once its blanks are trimmed.
void CheckKey(const std::string& key, int32_t line)
{
    if (key.empty())
        Fail(line, "the element's key is empty");
    std::string_view trimmed = key;
    while (!trimmed.empty() && trimmed.front() == ' ')
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    if (trimmed.empty())
        return;
    if (const char* fault = ValueListKeyFault(trimmed))
        Fail(line, fault);
}

} // namespace

TValueListWords TValueListWords::Load()
{
    TValueListWords words;
    words.entry = Word(1);
    words.header = Word(2);
    words.closing = Word(4);
    words.keyAttr = Word(5);
    words.valueAttr = Word(6);
    words.block = Word(21);
    words.blockEnd = Word(22);
    words.sizeAttr = Word(24);
    return words;
}

void ParseValueListText(const char* text, int32_t size, const TValueListWords& words,
                        std::vector<TValueListElement>& outElements)
{
    if (words.entry.empty() || words.block.empty() || words.blockEnd.empty() || words.keyAttr.empty()
        || words.valueAttr.empty() || words.closing.empty())
        ThrowError(err_AssertFailed, "the value-list words are missing from the resource file");
    if (text == nullptr || size <= 0 || IsBlankText(std::string_view(text, size_t(size))))
        return;

    int32_t lineNumber = 0;
    int32_t position = 0;
    bool sawHeader = false;
    while (position < size) {
        const Line line = NextLine(text, size, position);
        ++lineNumber;
        const std::string_view physical(text + line.start, size_t(line.end - line.start));
        const std::string_view trimmed = Trim(physical);
        position = line.next;
        if (trimmed.empty())
            continue;
        if (!sawHeader) {
            if (trimmed != Trim(words.header))
                Fail(lineNumber, "the text does not begin with the value-list header");
            sawHeader = true;
            continue;
        }
        if (trimmed == Trim(words.closing))
            return; // complete

        if (BeginsWithWord(trimmed, words.entry)) {
            // One-line element, possibly continued on the next line.
            if (physical.size() >= size_t(kLongestLine))
                Fail(lineNumber, "the element's line is longer than 254 characters");
            std::string joined(physical);
            const int32_t firstLine = lineNumber;
            if (joined.find("\">") == std::string::npos) {
                const Line following = NextLine(text, size, position);
                const std::string_view next(text + following.start, size_t(following.end - following.start));
                if (position >= size || next.size() <= 2 || IsBlankText(next))
                    Fail(firstLine, "the element is not closed by '\">'");
                joined.append(next);
                if (joined.size() > size_t(kLongestLine))
                    joined.resize(size_t(kLongestLine));
                position = following.next;
                ++lineNumber;
                if (joined.find("\">") == std::string::npos)
                    Fail(firstLine, "the element is not closed by '\">'");
            }
            if (joined.find('\0') != std::string::npos)
                Fail(firstLine, "the element holds a NUL byte");
            const size_t afterEntry = joined.find(words.entry) + words.entry.size();
            const size_t close = joined.find("\">", afterEntry);
            const std::string_view attributes(joined.data() + afterEntry, close + 1 - afterEntry);
            TValueListElement element{};
            const size_t afterKey = ReadQuotedAttribute(attributes, 0, words.keyAttr, firstLine, "key", element.name);
            CheckKey(element.name, firstLine);
            ReadQuotedAttribute(attributes, afterKey, words.valueAttr, firstLine, "value", element.unescapedValue);
            element.value = nullptr;
            element.valueSize = 0;
            element.isBlock = false;
            outElements.push_back(std::move(element));
            continue;
        }

        if (BeginsWithWord(trimmed, words.block)) {
            // Block element: the opening tag, then exactly the value's bytes, then the end word.
            const std::string_view opening(physical.data(), physical.size() < size_t(kLongestLine) ? physical.size() : size_t(kLongestLine));
            const size_t afterBlock = opening.find(words.block) + words.block.size();
            TValueListElement element{};
            const size_t afterKey = ReadQuotedAttribute(opening, afterBlock, words.keyAttr, lineNumber, "key", element.name);
            CheckKey(element.name, lineNumber);
            const size_t close = opening.find("\">", afterKey - 1);
            if (close == std::string_view::npos)
                Fail(lineNumber, "the block's opening tag is not closed by '\">'");
            // Between the key and the tag's end: nothing, or the size attribute.
            const std::string_view between = opening.substr(afterKey, close + 1 - afterKey);
            int64_t declaredSize = -1;
            if (!between.empty()) {
                const std::string_view rest = Trim(between);
                if (words.sizeAttr.empty() || rest.substr(0, words.sizeAttr.size()) != words.sizeAttr
                    || rest.size() < words.sizeAttr.size() + 2 || rest[words.sizeAttr.size()] != '"'
                    || rest.back() != '"')
                    Fail(lineNumber, "the block's opening tag has an unknown attribute");
                const std::string_view digits =
                    rest.substr(words.sizeAttr.size() + 1, rest.size() - words.sizeAttr.size() - 2);
                if (digits.empty() || digits.size() > 10)
                    Fail(lineNumber, "the block's size is not a number");
                declaredSize = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9')
                        Fail(lineNumber, "the block's size is not a number");
                    declaredSize = declaredSize * 10 + (c - '0');
                }
            }
            const int32_t valueStart = line.start + int32_t(close) + 2;
            const int64_t remaining = int64_t(size) - valueStart;
            int32_t valueSize;
            if (declaredSize >= 0) {
                if (declaredSize + int64_t(words.blockEnd.size()) > remaining)
                    Fail(lineNumber, "the block is cut short (its size runs past the end of the text)");
                valueSize = int32_t(declaredSize);
                if (std::memcmp(text + valueStart + valueSize, words.blockEnd.data(), words.blockEnd.size()) != 0)
                    Fail(lineNumber, "the block does not end with its end word");
            } else {
                const std::string_view rest(text + valueStart, size_t(remaining));
                const size_t end = rest.find(words.blockEnd);
                if (end == std::string_view::npos)
                    Fail(lineNumber, "the block has no end word");
                valueSize = int32_t(end);
            }
            element.value = text + valueStart;
            element.valueSize = valueSize;
            element.isBlock = true;
            outElements.push_back(std::move(element));
            const int32_t after = valueStart + valueSize + int32_t(words.blockEnd.size());
            lineNumber += CountLineEnds(text, line.start, after);
            // Reading goes on right after the end word; the rest of that line must be blank.
            const Line tail = NextLine(text, size, after);
            if (!IsBlankText(std::string_view(text + tail.start, size_t(tail.end - tail.start))))
                Fail(lineNumber, "text follows the block's end word");
            position = tail.next;
            continue;
        }
        // Any other line (a header line, a comment, a tag of another kind) is passed over.
    }
    if (!sawHeader)
        return;
    Fail(lineNumber, "the text ends before its closing line (it may be cut short)");
}
