#pragma once
// Text laid out with the drawing port: lines broken to a width, wrapped text boxes, one line in
// a box, ellipsis truncation, the ANSI/UTF-16 conversions and the halfway-to-white colour.
// Texts are bytes of the Windows code page with a length; a line break is byte 10.

#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LString;

// The first line of the text that fits the limit (16.16 fixed). Answers 0 for a line ended by a
// newline or a space, 1 for a line cut inside a word, 2 when the whole rest fits; outLength is
// the line's byte count (at least 1 for a text that is not empty).
int16_t BreakTextLine(const char* text, int32_t length, int32_t limitFixed, int32_t& outLength);
// Justification -2 and 0 left, 1 centred, -1 right.
void DrawTextBox(const char* text, int32_t length, const TRect16& box, int16_t justification,
                 bool keepColour);
// Ascent + leading + lines x line height, saturated at 32767.
int16_t MeasureTextBoxHeight(const char* text, int32_t length, int16_t width);
void DrawStringInBox(const LString& text, const TRect16& box, int16_t justification,
                     bool truncate);
// 0 unchanged, 1 shortened with "...", -1 when not even "..." fits ("..." is left).
int16_t TruncateStringToWidth(int16_t width, LString& ioText);
// Appends "..." when the text is shorter than 250.
void AppendEllipsis(LString& ioText);
// A new block (std::free) of UTF-16 characters; answers their count (0: an empty block or none).
int32_t AnsiToWide(const char* bytes, int32_t byteCount, char16_t*& outWide, int32_t& outCount);
int32_t WideToAnsi(const char16_t* wide, int32_t wideCount, char*& outBytes, int32_t& outCount);
// Each component halfway to white.
void LightenColour(RGBColor& ioColour);
