#pragma once
// Reading text data files line by line from streams (CR, LF, CR LF or LF CR end a line; at most
// 255 characters a line), data lines without comments and blank lines, tagged values, small line
// cleaners, tab-separated writers and a temporary file for writers that swap files into place.

#include "platform/quicktime/Files.h"

#include <cstdint>

class LStream;
class LString;

// Reads the line at the stream's marker (without its line end) and moves the marker past the line
// end. False when nothing is left, and for a line of 255 or more characters: its first 255 are
// given and the marker stops right after them.
bool ReadTextLine(LStream* stream, LString* line);
// As ReadTextLine, but a line of 255 or more characters gives its first 255 and the marker moves
// past its line end: false only when nothing is left.
bool ReadTextLineCut(LStream* stream, LString* line);
// The next line that is neither blank nor a comment ("//" first). Over-long lines are reported
// with an alert and read on in pieces of 255. *lineNumber grows by one for every line read.
bool ReadDataLine(LStream* stream, LString* line, int32_t* lineNumber);
// Searches the following lines for tag and gives the trimmed text after it up to the first ">"
// (a value may go on into the next line). False at the end of the stream, value unchanged.
bool ReadTagValue(LStream* stream, const LString& tag, LString* value, int32_t* lineNumber);
// True when the line holds only blanks, tabs, CRs and LFs (or nothing).
bool IsBlankLine(const LString& line);
// Removes every blank, tab, CR and LF.
void RemoveWhitespace(LString& text);
// Removes every "\", "/" and ":".
void RemovePathSeparators(LString& text);
// Writes the text and a tab.
void WriteTabbedText(LStream* stream, const LString& text);
// Writes the number as AssignFloat formats it, and a tab.
void WriteTabbedFloat(LStream* stream, double value, int8_t style, int16_t digits);
// A new, empty temporary file of a private, unpredictable name: beside besideTarget when given
// (so that it can later take the target's place), else in the system's temporary folder.
// Gives the media layer's code; the file specification is cleared on failure.
OSErr MakeTempFileSpec(FSSpec* spec, const FSSpec* besideTarget = nullptr);
