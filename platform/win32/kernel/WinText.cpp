// Windows-1252 text: the code page table, case mapping, locale comparison and the UTF-16
// conversions of the Win32 layer.

#include "platform/win32/WinText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Unicode code points of Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves
// undefined map to the C1 controls of the same value, as Windows does, so every byte survives a
// round trip through UTF-16.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ByteToUnicode(uint8_t b)
{
    if (b >= 0x80 && b < 0xA0)
        return kHighControls[b - 0x80];
    return char16_t(b);
}

// The Windows-1252 byte of a code point, or -1 when the code page lacks it.
int UnicodeToByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

uint8_t UpperByte(uint8_t b)
{
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
        return uint8_t(b - 0x20);
    switch (b) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return b;
    }
}

uint8_t LowerByte(uint8_t b)
{
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7))
        return uint8_t(b + 0x20);
    switch (b) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return b;
    }
}

// ---- Collation ---------------------------------------------------------------------------

enum Accent : uint8_t {
    kNone, kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla, kStroke, kCaron,
    kEth, kHook
};

// One collation element: primary weight (symbols < digits < letters), accent, case.
struct Element {
    uint16_t primary;
    uint8_t accent;
    uint8_t upper;
};

constexpr uint16_t kDigitBase = 0x200;
constexpr uint16_t kLetterBase = 0x300;

uint16_t Letter(char lower) { return uint16_t(kLetterBase + (lower - 'a')); }
constexpr uint16_t kThorn = kLetterBase + 26; // sorts after z

bool IsIgnorable(uint8_t b) { return b == '-' || b == '\''; }

// Appends the collation elements of one byte (two for the ligatures ß, æ, œ).
void AppendElements(uint8_t b, std::vector<Element>& out)
{
    const uint8_t upper = (LowerByte(b) != b) ? 1 : 0;
    const uint8_t lower = LowerByte(b);
    auto put = [&](uint16_t primary, uint8_t accent) { out.push_back({primary, accent, upper}); };

    if (lower >= 'a' && lower <= 'z') {
        put(Letter(char(lower)), kNone);
        return;
    }
    if (b >= '0' && b <= '9') {
        put(uint16_t(kDigitBase + (b - '0')), kNone);
        return;
    }
    // Accented letters of the upper half, by their lower-case byte.
    static constexpr struct {
        uint8_t from, to;
        char base;
        Accent first;
    } kRuns[] = {
        {0xE0, 0xE5, 'a', kGrave}, {0xE8, 0xEB, 'e', kGrave}, {0xEC, 0xEF, 'i', kGrave},
        {0xF2, 0xF6, 'o', kGrave}, {0xF9, 0xFC, 'u', kGrave},
    };
    for (const auto& run : kRuns) {
        if (lower >= run.from && lower <= run.to) {
            put(Letter(run.base), uint8_t(run.first + (lower - run.from)));
            return;
        }
    }
    switch (lower) {
    case 0xE7: put(Letter('c'), kCedilla); return;
    case 0xF0: put(Letter('d'), kEth); return;
    case 0xF1: put(Letter('n'), kTilde); return;
    case 0xF8: put(Letter('o'), kStroke); return;
    case 0xFD: put(Letter('y'), kAcute); return;
    case 0xFF: put(Letter('y'), kDiaeresis); return;
    case 0xFE: put(kThorn, kNone); return;
    case 0x9A: put(Letter('s'), kCaron); return;
    case 0x9E: put(Letter('z'), kCaron); return;
    case 0x83: put(Letter('f'), kHook); return;
    case 0xDF: put(Letter('s'), kNone); put(Letter('s'), kNone); return;
    case 0xE6: put(Letter('a'), kNone); put(Letter('e'), kNone); return;
    case 0x9C: put(Letter('o'), kNone); put(Letter('e'), kNone); return;
    default: break;
    }
    // Everything else is a symbol, ordered by its byte.
    out.push_back({uint16_t(b), kNone, 0});
}

struct CollationKey {
    std::vector<Element> elements;
    std::vector<std::pair<int, uint8_t>> ignorables; // position and byte of hyphens/apostrophes
};

CollationKey MakeKey(const uint8_t* text, int count, DWORD flags)
{
    CollationKey key;
    for (int i = 0; i < count; ++i) {
        const uint8_t b = text[i];
        if (b == 0)
            continue; // Windows passes over zero bytes
        if (IsIgnorable(b) && !(flags & SORT_STRINGSORT)) {
            if (!(flags & NORM_IGNORESYMBOLS))
                key.ignorables.push_back({i, b});
            continue;
        }
        const size_t before = key.elements.size();
        AppendElements(b, key.elements);
        if ((flags & NORM_IGNORESYMBOLS) && key.elements.back().primary < kDigitBase)
            key.elements.resize(before);
    }
    return key;
}

template <typename Get>
int CompareLevel(const std::vector<Element>& a, const std::vector<Element>& b, Get get)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int x = get(a[i]), y = get(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

int TextLength(LPCSTR text, int count)
{
    return count < 0 ? int(std::strlen(text)) : count;
}

int WideLength(LPCWSTR text, int count)
{
    if (count >= 0)
        return count;
    int n = 0;
    while (text[n] != 0)
        ++n;
    return n + 1; // -1 counts the terminator too
}

// Appends the UTF-8 bytes of code point c.
void PutUtf8(char32_t c, std::vector<char>& out)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[i]; advances i. Gives U+FFFD and sets bad on an invalid,
// overlong, surrogate or truncated sequence (one byte is consumed then).
char32_t TakeUtf8(const uint8_t* text, int n, int& i, bool& bad)
{
    const uint8_t b = text[i];
    int extra = 0;
    char32_t c = 0, minimum = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, c = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07, minimum = 0x10000;
    } else {
        ++i, bad = true;
        return 0xFFFD;
    }
    if (i + extra >= n) { // truncated
        ++i, bad = true;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((text[i + k] & 0xC0) != 0x80) {
            ++i, bad = true;
            return 0xFFFD;
        }
        c = (c << 6) | (text[i + k] & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i, bad = true;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

bool IsAnsi(UINT codePage) { return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_WINDOWS_1252; }

} // namespace

int CompareStringA(LCID /*locale*/, DWORD flags, LPCSTR text1, int count1, LPCSTR text2, int count2)
{
    constexpr DWORD kKnown = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS |
                             SORT_STRINGSORT | 0x00010000 /*kana*/ | 0x00020000 /*width*/;
    if (text1 == nullptr || text2 == nullptr || (flags & ~kKnown) != 0)
        return 0;
    const auto a = MakeKey(reinterpret_cast<const uint8_t*>(text1), TextLength(text1, count1), flags);
    const auto b = MakeKey(reinterpret_cast<const uint8_t*>(text2), TextLength(text2, count2), flags);

    int result = CompareLevel(a.elements, b.elements, [](const Element& e) { return e.primary; });
    if (result == 0 && !(flags & NORM_IGNORENONSPACE))
        result = CompareLevel(a.elements, b.elements, [](const Element& e) { return e.accent; });
    if (result == 0 && !(flags & NORM_IGNORECASE))
        result = CompareLevel(a.elements, b.elements, [](const Element& e) { return e.upper; });
    if (result == 0 && a.ignorables != b.ignorables)
        result = a.ignorables < b.ignorables ? -1 : 1;
    return result < 0 ? CSTR_LESS_THAN : result > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL;
}

DWORD CharUpperBuffA(LPSTR text, DWORD count)
{
    if (text == nullptr)
        return 0;
    for (DWORD i = 0; i < count; ++i)
        text[i] = char(UpperByte(uint8_t(text[i])));
    return count;
}

DWORD CharLowerBuffA(LPSTR text, DWORD count)
{
    if (text == nullptr)
        return 0;
    for (DWORD i = 0; i < count; ++i)
        text[i] = char(LowerByte(uint8_t(text[i])));
    return count;
}

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int byteCount, LPWSTR wide,
                        int wideCount)
{
    if (text == nullptr || byteCount == 0 || byteCount < -1 || wideCount < 0 ||
        (wideCount > 0 && wide == nullptr))
        return 0;
    const int n = byteCount < 0 ? int(std::strlen(text)) + 1 : byteCount;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);

    std::vector<char16_t> units;
    units.reserve(size_t(n));
    if (IsAnsi(codePage)) {
        for (int i = 0; i < n; ++i)
            units.push_back(ByteToUnicode(bytes[i]));
    } else if (codePage == CP_UTF8) {
        bool bad = false;
        for (int i = 0; i < n;) {
            const char32_t c = TakeUtf8(bytes, n, i, bad);
            if (c >= 0x10000) {
                units.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
                units.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
            } else {
                units.push_back(char16_t(c));
            }
        }
        if (bad && (flags & MB_ERR_INVALID_CHARS))
            return 0;
    } else {
        return 0;
    }
    if (wideCount == 0)
        return int(units.size());
    if (int(units.size()) > wideCount)
        return 0;
    std::copy(units.begin(), units.end(), wide);
    return int(units.size());
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR wide, int wideCount, LPSTR text,
                        int byteCount, LPCSTR defaultChar, BOOL* usedDefault)
{
    if (usedDefault)
        *usedDefault = FALSE;
    if (wide == nullptr || wideCount == 0 || wideCount < -1 || byteCount < 0 ||
        (byteCount > 0 && text == nullptr))
        return 0;
    const int n = WideLength(wide, wideCount);
    const bool ansi = IsAnsi(codePage);
    if (!ansi && codePage != CP_UTF8)
        return 0;

    std::vector<char> bytes;
    bytes.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD; // a lone surrogate
        }
        if (ansi) {
            const int b = UnicodeToByte(c);
            if (b < 0) {
                bytes.push_back(defaultChar ? defaultChar[0] : '?');
                if (usedDefault)
                    *usedDefault = TRUE;
            } else {
                bytes.push_back(char(b));
            }
        } else {
            PutUtf8(c, bytes);
        }
    }
    if (byteCount == 0)
        return int(bytes.size());
    if (int(bytes.size()) > byteCount)
        return 0;
    std::copy(bytes.begin(), bytes.end(), text);
    return int(bytes.size());
}
