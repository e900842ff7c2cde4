// The font cache: a list searched in order, new entries at the end.
#include "framework/resources/FontCache.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/resources/TextTraits.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// Face names compare without regard to case, as the font system matches them.
bool SameFaceName(const char* a, const char* b)
{
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

struct FontCacheEntry {
    int16_t textTraitsId = -1;
    LOGFONTA logFont{};
    HFONT font = nullptr;
};

std::vector<FontCacheEntry>* sCache = nullptr;

std::vector<FontCacheEntry>& Cache()
{
    if (sCache == nullptr)
        sCache = new std::vector<FontCacheEntry>;
    return *sCache;
}

bool SameLogFont(const LOGFONTA& a, const LOGFONTA& b)
{
    char faceA[LF_FACESIZE + 1] = {};
    char faceB[LF_FACESIZE + 1] = {};
    std::memcpy(faceA, a.lfFaceName, LF_FACESIZE);
    std::memcpy(faceB, b.lfFaceName, LF_FACESIZE);
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth &&
           a.lfEscapement == b.lfEscapement && a.lfOrientation == b.lfOrientation &&
           a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfCharSet == b.lfCharSet && a.lfOutPrecision == b.lfOutPrecision &&
           a.lfClipPrecision == b.lfClipPrecision && a.lfQuality == b.lfQuality &&
           a.lfPitchAndFamily == b.lfPitchAndFamily && SameFaceName(faceA, faceB);
}

} // namespace

HFONT GetFontForTextTraits(int16_t textTraitsId)
{
    // Text traits entries are looked up by id only; a description's entry (id -1) never answers.
    const int16_t key = textTraitsId == -1 ? int16_t(-2) : textTraitsId;
    for (const FontCacheEntry& entry : Cache())
        if (entry.textTraitsId == key)
            return entry.font;
    LStr255 name;
    int32_t size = 12;
    if (textTraitsId == 0) {
        name = GetResetFaceName();
    } else {
        TextTraitsRecord record;
        ReadTextTraits(textTraitsId, record);
        name = record.fontName;
        size = record.size;
    }
    FontCacheEntry entry;
    entry.textTraitsId = key;
    entry.font = CreateFontByName(name, size, &entry.logFont, 0);
    if (entry.font != nullptr)
        Cache().push_back(entry);
    return entry.font;
}

HFONT GetFontForLogFont(const LOGFONTA& logFont)
{
    for (const FontCacheEntry& entry : Cache())
        if (entry.textTraitsId == -1 && SameLogFont(entry.logFont, logFont))
            return entry.font;
    FontCacheEntry entry;
    entry.logFont = logFont;
    entry.font = CreateFontIndirectA(&logFont);
    if (entry.font != nullptr)
        Cache().push_back(entry);
    return entry.font;
}

HFONT CreateFontByName(const LString& faceName, int32_t size, LOGFONTA* outLogFont,
                       int32_t angleTenths)
{
    LOGFONTA lf{};
    lf.lfHeight = size == INT32_MIN ? INT32_MAX : -size;
    lf.lfEscapement = angleTenths;
    lf.lfOrientation = angleTenths;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    const size_t length = std::min<size_t>(faceName.Length(), 31);
    std::memcpy(lf.lfFaceName, faceName.Chars(), length);
    HFONT font = CreateFontIndirectA(&lf);
    if (outLogFont != nullptr)
        *outLogFont = lf;
    return font;
}

namespace {
std::atomic<uint32_t> sGeneration{0};
} // namespace

uint32_t GetFontCacheGeneration() { return sGeneration.load(); }

void DisposeFontCache()
{
    ++sGeneration;
    if (sCache == nullptr)
        return;
    for (const FontCacheEntry& entry : *sCache)
        DeleteObject(entry.font);
    delete sCache;
    sCache = nullptr;
}

int32_t GetFontCacheCount() { return sCache != nullptr ? int32_t(sCache->size()) : 0; }
