#pragma once
// The common-name index: a text file in the data folder whose lines map a name users type
// ("Andromeda Galaxy") to the name a catalogue knows ("NGC 224"), key, separator, target. The
// lines are sorted by key (blanks and case ignored), and a look-up is a binary search over byte
// positions that reads a few hundred bytes a probe; the sort puts a file in that order.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <cstdint>

// Lines longer than this are cut; the reading window of a probe always holds a whole line.
constexpr int32_t kCommonNameLineLength = 255;
// The sort holds every line in memory: it refuses files above this size.
constexpr int32_t kSortedTextFileMaxBytes = 16 * 1024 * 1024;

// The text before the first separator (all of it without one).
LStr255 ExtractDelimitedKey(const LString& text, unsigned char separator);
// Both texts without any blank (code 32) and upper-cased (Windows-1252), then byte by byte,
// the shorter first when one begins the other: -1, 0 or 1. Tabs, dots and hyphens count.
int16_t CompareNormalisedKeys(const LString& a, const LString& b);

// The line of the open file that holds the byte position (0-based): read from a window of 256
// bytes on either side; a position on a line end reads the line that ends there, one at or past
// the end of the file the last line. False (and an empty line) on a read error.
bool ReadLineAround(int16_t refNum, int32_t position, LString& outLine);
// Binary search of the open sorted file for a line whose key is the name (exact) or begins with
// it (not exact). True with the whole line; false with the line emptied (also on a read
// error). A file that is not
// sorted still ends the search (low or high moves at every probe): a wrong line at worst.
bool SearchSortedLines(int16_t refNum, const LString& name, unsigned char separator, LString& outLine, bool exact);

// The index's file name: the pattern (10059/3) with its first "*" replaced by the language code
// (5022/1). Empty when the result could leave the data folder ("/", "\", "..").
LStr255 CommonNameFileName(const LString& pattern, const LString& language);

// Looks the name up in the index file: true when a line was found and it holds the separator;
// then outTarget is the text after the separator and outKey the text before it. False (an empty
// name, no file, a read error, no line, no separator) leaves both outputs as they were. The file
// is only read.
bool LookUpCommonName(const FSSpec& file, unsigned char separator, const LString& name, LString& outTarget,
                      bool exact, LString& outKey);
// The same in the data folder's index (10059/3 and 10059/4).
bool LookUpCommonName(const LString& name, LString& outTarget, bool exact, LString& outKey);

// Sorts the file's lines by key under CompareNormalisedKeys (equal keys keep their order), each
// written with CR LF; lines longer than 255 bytes are cut, empty lines stay (they sort first).
// The new content replaces the file safely: on any failure, or for a file above 16 MB, false and
// the old file stays as it was.
bool SortDelimitedTextFile(const FSSpec& file, unsigned char separator);
