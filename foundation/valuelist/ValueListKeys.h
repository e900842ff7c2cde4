#pragma once
// What a value-list key may hold: the one rule that the setters, the reader and the writer share,
// so that every key a list accepts is written and read back as the same bytes.

#include <cstdint>
#include <string_view>

// The longest key in its written form (each quote written as its four-character escape): the
// block form's opening line with the longest size attribute must still fit a readable line.
constexpr int32_t kLongestValueListKey = 222;

// The key's length as the text form writes it.
int32_t WrittenKeyLength(std::string_view key);

// The longest beginning of the key whose written form fits kLongestValueListKey.
std::string_view CutToKeyLimit(std::string_view key);

// Null when the key can be written and read back unchanged; else why not, in plain words: it is
// empty, begins or ends with a blank, holds a line break, a NUL or the quote escape itself, or
// is longer than kLongestValueListKey when written.
const char* ValueListKeyFault(std::string_view key);

// Throws 'asrt' naming the fault when ValueListKeyFault finds one.
void CheckValueListKey(std::string_view key);
