// The bitmap-font table and its display lists.
#include "render/gl/BitmapFonts.h"

#include "foundation/strings/LString.h"
#include "render/gl/TOpenGLDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<TOpenGLFontTableEntry> gFontTable;
TOpenGLFontTableEntry gLastFont;
TFontBitmapMaker gMaker = nullptr;

bool Less(const TOpenGLFontTableEntry& a, const TOpenGLFontTableEntry& b)
{
    return TOpenGLFontComparator::GetComparator().Compare(&a, &b, sizeof a, sizeof b) < 0;
}

BOOL MakeBitmaps(HDC dc, DWORD first, DWORD count, DWORD listBase)
{
    return gMaker != nullptr ? gMaker(dc, first, count, listBase)
                             : wglUseFontBitmapsA(dc, first, count, listBase);
}

} // namespace

void TOpenGLFontTableEntry::SetFace(const char* face)
{
    const size_t length = std::min<size_t>(face != nullptr ? std::strlen(face) : 0, 255);
    faceName[0] = uint8_t(length);
    if (length != 0)
        std::memcpy(faceName + 1, face, length);
}

int32_t TOpenGLFontComparator::Compare(const void* a, const void* b, uint32_t sizeA,
                                       uint32_t sizeB) const
{
    if (sizeA != sizeB)
        return 1;
    const auto& x = *static_cast<const TOpenGLFontTableEntry*>(a);
    const auto& y = *static_cast<const TOpenGLFontTableEntry*>(b);
    if (x.size != y.size)
        return x.size < y.size ? -1 : 1;
    if (x.style != y.style)
        return x.style < y.style ? -1 : 1;
    return LString::CompareBytes(x.faceName + 1, y.faceName + 1, x.faceName[0], y.faceName[0]);
}

TOpenGLFontComparator& TOpenGLFontComparator::GetComparator()
{
    static TOpenGLFontComparator sShared;
    return sShared;
}

LOGFONTA MakeLogFont(const unsigned char* faceName, int32_t size, int32_t style)
{
    LOGFONTA font{};
    font.lfHeight = -std::clamp(size, 1, 32767);
    font.lfWeight = (style & 1) != 0 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (style & 2) != 0 ? 1 : 0;
    font.lfUnderline = (style & 4) != 0 ? 1 : 0;
    const size_t length = faceName != nullptr ? std::min<size_t>(faceName[0], LF_FACESIZE - 1) : 0;
    if (length != 0)
        std::memcpy(font.lfFaceName, faceName + 1, length);
    font.lfFaceName[length] = '\0';
    return font;
}

bool CreateBitmapFont(TOpenGLFontTableEntry& ioEntry)
{
    // Until the drawing port exists the font is selected into a memory DC of its own.
    const LOGFONTA logFont = MakeLogFont(ioEntry.faceName, ioEntry.size, ioEntry.style);
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = dc != nullptr && font != nullptr ? SelectObject(dc, font) : nullptr;

    // Base 0 is no reservation: lists made there would overwrite the first font's glyphs.
    const GLuint base = glGenLists(256);
    bool made = false;
    if (base != 0 && dc != nullptr && font != nullptr)
        made = MakeBitmaps(dc, 0, 256, base) || MakeBitmaps(dc, 0, 256, base);
    if (made) {
        ioEntry.listBase = base;
    } else {
        if (base != 0)
            glDeleteLists(base, 256);
        // Borrow the lists of the nearest-sized font already made.
        int64_t best = 10000;
        ioEntry.listBase = 0;
        for (const TOpenGLFontTableEntry& entry : gFontTable) {
            const int64_t difference = std::llabs(int64_t(entry.size) - ioEntry.size);
            if (difference < best) {
                best = difference;
                ioEntry.listBase = entry.listBase;
            }
        }
    }
    if (previous != nullptr)
        SelectObject(dc, previous);
    if (font != nullptr)
        DeleteObject(font);
    if (dc != nullptr)
        DeleteDC(dc);
    return true;
}

bool GetBitmapFontListBase(const unsigned char* faceName, int32_t size, int32_t style,
                           uint32_t& outListBase)
{
    TOpenGLFontTableEntry probe;
    if (faceName != nullptr)
        std::memcpy(probe.faceName, faceName, size_t(faceName[0]) + 1);
    probe.size = size;
    probe.style = style;
    const TOpenGLFontComparator& comparator = TOpenGLFontComparator::GetComparator();
    if (comparator.IsEqualTo(&probe, &gLastFont, sizeof probe, sizeof gLastFont)) {
        outListBase = gLastFont.listBase;
        return true;
    }
    auto at = std::lower_bound(gFontTable.begin(), gFontTable.end(), probe, Less);
    if (at != gFontTable.end() && comparator.IsEqualTo(&*at, &probe, sizeof probe, sizeof probe)) {
        probe.listBase = at->listBase;
    } else {
        CreateBitmapFont(probe);
        gFontTable.insert(std::lower_bound(gFontTable.begin(), gFontTable.end(), probe, Less),
                          probe);
    }
    gLastFont = probe;
    outListBase = probe.listBase;
    return true;
}

int32_t GetBitmapFontTableCount()
{
    return int32_t(gFontTable.size());
}

void ForgetBitmapFonts()
{
    gFontTable.clear();
    gLastFont = TOpenGLFontTableEntry();
}

void SetFontBitmapMaker(TFontBitmapMaker maker)
{
    gMaker = maker;
}

bool TOpenGLDrawer::DrawBitmapFontString(const unsigned char* faceName, int32_t size,
                                         int32_t style, const unsigned char* text)
{
    uint32_t base = 0;
    GetBitmapFontListBase(faceName, size, style, base);
    if (text == nullptr || text[0] == 0 || base == 0)
        return true; // a font without lists of its own draws nothing
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(text[0], GL_UNSIGNED_BYTE, text + 1);
    glPopAttrib();
    return true;
}
