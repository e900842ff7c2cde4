// Text through the drawing port: measuring, drawing at the pen, alignment, wrapping,
// truncation, and the layout helpers, with the stand-in fonts of the layer (Liberation).
#include "framework/draw/tests/DrawTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/TextLayout.h"
#include "framework/resources/FontCache.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace drawtest;

namespace {

class TextTest : public PortTest {
protected:
    void SetUp() override
    {
        PortTest::SetUp();
        InitDefaultFontFaces();
        TFontFace face;
        face.SetSize(12);
        face.Apply(1.0);
    }
};

} // namespace

TEST_F(TextTest, TextWidthIsTheSameWithAndWithoutAContextAndLeavesNone)
{
    const LStr255 text("Orion Nebula");
    const int32_t withDC = port().TextWidth(text);
    EXPECT_GT(withDC, 40);
    port().SetPort(nullptr, nullptr);
    EXPECT_EQ(port().TextWidth(text), withDC);
    EXPECT_EQ(port().GetDC(), nullptr);
    FontMetrics metrics;
    port().GetFontMetrics(metrics);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_EQ(port().GetDC(), nullptr);
    EXPECT_EQ(port().TextWidth(LStr255()), 0);
}

TEST_F(TextTest, DrawStringPutsTheBaselineAtThePenAndAdvancesIt)
{
    port().SetForeColour(RGBColor{0, 0, 0});
    port().MoveTo(2, 30);
    const LStr255 text("HHH");
    const int32_t width = port().TextWidth(text);
    port().DrawString(text);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 2 + width);
    const RECT ink = mCanvas.Box(RGB(0, 0, 0));
    EXPECT_LE(ink.bottom, 30);  // capitals stand on the baseline
    EXPECT_GE(ink.bottom, 28);
    EXPECT_GE(ink.left, 2);
    // An empty string draws nothing and leaves the pen.
    port().DrawString(LStr255());
    GetPen(&pen);
    EXPECT_EQ(pen.h, 2 + width);
    // The advance saturates at the edge of the 16-bit range.
    port().MoveTo(32760, 30);
    port().DrawString(text);
    GetPen(&pen);
    EXPECT_EQ(pen.h, 32767);
}

TEST_F(TextTest, AlignmentEndsOrCentresTheStringOnThePosition)
{
    RecordingRenderer renderer;
    Attach(renderer);
    const LStr255 text("Betelgeuse");
    const int32_t width = port().TextWidth(text);
    ASSERT_GT(width, 0);
    const struct {
        uint8_t alignment;
        float start;
    } cases[] = {{1, 100.0f - width}, {2, float(100.0 - width / 2.0)}, {0, 100.0f}, {7, 100.0f}};
    for (const auto& c : cases) {
        renderer.stringPositions.clear();
        port().DrawStringAligned(FPoint{50, 100}, text, c.alignment);
        ASSERT_EQ(renderer.stringPositions.size(), 1u);
        EXPECT_EQ(renderer.stringPositions[0].h, float(int(c.start))) << int(c.alignment);
        EXPECT_EQ(renderer.stringPositions[0].v, 50.0f);
    }
    // On the renderer path the pen does not advance.
    port().MoveTo(10, 10);
    port().DrawString(text);
    port().DrawString(text);
    EXPECT_EQ(renderer.stringPositions[1].h, renderer.stringPositions[2].h);
}

TEST_F(TextTest, BreakTextLinePicksNewlineWholeRestWordAndCharacterBreaks)
{
    int32_t length = 0;
    EXPECT_EQ(BreakTextLine("ab\ncd", 5, 1000 << 16, length), 0);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(BreakTextLine("short", 5, 1000 << 16, length), 2);
    EXPECT_EQ(length, 5);
    const char* words = "alpha beta gamma delta";
    const int32_t limit = port().TextWidth(LStr255("alpha beta ga"));
    EXPECT_EQ(BreakTextLine(words, 22, limit << 16, length), 0);
    EXPECT_EQ(length, 11); // "alpha beta " ends with its space
    const char* word = "Supercalifragilistic";
    const int32_t narrow = port().TextWidth(LStr255("Super"));
    EXPECT_EQ(BreakTextLine(word, 20, narrow << 16, length), 1);
    EXPECT_LT(port().TextWidth(LStr255(word, uint8_t(length))), narrow);
    EXPECT_EQ(BreakTextLine(word, 20, 1 << 16, length), 1);
    EXPECT_EQ(length, 1); // at least one byte
    EXPECT_EQ(BreakTextLine("", 0, 1 << 16, length), 2);
    EXPECT_EQ(length, 0);
}

TEST_F(TextTest, WrappedLinesNeverReachPastTheBox)
{
    const std::string text =
        "The quick brown fox jumps over the lazy dog while Sirius rises over the eastern "
        "horizon and Antidisestablishmentarianism stays one word";
    for (int width : {40, 75, 120}) {
        mCanvas.Fill(RGB(255, 255, 255));
        port().SetForeColour(RGBColor{0, 0, 0});
        const TRect16 box{0, 4, 64, int16_t(4 + width)};
        DrawTextBox(text.data(), int32_t(text.size()), box, 0, true);
        const RECT ink = mCanvas.Box(RGB(0, 0, 0));
        ASSERT_GE(ink.left, 0) << width;
        EXPECT_GE(ink.left, 4) << width;
        EXPECT_LT(ink.right, std::min(64, 4 + width)) << width;
    }
}

TEST_F(TextTest, MeasuredBoxHeightCountsAscentLeadingAndLines)
{
    FontMetrics m;
    port().GetFontMetrics(m);
    const int lineHeight = m.ascent + m.descent + m.leading;
    const char* two = "one\ntwo";
    EXPECT_EQ(MeasureTextBoxHeight(two, 7, 500), m.ascent + m.leading + 2 * lineHeight);
    EXPECT_EQ(MeasureTextBoxHeight("", 0, 500), m.ascent + m.leading);
    std::string many(3000, 'x');
    EXPECT_EQ(MeasureTextBoxHeight(many.data(), int32_t(many.size()), 1), 32767);
}

TEST_F(TextTest, TruncationEndsWithAnEllipsisAndKeepsAFittingText)
{
    LStr255 text("Andromeda Galaxy");
    const int32_t full = port().TextWidth(text);
    EXPECT_EQ(TruncateStringToWidth(int16_t(full + 1), text), 0);
    EXPECT_EQ(std::string(text.Chars(), text.Length()), "Andromeda Galaxy");
    const int16_t half = int16_t(full / 2);
    EXPECT_EQ(TruncateStringToWidth(half, text), 1);
    const std::string cut(text.Chars(), text.Length());
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_LT(port().TextWidth(text), half + 1);
    LStr255 tiny("Andromeda");
    EXPECT_EQ(TruncateStringToWidth(2, tiny), -1);
    EXPECT_EQ(std::string(tiny.Chars(), tiny.Length()), "...");
    LStr255 empty;
    EXPECT_EQ(TruncateStringToWidth(0, empty), -1);

    // A text exactly as wide as its box is drawn whole.
    RecordingRenderer renderer;
    Attach(renderer);
    const LStr255 exact("Vega");
    const int16_t w = int16_t(port().TextWidth(exact));
    DrawStringInBox(exact, TRect16{0, 10, 20, int16_t(10 + w)}, 1, true);
    ASSERT_EQ(renderer.strings.size(), 1u);
    EXPECT_EQ(renderer.strings[0], "Vega");
    EXPECT_EQ(renderer.stringPositions[0].h, 10.0f);
    DrawStringInBox(exact, TRect16{0, 10, 20, int16_t(10 + w - 1)}, 1, true);
    EXPECT_EQ(renderer.strings[1].substr(renderer.strings[1].size() - 3), "...");
}

TEST(TextHelpers, EllipsisConversionsLightenKeysAndByteComparison)
{
    LStr255 long250(std::string(250, 'a').c_str());
    AppendEllipsis(long250);
    EXPECT_EQ(long250.Length(), 250);
    LStr255 short1("a");
    AppendEllipsis(short1);
    EXPECT_EQ(short1.Length(), 4);

    char16_t* wide = nullptr;
    int32_t count = 0;
    EXPECT_EQ(AnsiToWide("\x80 km", 4, wide, count), 4);
    EXPECT_EQ(wide[0], u'\u20AC');
    char* bytes = nullptr;
    int32_t byteCount = 0;
    EXPECT_EQ(WideToAnsi(wide, count, bytes, byteCount), 4);
    EXPECT_EQ(std::memcmp(bytes, "\x80 km", 4), 0);
    std::free(wide);
    std::free(bytes);
    EXPECT_EQ(AnsiToWide(nullptr, 0, wide, count), 0);
    std::free(wide);

    RGBColor black{0, 0, 0};
    LightenColour(black);
    EXPECT_EQ(black, (RGBColor{32767, 32767, 32767}));

    const struct {
        uint32_t message;
        int16_t kind;
    } keys[] = {{8, 1}, {28, 2}, {31, 2}, {1, 3}, {127, 3}, {27 | 0x4700, 3}, {27 | 0x3500, 6},
                {'a', 0}, {' ', 0}, {9, 6}, {13, 6}, {0xE9, 0}};
    for (const auto& k : keys)
        EXPECT_EQ(ClassifyEditKey(k.message), k.kind) << k.message;
    EXPECT_TRUE(IsEscapeEvent(27 | 0x3500));
    EXPECT_TRUE(IsActionKey(27 | 0x3500));
    EXPECT_FALSE(IsActionKey(27 | 0x4700));
    EXPECT_TRUE(IsNavigationKey(12));
    EXPECT_FALSE(IsNavigationKey(127));

    const struct {
        const char* a;
        const char* b;
        int32_t la, lb, result;
    } compares[] = {{"abc", "abd", 3, 3, 'c' - 'd'}, {"ab", "abc", 2, 3, -1},
                    {"abc", "ab", 3, 2, 1},         {"", "", 0, 0, 0},
                    {"\xFF", "\x01", 1, 1, 254}};
    for (const auto& c : compares)
        EXPECT_EQ(CompareBytes(c.a, c.b, c.la, c.lb), c.result) << c.a << "/" << c.b;
}

TEST_F(TextTest, SaversPutBackWhatTheySaved)
{
    port().SetForeColour(RGBColor{1, 2, 3});
    port().SetBackColour(RGBColor{0x4400, 0x5500, 0x6600});
    {
        StColourSaver saver;
        port().SetForeColour(RGBColor{9, 9, 9});
        port().SetBackColour(RGBColor{0, 0, 0});
    }
    RGBColor fore, back;
    port().GetForeColour(fore);
    port().GetBackColour(back);
    EXPECT_EQ(fore, (RGBColor{1, 2, 3}));
    EXPECT_EQ(back, (RGBColor{0x4400, 0x5500, 0x6600}));

    // Without a context the media layer's background is saved, not black.
    port().SetPort(nullptr, nullptr);
    port().SetBackColour(RGBColor{0x1000, 0x2000, 0x3000});
    {
        StColourSaver saver;
        port().SetBackColour(RGBColor{0, 0, 0});
    }
    GetBackColor(&back);
    EXPECT_EQ(back, (RGBColor{0x1000, 0x2000, 0x3000}));

    {
        StPenHider hider;
        EXPECT_EQ(mPort.pnVis, -1);
    }
    EXPECT_EQ(mPort.pnVis, 0);

    port().SetTextSize(17);
    {
        StTextStateSaver saver;
        port().SetTextSize(30);
        port().SetTextFaceName(LStr255("Verdana"));
    }
    EXPECT_EQ(mPort.txSize, 17);
    LStr255 face;
    port().GetTextFaceName(face);
    EXPECT_EQ(std::string(face.Chars(), face.Length()), "Arial");

    RgnHandle clip = NewRgn();
    const Rect r{0, 0, 10, 10};
    ClipRect(&r);
    {
        StClipSaver saver;
        const Rect other{5, 5, 6, 6};
        ClipRect(&other);
    }
    GetClip(clip);
    Rect bounds;
    GetRegionBounds(clip, &bounds);
    EXPECT_EQ(bounds.right, 10);
    DisposeRgn(clip);
    DisposeRgn(mPort.clipRgn);
    mPort.clipRgn = nullptr;
}

// Widths and metrics are remembered by font and text: going back to a font gives its own
// measures again, never those of the font measured last, also after the theme or the font cache
// let them go.
TEST_F(TextTest, RememberedMeasuresBelongToTheirFont)
{
    const LStr255 text("Andromeda Galaxy");
    const auto measure = [&](int16_t size, uint8_t style) {
        port().SetTextSize(size);
        port().SetTextStyle(style);
        FontMetrics metrics;
        port().GetFontMetrics(metrics);
        return std::pair<int32_t, int16_t>(port().TextWidth(text), metrics.ascent);
    };
    const auto small = measure(12, 0);
    const auto large = measure(24, 0);
    const auto bold = measure(12, 1);
    EXPECT_GT(large.first, small.first);
    EXPECT_GT(large.second, small.second);
    EXPECT_GT(bold.first, small.first);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(measure(12, 0), small);
        EXPECT_EQ(measure(24, 0), large);
        EXPECT_EQ(measure(12, 1), bold);
        if (round == 0)
            TCorvaneGDI::ForgetTextMeasures();
        else
            DisposeFontCache();
    }
    // Another text of the same font is measured for itself.
    port().SetTextSize(12);
    port().SetTextStyle(0);
    EXPECT_LT(port().TextWidth(LStr255("Andromeda")), small.first);
}
