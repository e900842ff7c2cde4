#pragma once
// Splits a whole value-list text held in memory into its elements. Used by TValueList::Read;
// every fault (an element that is not closed, a block cut short or not ended by its end word,
// NUL bytes in a one-line element, an absurd size, a text without its header or its closing
// line) throws 'asrt' naming the line, so that nothing of a bad text is ever taken.

#include <cstdint>
#include <string>
#include <vector>

class LString;

struct TValueListElement {
    std::string name;   // the key, quotes unescaped (a key a list accepts, or blanks)
    const char* value;  // a block's bytes, into the parsed text
    int32_t valueSize;
    bool isBlock;
    std::string unescapedValue; // a one-line value with its quotes restored
};

struct TValueListWords {
    std::string entry, header, closing, keyAttr, valueAttr, block, blockEnd, sizeAttr;
    // List 10093 of the resource file.
    static TValueListWords Load();
};

// Appends the elements of text to outElements (which the caller keeps only when this returns).
// A text of nothing but white space has no elements.
void ParseValueListText(const char* text, int32_t size, const TValueListWords& words,
                        std::vector<TValueListElement>& outElements);
