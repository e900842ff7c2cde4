// Face names chosen at start-up, installed-face tests, GDI font descriptions and font numbers.
#include "framework/draw/FontFaces.h"

#include "foundation/strings/LString.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

LStr255& DefaultFace()
{
    static auto* name = new LStr255;
    return *name;
}

LStr255& ResetFace()
{
    static auto* name = new LStr255;
    return *name;
}

bool sFaceFound = false;

int CALLBACK MatchFullName(const LOGFONTA* logFont, const TEXTMETRICA*, DWORD, LPARAM param)
{
    const auto* full = reinterpret_cast<const ENUMLOGFONTEXA*>(logFont)->elfFullName;
    const char* wanted = reinterpret_cast<const char*>(param);
    if (std::strncmp(reinterpret_cast<const char*>(full), wanted, LF_FULLFACESIZE) == 0) {
        sFaceFound = true;
        return 0;
    }
    return 1;
}

struct NumberSearch {
    char wanted[LF_FACESIZE + 1] = {};
    size_t wantedLength = 0;
    int16_t count = 0;
    bool found = false;
};

int CALLBACK CountFamily(const LOGFONTA* logFont, const TEXTMETRICA*, DWORD, LPARAM param)
{
    auto* search = reinterpret_cast<NumberSearch*>(param);
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, logFont->lfFaceName, LF_FACESIZE);
    const size_t length = std::strlen(face);
    CharUpperBuffA(face, DWORD(length));
    if (length == search->wantedLength && std::memcmp(face, search->wanted, length) == 0) {
        search->found = true;
        return 0;
    }
    if (search->count < 32767)
        ++search->count;
    return 1;
}

} // namespace

const LString& GetDefaultFaceName() { return DefaultFace(); }
const LString& GetResetFaceName() { return ResetFace(); }

const LString& GetSymbolFaceName()
{
    static auto* name = new LStr255("Symbol");
    return *name;
}

void InitDefaultFontFaces()
{
    static const char* const kCandidates[] = {"Arial", "Times New Roman", "Verdana",
                                              "MS Sans Serif"};
    DefaultFace() = LStr255();
    for (const char* candidate : kCandidates)
        if (IsFontFaceInstalled(LStr255(candidate))) {
            DefaultFace() = LStr255(candidate);
            break;
        }
    if (DefaultFace().Length() == 0) {
        LOGFONTA lf{};
        lf.lfHeight = -9;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        lf.lfQuality = ANTIALIASED_QUALITY;
        lf.lfPitchAndFamily = FF_SWISS;
        std::strcpy(lf.lfFaceName, "Arial");
        HFONT font = CreateFontIndirectA(&lf);
        HDC screen = ::GetDC(nullptr);
        HGDIOBJ old = SelectObject(screen, font);
        char face[256] = {};
        GetTextFaceA(screen, 255, face);
        SelectObject(screen, old);
        ReleaseDC(nullptr, screen);
        DeleteObject(font);
        DefaultFace() = LStr255(face);
    }
    ResetFace() = DefaultFace();
}

bool IsFontFaceInstalled(const LString& name)
{
    char wanted[256] = {};
    std::memcpy(wanted, name.Chars(), name.Length());
    if (name.Length() >= LF_FACESIZE)
        return false; // no family name is that long
    LOGFONTA lf{};
    lf.lfCharSet = ANSI_CHARSET;
    std::memcpy(lf.lfFaceName, wanted, name.Length());
    sFaceFound = false;
    HDC screen = ::GetDC(nullptr);
    EnumFontFamiliesExA(screen, &lf, MatchFullName, reinterpret_cast<LPARAM>(wanted), 0);
    ReleaseDC(nullptr, screen);
    return sFaceFound;
}

void MakeLogFont(const LString& faceName, int32_t size, int32_t style, LOGFONTA& outLogFont)
{
    outLogFont = LOGFONTA{};
    const size_t length = std::min<size_t>(faceName.Length(), 30);
    std::memcpy(outLogFont.lfFaceName, faceName.Chars(), length);
    outLogFont.lfFaceName[length] = 0;
    outLogFont.lfHeight = size == INT32_MIN ? INT32_MAX : -size;
    outLogFont.lfWeight = (style & 1) ? FW_BOLD : 0;
    outLogFont.lfItalic = (style & 2) ? 1 : 0;
    outLogFont.lfUnderline = (style & 4) ? 1 : 0;
    outLogFont.lfCharSet = ANSI_CHARSET;
    outLogFont.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    outLogFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    outLogFont.lfQuality = ANTIALIASED_QUALITY;
    outLogFont.lfPitchAndFamily = 0;
}

void GetFontNumber(const LString& name, int16_t& outNumber)
{
    NumberSearch search;
    const char* wanted = name.Length() == 0 ? "Terminal" : name.Chars();
    const size_t length = name.Length() == 0 ? 8 : std::min<size_t>(name.Length(), LF_FACESIZE);
    std::memcpy(search.wanted, wanted, length);
    search.wantedLength = length;
    CharUpperBuffA(search.wanted, DWORD(length));
    // The installed families stay as they are for the run (the program adds none), and every
    // theme text asks for its face's number: a face found is enumerated once. A face not found
    // is looked for again each time.
    static std::mutex cacheLock;
    static auto* numbers = new std::unordered_map<std::string, int16_t>;
    const std::string key(search.wanted, length);
    {
        std::lock_guard<std::mutex> hold(cacheLock);
        if (const auto known = numbers->find(key); known != numbers->end()) {
            outNumber = known->second;
            return;
        }
    }
    LOGFONTA lf{};
    lf.lfCharSet = ANSI_CHARSET;
    HDC screen = ::GetDC(nullptr);
    EnumFontFamiliesExA(screen, &lf, CountFamily, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    outNumber = search.found ? search.count : 0;
    if (search.found) {
        std::lock_guard<std::mutex> hold(cacheLock);
        numbers->emplace(key, outNumber);
    }
}
