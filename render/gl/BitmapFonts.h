#pragma once
// Bitmap fonts: the 256 character codes of a GDI font as GL display lists of bitmaps, one table
// entry per (face, size, style) drawn during the run, shared by every pane's context. Each font
// made by wglUseFontBitmapsA also has its glyphs in one texture, and strings are drawn from it as
// one batch of quads with the pixels the lists would draw (a software driver uploads a texture for
// every glBitmap call).

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinGL.h"

#include <cstdint>

struct TOpenGLFontTableEntry {
    unsigned char faceName[256] = {0}; // length-prefixed
    int32_t style = 0;                 // bit 0 bold, 1 italic, 2 underline
    int32_t size = 0;                  // points
    uint32_t listBase = 0;             // list base + c draws code c; 0: the font has no lists

    void SetFace(const char* face);
};

// The table's order: size, then style, then the face names byte by byte (case-sensitive, the
// shorter first); the list base takes no part.
class TOpenGLFontComparator {
public:
    virtual ~TOpenGLFontComparator() = default;
    int32_t Compare(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const;
    bool IsEqualTo(const void* a, const void* b, uint32_t sizeA, uint32_t sizeB) const
    {
        return Compare(a, b, sizeA, sizeB) == 0;
    }
    TOpenGLFontComparator* Clone() const { return new TOpenGLFontComparator; }
    static TOpenGLFontComparator& GetComparator();
};

// The font record of a face, size and style: the face cut to 31 characters, the size at least 1.
LOGFONTA MakeLogFont(const unsigned char* faceName, int32_t size, int32_t style);

// The list base of the font, made on first use (or borrowed from the nearest-sized font when the
// driver cannot make lists); true.
bool GetBitmapFontListBase(const unsigned char* faceName, int32_t size, int32_t style,
                           uint32_t& outListBase);
bool CreateBitmapFont(TOpenGLFontTableEntry& ioEntry);
int32_t GetBitmapFontTableCount();
// Empties the table, the last font and the glyph textures (their lists and textures stay made);
// for tests that need a fresh run.
void ForgetBitmapFonts();

// Draws the string (length-prefixed) at the raster position as the lists from listBase would:
// the glyphs' pixels in the raster colour, the raster position advanced. False, with nothing
// drawn, when the lists have no glyph texture or the current state would draw quads otherwise
// than bitmaps (a program or another texture unit in use, texturing, alpha or depth test, fog,
// feedback or selection); the caller then calls the lists. Every state it sets is restored.
bool DrawGlyphAtlasString(uint32_t listBase, const unsigned char* text);

// What makes a font's lists (wglUseFontBitmapsA unless a test replaces it; null restores it).
using TFontBitmapMaker = BOOL (*)(HDC dc, DWORD first, DWORD count, DWORD listBase);
void SetFontBitmapMaker(TFontBitmapMaker maker);
