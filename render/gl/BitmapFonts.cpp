// The bitmap-font table, its display lists and the glyph atlases strings are drawn with.
#include "render/gl/BitmapFonts.h"

#include "foundation/strings/LString.h"
#include "render/gl/GLExtensionLoader.h"
#include "render/gl/TOpenGLDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace {

std::vector<TOpenGLFontTableEntry> gFontTable;
TOpenGLFontTableEntry gLastFont;
TFontBitmapMaker gMaker = nullptr;

// The glyphs of one font's lists in one alpha texture: each glyph's bits at (x, y), rows bottom
// up as glBitmap holds them, with a clear texel between glyphs.
struct TGlyphAtlas {
    struct Glyph {
        int32_t x = 0, y = 0, width = 0, height = 0;
        float xorig = 0, yorig = 0, advance = 0;
    };
    GLuint texture = 0;
    int32_t width = 0, height = 0;
    std::array<Glyph, 256> glyphs;
};
// By list base: a font that borrows another's lists draws that font's atlas too.
std::map<uint32_t, TGlyphAtlas> gAtlases;

// What the context offers, asked once (every context of the run is the same driver's).
struct TAtlasLimits {
    bool known = false;
    bool programs = false;         // GL 2.0: GL_CURRENT_PROGRAM
    bool assemblyPrograms = false; // GL_ARB_vertex_program / GL_ARB_fragment_program
    GLint textureUnits = 1;
    GLint clipPlanes = 6;
    GLint maxTexture = 0;
    GLint viewport[2] = {0, 0};
};
TAtlasLimits gLimits;

const TAtlasLimits& Limits()
{
    if (gLimits.known)
        return gLimits;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (version == nullptr)
        return gLimits; // no context: asked again next time
    gLimits.programs = version[0] >= '2' && version[0] <= '9';
    gLimits.assemblyPrograms =
        extensions != nullptr && std::strstr(extensions, "GL_ARB_fragment_program") != nullptr &&
        std::strstr(extensions, "GL_ARB_vertex_program") != nullptr;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &gLimits.textureUnits);
    glGetIntegerv(GL_MAX_CLIP_PLANES, &gLimits.clipPlanes);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &gLimits.maxTexture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, gLimits.viewport);
    gLimits.known = true;
    return gLimits;
}

// The atlas of the glyphs the DC's font gives wglUseFontBitmapsA; none when they do not fit one
// texture or cannot be had.
void MakeGlyphAtlas(HDC dc, uint32_t listBase)
{
    std::vector<FontGlyphBitmap> bits;
    if (!GetFontGlyphBitmaps(dc, 0, 256, bits) || bits.size() != 256)
        return;
    const TAtlasLimits& limits = Limits();
    GLint unpackBuffer = 0;
    glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpackBuffer);
    if (!limits.known || unpackBuffer != 0)
        return;
    // Shelves of glyphs, as wide as the widest glyph or 256 texels.
    TGlyphAtlas atlas;
    int32_t width = 256;
    for (const FontGlyphBitmap& glyph : bits)
        width = std::max(width, glyph.width + 1);
    int32_t x = 0, y = 0, shelf = 0;
    for (size_t i = 0; i < 256; ++i) {
        const FontGlyphBitmap& from = bits[i];
        TGlyphAtlas::Glyph& glyph = atlas.glyphs[i];
        glyph.xorig = from.xorig;
        glyph.yorig = from.yorig;
        glyph.advance = from.advance;
        if (from.width <= 0 || from.height <= 0)
            continue;
        if (x + from.width + 1 > width) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        glyph.x = x;
        glyph.y = y;
        glyph.width = from.width;
        glyph.height = from.height;
        x += from.width + 1;
        shelf = std::max(shelf, from.height + 1);
    }
    const int32_t height = std::max(1, y + shelf);
    if (width > limits.maxTexture || height > limits.maxTexture)
        return;
    std::vector<GLubyte> texels(size_t(width) * size_t(height), 0);
    for (size_t i = 0; i < 256; ++i) {
        const FontGlyphBitmap& from = bits[i];
        const TGlyphAtlas::Glyph& glyph = atlas.glyphs[i];
        const size_t rowBytes = size_t(from.width + 7) / 8;
        for (int32_t r = 0; r < glyph.height; ++r)
            for (int32_t c = 0; c < glyph.width; ++c)
                if ((from.bits[size_t(r) * rowBytes + size_t(c) / 8] & (0x80u >> (c % 8))) != 0)
                    texels[size_t(glyph.y + r) * size_t(width) + size_t(glyph.x + c)] = 255;
    }
    atlas.width = width;
    atlas.height = height;

    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPushAttrib(GL_PIXEL_MODE_BIT);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelTransferi(GL_MAP_COLOR, 0);
    glPixelTransferf(GL_ALPHA_SCALE, 1);
    glPixelTransferf(GL_ALPHA_BIAS, 0);
    glGenTextures(1, &atlas.texture);
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    const bool made = glGetError() == GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glPopAttrib();
    glPopClientAttrib();
    if (!made) {
        glDeleteTextures(1, &atlas.texture);
        return;
    }
    gAtlases[listBase] = atlas;
}

// Whether quads draw what glBitmap draws in the current state: fragments of polygons and of
// bitmaps meet the same tests except those the quads need for themselves (alpha test, texturing)
// or that treat the two differently (fog, depth, secondary colour, programs, other modes).
bool QuadsMatchBitmaps(const TAtlasLimits& limits)
{
    GLint value = 0;
    glGetIntegerv(GL_RENDER_MODE, &value);
    if (value != GL_RENDER)
        return false;
    if (limits.programs) {
        glGetIntegerv(GL_CURRENT_PROGRAM, &value);
        if (value != 0)
            return false;
    }
    if (limits.assemblyPrograms &&
        (glIsEnabled(GL_VERTEX_PROGRAM_ARB) || glIsEnabled(GL_FRAGMENT_PROGRAM_ARB)))
        return false;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    if (value != GL_TEXTURE0)
        return false;
    static constexpr GLenum kDiffering[] = {GL_ALPHA_TEST, GL_DEPTH_TEST, GL_FOG, GL_COLOR_SUM};
    for (GLenum cap : kDiffering)
        if (glIsEnabled(cap))
            return false;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers != 0 && glIsEnabled(GL_MULTISAMPLE))
        return false;
    GLint depth = 0, maxDepth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    if (depth >= maxDepth)
        return false;
    // Bitmap fragments are textured too, with the raster position's coordinates.
    const auto textured = [] {
        static constexpr GLenum kTargets[] = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D,
                                              GL_TEXTURE_CUBE_MAP, GL_TEXTURE_RECTANGLE};
        for (GLenum target : kTargets)
            if (glIsEnabled(target))
                return true;
        return false;
    };
    if (textured())
        return false;
    if (limits.textureUnits > 1 && glext::glActiveTexture != nullptr) {
        bool any = false;
        for (GLint unit = 1; unit < limits.textureUnits && !any; ++unit) {
            glext::glActiveTexture(GLenum(GL_TEXTURE0 + unit));
            any = textured();
        }
        glext::glActiveTexture(GL_TEXTURE0);
        if (any)
            return false;
    }
    return true;
}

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
        // The atlas holds the glyphs wglUseFontBitmapsA put in the lists, not a stand-in's.
        if (gMaker == nullptr)
            MakeGlyphAtlas(dc, base);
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
    gAtlases.clear();
    gFontTable.clear();
    gLastFont = TOpenGLFontTableEntry();
}

void SetFontBitmapMaker(TFontBitmapMaker maker)
{
    gMaker = maker;
}

bool DrawGlyphAtlasString(uint32_t listBase, const unsigned char* text)
{
    const auto found = gAtlases.find(listBase);
    if (found == gAtlases.end() || text == nullptr)
        return false;
    const TGlyphAtlas& atlas = found->second;
    const TAtlasLimits& limits = Limits();
    if (!limits.known)
        return false;
    GLboolean valid = GL_FALSE;
    glGetBooleanv(GL_CURRENT_RASTER_POSITION_VALID, &valid);
    if (!valid)
        return true; // glBitmap draws nothing and moves nothing
    if (!QuadsMatchBitmaps(limits))
        return false;
    GLfloat raster[4], colour[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    glGetFloatv(GL_CURRENT_RASTER_COLOR, colour);
    // The quads' glyph bits cut fragments by alpha: a raster colour without alpha would cut all.
    if (!(colour[3] > 0))
        return false;

    GLfloat projection[16], modelview[16], textureMatrix[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_TEXTURE_MATRIX, textureMatrix);
    GLint bound = 0, environment = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT |
                 GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    static constexpr GLenum kOff[] = {GL_LIGHTING,         GL_CULL_FACE,       GL_POLYGON_SMOOTH,
                                      GL_POLYGON_STIPPLE,  GL_POLYGON_OFFSET_FILL, GL_TEXTURE_GEN_S,
                                      GL_TEXTURE_GEN_T,    GL_TEXTURE_GEN_R,   GL_TEXTURE_GEN_Q};
    for (GLenum cap : kOff)
        glDisable(cap);
    for (GLint plane = 0; plane < limits.clipPlanes; ++plane)
        glDisable(GLenum(GL_CLIP_PLANE0 + plane));
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Window coordinates for the whole drawable: bitmaps are not cut by the viewport.
    const GLint viewW = std::max(1, limits.viewport[0]), viewH = std::max(1, limits.viewport[1]);
    glViewport(0, 0, viewW, viewH);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, viewW, 0, viewH, -1, 1);
    glColor4fv(colour);

    // Where glBitmap puts each glyph: its origin floored from the raster position it reaches.
    const float epsilon = 0.0001f;
    const float su = 1.0f / float(atlas.width), tv = 1.0f / float(atlas.height);
    float x = raster[0];
    glBegin(GL_QUADS);
    for (int32_t i = 1; i <= text[0]; ++i) {
        const TGlyphAtlas::Glyph& glyph = atlas.glyphs[text[i]];
        if (glyph.width > 0) {
            const float left = std::floor(x + epsilon - glyph.xorig);
            const float bottom = std::floor(raster[1] + epsilon - glyph.yorig);
            const float right = left + float(glyph.width), top = bottom + float(glyph.height);
            const float s0 = float(glyph.x) * su, s1 = float(glyph.x + glyph.width) * su;
            const float t0 = float(glyph.y) * tv, t1 = float(glyph.y + glyph.height) * tv;
            glTexCoord2f(s0, t0);
            glVertex2f(left, bottom);
            glTexCoord2f(s1, t0);
            glVertex2f(right, bottom);
            glTexCoord2f(s1, t1);
            glVertex2f(right, top);
            glTexCoord2f(s0, t1);
            glVertex2f(left, top);
        }
        x += glyph.advance;
    }
    glEnd();

    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
    glMatrixMode(GL_TEXTURE);
    glLoadMatrixf(textureMatrix);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, environment);
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    glPopAttrib(); // the raster position too

    // Advance as the glyphs' bitmaps would have, one addition at a time.
    float total = 0, reached = raster[0];
    for (int32_t i = 1; i <= text[0]; ++i) {
        total += atlas.glyphs[text[i]].advance;
        reached += atlas.glyphs[text[i]].advance;
    }
    if (raster[0] + total == reached) {
        glBitmap(0, 0, 0, 0, total, 0, nullptr);
    } else {
        for (int32_t i = 1; i <= text[0]; ++i)
            glBitmap(0, 0, 0, 0, atlas.glyphs[text[i]].advance, 0, nullptr);
    }
    return true;
}

bool TOpenGLDrawer::DrawBitmapFontString(const unsigned char* faceName, int32_t size,
                                         int32_t style, const unsigned char* text)
{
    uint32_t base = 0;
    GetBitmapFontListBase(faceName, size, style, base);
    if (text == nullptr || text[0] == 0 || base == 0)
        return true; // a font without lists of its own draws nothing
    if (DrawGlyphAtlasString(base, text))
        return true;
    glPushAttrib(GL_LIST_BIT);
    glListBase(base);
    glCallLists(text[0], GL_UNSIGNED_BYTE, text + 1);
    glPopAttrib();
    return true;
}
