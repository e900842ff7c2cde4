#pragma once
// Text traits: a text style read from a 'Txtr' resource by its id (size, style, justification,
// transfer mode, colour, font number and name), applied to the drawing port for drawn text.

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

// The record in its read form. Stored big-endian: size, style, justification, mode (int16 each),
// the colour (3 x uint16), the font number (int16), then a length byte and the name.
struct TextTraitsRecord {
    int16_t size = 0;
    int16_t style = 0;
    int16_t justification = 0;
    int16_t mode = 1;
    RGBColor colour = {0, 0, 0};
    int16_t fontNumber = 0;
    LStr255 fontName;
};

// The resource's record; the default record (system face, size 0, mode 1, black) when it is
// missing or shorter than its 16 fixed bytes. A name running past the end is cut to the bytes
// present. An empty name becomes the system face (font number 0) or the main face.
void ReadTextTraits(int16_t id, TextTraitsRecord& outRecord);
// Makes the record (null: the defaults) the port's text settings; answers the justification.
int16_t ApplyTextTraits(const TextTraitsRecord* record);
// ApplyTextTraits with the record of the id, or the defaults for id 0.
int16_t SetPortTextTraits(int16_t id);
