// Face names, font descriptions, font numbers, text faces and the one font cache.
#include "framework/draw/tests/DrawTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/TFontFace.h"
#include "framework/resources/FontCache.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cmath>

#include <cstring>
#include <string>

using namespace drawtest;

namespace {

std::string Text(const LString& s) { return std::string(s.Chars(), s.Length()); }

class FontTest : public PortTest {
protected:
    void SetUp() override
    {
        PortTest::SetUp();
        InitDefaultFontFaces();
    }
};

} // namespace

TEST_F(FontTest, DefaultFacesAreChosenFromTheInstalledFonts)
{
    EXPECT_EQ(Text(GetDefaultFaceName()), "Arial");
    EXPECT_EQ(Text(GetResetFaceName()), "Arial");
    EXPECT_EQ(Text(GetSymbolFaceName()), "Symbol");
    EXPECT_TRUE(IsFontFaceInstalled(LStr255("Arial")));
    EXPECT_FALSE(IsFontFaceInstalled(LStr255("arial")));
    EXPECT_FALSE(IsFontFaceInstalled(LStr255("No Such Face Anywhere")));
    EXPECT_FALSE(IsFontFaceInstalled(LStr255(std::string(200, 'A').c_str())));
}

TEST_F(FontTest, FontNumbersIgnoreCaseAndAnEmptyNameIsTerminal)
{
    int16_t arial = -1, upper = -1, empty = -1, terminal = -1, missing = -1;
    GetFontNumber(LStr255("Arial"), arial);
    GetFontNumber(LStr255("ARIAL"), upper);
    GetFontNumber(LStr255(""), empty);
    GetFontNumber(LStr255("Terminal"), terminal);
    GetFontNumber(LStr255("No Such Face Anywhere"), missing);
    EXPECT_EQ(arial, upper);
    EXPECT_EQ(empty, terminal);
    EXPECT_EQ(missing, 0);
    Str255 name;
    GetFontName(arial, name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Arial");
}

TEST(FontDescriptions, LogFontFieldsAndFaceCuts)
{
    const std::string longName(40, 'F');
    LOGFONTA lf;
    MakeLogFont(LStr255(longName.c_str()), 14, 1 | 2 | 4 | 8, lf);
    EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
    EXPECT_EQ(lf.lfHeight, -14);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
    EXPECT_EQ(lf.lfQuality, ANTIALIASED_QUALITY);
    MakeLogFont(LStr255("Arial"), 14, 8, lf); // higher style bits do not reach the font
    EXPECT_EQ(lf.lfWeight, 0);
    EXPECT_EQ(lf.lfItalic, 0);

    LOGFONTA made;
    HFONT font = CreateFontByName(LStr255(longName.c_str()), 20, &made, 450);
    EXPECT_NE(font, nullptr);
    EXPECT_EQ(std::strlen(made.lfFaceName), 31u);
    EXPECT_EQ(made.lfEscapement, 450);
    EXPECT_EQ(made.lfHeight, -20);
    DeleteObject(font);
}

TEST_F(FontTest, TheCacheGivesOneFontPerIdAndPerDescription)
{
    DisposeFontCache();
    HFONT first = GetFontForTextTraits(0);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(GetFontForTextTraits(0), first);
    LOGFONTA lower;
    MakeLogFont(LStr255("arial"), 12, 0, lower);
    LOGFONTA upper;
    MakeLogFont(LStr255("ARIAL"), 12, 0, upper);
    HFONT byDescription = GetFontForLogFont(lower);
    EXPECT_EQ(GetFontForLogFont(upper), byDescription);
    // A description's font and a text traits font are never taken for each other.
    EXPECT_NE(byDescription, first);
    EXPECT_EQ(GetFontCacheCount(), 2);
    LOGFONTA object{};
    ASSERT_EQ(GetObjectA(first, sizeof object, &object), int(sizeof object));
    EXPECT_EQ(object.lfHeight, -12);
    EXPECT_EQ(std::string(object.lfFaceName), "Arial");
    DisposeFontCache();
    EXPECT_EQ(GetFontCacheCount(), 0);
}

TEST_F(FontTest, FacesStartAtTheDefaultAndApplyTruncatedSizes)
{
    TFontFace face;
    EXPECT_EQ(Text(face.GetNameRef()), "Arial");
    EXPECT_EQ(face.GetSize(), 9);
    EXPECT_EQ(face.GetStyle(), 0);
    EXPECT_EQ(face.GetNameState(), 1);
    face.SetName(LStr255(""));
    EXPECT_EQ(face.GetNameState(), 1);
    face.SetName(LStr255("Verdana"));
    EXPECT_EQ(face.GetNameState(), 2);
    face.Assign(nullptr);
    EXPECT_EQ(Text(face.GetNameRef()), "Verdana");
    TFontFace source;
    source.SetName(LStr255("Times New Roman"));
    source.SetNameState(0);
    face.Assign(&source);
    EXPECT_EQ(face.GetNameState(), 0);

    const struct {
        int32_t size;
        double scale;
        int16_t applied;
    } cases[] = {{9, 1.5, 13}, {9, -1.5, -13}, {12, 1.0, 12}, {9, 1e12, 32767},
                 {9, std::nan(""), 0}};
    for (const auto& c : cases) {
        face.SetSize(c.size);
        face.Apply(c.scale);
        EXPECT_EQ(mPort.txSize, c.applied) << c.scale;
    }
    face.SetStyle(0x101);
    face.Apply(1.0);
    EXPECT_EQ(mPort.txFace, 1);
    face.ApplySymbolFace(2.0);
    LStr255 portFace;
    port().GetTextFaceName(portFace);
    EXPECT_EQ(Text(portFace), "Symbol");
    EXPECT_EQ(mPort.txSize, 18);
}

TEST_F(FontTest, APortTextSizeOfZeroGivesATwelvePixelFontAndAStyleAloneTakesEffect)
{
    port().SetTextFaceName(LStr255("Arial"));
    port().SetTextSize(0);
    port().SetTextStyle(0);
    port().SelectCurrentFont();
    LOGFONTA lf{};
    GetObjectA(GetCurrentObject(mCanvas.dc(), OBJ_FONT), sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, 0);
    port().SetTextStyle(1);
    EXPECT_TRUE(port().IsFontStale());
    port().TextWidth(LStr255("x"));
    GetObjectA(GetCurrentObject(mCanvas.dc(), OBJ_FONT), sizeof lf, &lf);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
}
