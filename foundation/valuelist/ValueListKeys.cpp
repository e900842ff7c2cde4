// The value-list key rule.

#include "foundation/valuelist/ValueListKeys.h"

#include "platform/powerplant/LException.h"

#include <string>

namespace {

constexpr std::string_view kEscapedQuote = "\\$22";

} // namespace

int32_t WrittenKeyLength(std::string_view key)
{
    int32_t length = 0;
    for (char c : key)
        length += c == '"' ? int32_t(kEscapedQuote.size()) : 1;
    return length;
}

std::string_view CutToKeyLimit(std::string_view key)
{
    int32_t length = 0;
    for (size_t i = 0; i < key.size(); ++i) {
        length += key[i] == '"' ? int32_t(kEscapedQuote.size()) : 1;
        if (length > kLongestValueListKey)
            return key.substr(0, i);
    }
    return key;
}

const char* ValueListKeyFault(std::string_view key)
{
    if (key.empty())
        return "the key is empty";
    if (key.front() == ' ' || key.back() == ' ')
        return "the key begins or ends with a blank";
    if (key.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return "the key holds a line break or a NUL byte";
    if (key.find(kEscapedQuote) != std::string_view::npos)
        return "the key holds the quote escape \\$22";
    if (WrittenKeyLength(key) > kLongestValueListKey)
        return "the key is longer than 222 characters (a quote counts four)";
    return nullptr;
}

void CheckValueListKey(std::string_view key)
{
    if (const char* fault = ValueListKeyFault(key)) {
        const std::string message = std::string("value-list key \"")
            + std::string(key.substr(0, 40)) + (key.size() > 40 ? "...\": " : "\": ") + fault;
        ThrowError(err_AssertFailed, message.c_str());
    }
}
