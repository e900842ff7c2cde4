// Fonts, metrics, extents and text drawing.
#include "platform/win32/WinGdi.h"
#include "platform/win32/tests/ui/GdiTestCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace gditest;

namespace {

HFONT MakeFont(const char* face, LONG height, LONG weight = FW_NORMAL, LONG escapement = 0)
{
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfEscapement = escapement;
    lf.lfOrientation = escapement;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

struct FontScope {
    FontScope(HDC dc, HFONT font) : mDC(dc), mFont(font), mOld(SelectObject(dc, font)) {}
    ~FontScope()
    {
        SelectObject(mDC, mOld);
        DeleteObject(mFont);
    }
    HDC mDC;
    HFONT mFont;
    HGDIOBJ mOld;
};

// The bounding box of pixels that are not `background`.
RECT Ink(const Canvas& canvas, int width, int height, COLORREF background)
{
    RECT r{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (canvas.At(x, y) != background) {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
    return r;
}

} // namespace

TEST(GdiText, ExtentOfAKnownStringInLiberationSans)
{
    // "Arial" stands for Liberation Sans, which has Arial's advance widths: at 20 pixels per em
    // H = 1479/2048, e = o = 1139/2048, l = 455/2048 of an em, each rounded to whole pixels:
    // 14 + 11 + 4 + 4 + 11.
    Canvas canvas(4, 4);
    FontScope font(canvas.dc(), MakeFont("Arial", -20));
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(canvas.dc(), "Hello", 5, &size));
    EXPECT_EQ(size.cx, 44);
    TEXTMETRICA tm{};
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_EQ(size.cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20); // a negative height is the em height
    EXPECT_NEAR(tm.tmAscent, 18, 1);                     // 1854/2048 of an em
    EXPECT_NEAR(tm.tmDescent, 4, 1);                     // 434/2048

    SIZE empty{1, 1};
    EXPECT_TRUE(GetTextExtentPoint32A(canvas.dc(), "", 0, &empty));
    EXPECT_EQ(empty.cx, 0);
    EXPECT_FALSE(GetTextExtentPoint32A(canvas.dc(), nullptr, 3, &empty));
}

TEST(GdiText, HeightsWeightsAndFaces)
{
    Canvas canvas(4, 4);
    {
        // A positive height asks for the cell height.
        FontScope font(canvas.dc(), MakeFont("Times New Roman", 30));
        TEXTMETRICA tm{};
        GetTextMetricsA(canvas.dc(), &tm);
        EXPECT_NEAR(tm.tmHeight, 30, 1);
        char face[LF_FACESIZE] = {};
        EXPECT_GT(GetTextFaceA(canvas.dc(), sizeof face, face), 0);
        EXPECT_STREQ(face, "Times New Roman");
    }
    SIZE normal{}, bold{};
    {
        FontScope font(canvas.dc(), MakeFont("Arial", -16));
        GetTextExtentPoint32A(canvas.dc(), "Orion Nebula", 12, &normal);
    }
    {
        FontScope font(canvas.dc(), MakeFont("Arial", -16, FW_BOLD));
        GetTextExtentPoint32A(canvas.dc(), "Orion Nebula", 12, &bold);
        TEXTMETRICA tm{};
        GetTextMetricsA(canvas.dc(), &tm);
        EXPECT_EQ(tm.tmWeight, FW_BOLD);
    }
    EXPECT_GT(bold.cx, normal.cx);
    {
        // A face that is not installed falls back to an installed one and says which.
        FontScope font(canvas.dc(), MakeFont("No Such Face", -12));
        char face[LF_FACESIZE] = {};
        GetTextFaceA(canvas.dc(), sizeof face, face);
        EXPECT_STREQ(face, "Liberation Sans");
        // A short buffer gets a cut, terminated name.
        char tiny[5] = {'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(GetTextFaceA(canvas.dc(), sizeof tiny, tiny), 4);
        EXPECT_STREQ(tiny, "Libe");
    }
    {
        // Courier New is fixed pitch: every character has the same advance.
        FontScope font(canvas.dc(), MakeFont("Courier New", -14));
        SIZE i{}, w{};
        GetTextExtentPoint32A(canvas.dc(), "iiii", 4, &i);
        GetTextExtentPoint32A(canvas.dc(), "WWWW", 4, &w);
        EXPECT_EQ(i.cx, w.cx);
    }
}

TEST(GdiText, FontFamiliesAreEnumeratedByFullName)
{
    Canvas canvas(4, 4);
    struct Search {
        const char* name;
        bool found = false;
    };
    auto callback = [](const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM param) -> int {
        auto* s = reinterpret_cast<Search*>(param);
        const auto* elf = reinterpret_cast<const ENUMLOGFONTEXA*>(lf);
        if (std::strcmp(reinterpret_cast<const char*>(elf->elfFullName), s->name) == 0) {
            s->found = true;
            return 0;
        }
        return 1;
    };
    for (const char* name : {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"}) {
        Search s{name};
        LOGFONTA lf{};
        lf.lfCharSet = ANSI_CHARSET;
        std::strcpy(lf.lfFaceName, name);
        EnumFontFamiliesExA(canvas.dc(), &lf, callback, reinterpret_cast<LPARAM>(&s), 0);
        EXPECT_TRUE(s.found) << name;
    }
    Search missing{"No Such Face"};
    LOGFONTA lf{};
    std::strcpy(lf.lfFaceName, "No Such Face");
    EXPECT_EQ(EnumFontFamiliesExA(canvas.dc(), &lf, callback, reinterpret_cast<LPARAM>(&missing), 0), 1);
    EXPECT_FALSE(missing.found);

    // With no face name every family is reported, each once.
    std::vector<std::string> all;
    LOGFONTA any{};
    EnumFontFamiliesExA(
        canvas.dc(), &any,
        [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM p) -> int {
            reinterpret_cast<std::vector<std::string>*>(p)->push_back(f->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&all), 0);
    EXPECT_GE(all.size(), 4u);
    EXPECT_EQ(std::count(all.begin(), all.end(), "Arial"), 1);
}

TEST(GdiText, TextOutPlacesTheCellAndPaintsTheBackgroundWhenOpaque)
{
    Canvas canvas(120, 40, kWhite);
    FontScope font(canvas.dc(), MakeFont("Arial", -20));
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc(), "Hello", 5, &size);
    SetTextColor(canvas.dc(), kBlack);
    SetBkColor(canvas.dc(), kBlue);
    SetBkMode(canvas.dc(), OPAQUE);
    ASSERT_TRUE(TextOutA(canvas.dc(), 10, 5, "Hello", 5));
    // The cell is [x, x + cx) x [y, y + cy), filled with the background colour around the glyphs.
    const RECT ink = Ink(canvas, 120, 40, kWhite);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 5);
    EXPECT_EQ(ink.right, 10 + size.cx);
    EXPECT_EQ(ink.bottom, 5 + size.cy);
    EXPECT_EQ(canvas.At(10, 5), kBlue);
    EXPECT_GT(canvas.Count(kBlack), 20);

    // Transparent: only glyph pixels change, all of them inside the cell.
    canvas.Fill(kWhite);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutA(canvas.dc(), 10, 5, "Hello", 5);
    EXPECT_EQ(canvas.Count(kBlue), 0);
    const RECT glyphs = Ink(canvas, 120, 40, kWhite);
    EXPECT_GE(glyphs.left, 10);
    EXPECT_GE(glyphs.top, 5);
    EXPECT_LE(glyphs.right, 10 + size.cx);
    EXPECT_LE(glyphs.bottom, 5 + size.cy);

    // Baseline alignment puts the reference point on the baseline.
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.dc(), &tm);
    canvas.Fill(kWhite);
    SetTextAlign(canvas.dc(), TA_BASELINE | TA_LEFT);
    TextOutA(canvas.dc(), 10, 30, "H", 1);
    const RECT h = Ink(canvas, 120, 40, kWhite);
    EXPECT_EQ(h.bottom, 30);                // "H" sits on the baseline
    EXPECT_NEAR(h.top, 30 - 14, 1);         // cap height 1467/2048 of an em
}

TEST(GdiText, EscapementTurnsTextCounterClockwise)
{
    Canvas canvas(80, 80, kWhite);
    FontScope font(canvas.dc(), MakeFont("Arial", -16, FW_NORMAL, 900));
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutA(canvas.dc(), 20, 70, "Sirius", 6);
    // Turned 90 degrees: the text runs up from (20, 70) with its top towards the left.
    const RECT ink = Ink(canvas, 80, 80, kWhite);
    EXPECT_GE(ink.left, 19);
    EXPECT_LE(ink.right, 20 + 20);
    EXPECT_LE(ink.bottom, 71);
    EXPECT_LT(ink.top, 40);
    EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
}

TEST(GdiText, DrawTextFlags)
{
    Canvas canvas(200, 60, kWhite);
    FontScope font(canvas.dc(), MakeFont("Arial", -14));
    SetBkMode(canvas.dc(), TRANSPARENT);
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc(), "Vega", 4, &size);

    RECT calc{5, 5, 5, 5};
    const int height = DrawTextA(canvas.dc(), "Vega", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(height, size.cy);
    EXPECT_EQ(calc.right, 5 + size.cx);
    EXPECT_EQ(calc.bottom, 5 + size.cy);
    EXPECT_EQ(canvas.Count(kBlack), 0); // measuring draws nothing

    RECT box{0, 0, 200, 60};
    DrawTextA(canvas.dc(), "Vega", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const RECT ink = Ink(canvas, 200, 60, kWhite);
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 30, 4);

    // Clipped to its rectangle unless DT_NOCLIP.
    canvas.Fill(kWhite);
    RECT narrow{0, 0, 10, 60};
    DrawTextA(canvas.dc(), "Vega Vega", -1, &narrow, DT_SINGLELINE);
    EXPECT_LE(Ink(canvas, 200, 60, kWhite).right, 10);

    // Word breaking makes lines of the font's height.
    RECT wrap{0, 0, size.cx + 2, 0};
    EXPECT_EQ(DrawTextA(canvas.dc(), "Vega Deneb Altair", -1, &wrap, DT_WORDBREAK | DT_CALCRECT), 3 * size.cy);
    RECT two{0, 0, 200, 0};
    EXPECT_EQ(DrawTextA(canvas.dc(), "one\r\ntwo", -1, &two, DT_CALCRECT), 2 * size.cy);

    // A '&' prefix is not drawn; "&&" stands for one '&'.
    RECT p1{0, 0, 0, 0}, p2{0, 0, 0, 0};
    DrawTextA(canvas.dc(), "&Open", -1, &p1, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(canvas.dc(), "Open", -1, &p2, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(p1.right, p2.right);
    RECT p3{0, 0, 0, 0};
    DrawTextA(canvas.dc(), "&Open", -1, &p3, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_GT(p3.right, p2.right);
}

TEST(GdiText, WindowsCodePageTextIsDrawn)
{
    // 0xB0 is the degree sign in Windows-1252.
    Canvas canvas(60, 30, kWhite);
    FontScope font(canvas.dc(), MakeFont("Arial", -16));
    SIZE degree{}, space{};
    GetTextExtentPoint32A(canvas.dc(), "\xB0", 1, &degree);
    GetTextExtentPoint32A(canvas.dc(), " ", 1, &space);
    EXPECT_GT(degree.cx, 0);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOutA(canvas.dc(), 5, 5, "12\xB0", 3);
    EXPECT_GT(canvas.Count(kBlack) + (60 * 30 - canvas.Count(kWhite)), 0);
}

TEST(GdiText, TextFarOutsideOrHugeIsHandled)
{
    Canvas canvas(40, 20, kWhite);
    FontScope font(canvas.dc(), MakeFont("Arial", -3000));
    SetBkMode(canvas.dc(), OPAQUE);
    SetBkColor(canvas.dc(), kBlue);
    EXPECT_TRUE(TextOutA(canvas.dc(), -100, -100, "W", 1)); // only the visible corner is made
    EXPECT_GT(canvas.Count(kBlack) + canvas.Count(kBlue), 0);
    EXPECT_TRUE(TextOutA(canvas.dc(), 2147483000, 2147483000, "far", 3));
    EXPECT_TRUE(TextOutA(canvas.dc(), -2147483000, 5, "far", 3));
}
