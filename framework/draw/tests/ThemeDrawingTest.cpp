// The theme tables and operations.
#include "framework/draw/tests/DrawTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/ThemeDrawing.h"
#include "platform/win32/WinUser.h"

using namespace drawtest;

namespace {
bool sDark = false;
bool Dark() { return sDark; }

RGBColor System(int index)
{
    const DWORD c = GetSysColor(index);
    return RGBColor{uint16_t(GetRValue(c) << 8), uint16_t(GetGValue(c) << 8),
                    uint16_t(GetBValue(c) << 8)};
}
} // namespace

TEST_F(PortTest, ThemeBackgroundBrushes)
{
    SetDarkPanelQuery(Dark);
    const RGBColor face = System(COLOR_BTNFACE);
    const struct {
        int16_t brush;
        bool dark;
        RGBColor colour;
        int32_t result;
    } cases[] = {{-2, false, {65535, 65535, 65535}, 0}, {1, false, face, 0},
                 {52, false, face, 0},                  {7, false, System(COLOR_WINDOW), 0},
                 {9, false, {62965, 62965, 62965}, 0},  {9, true, {4096, 4096, 4096}, 0},
                 {10, false, {65535, 65535, 65535}, 0}, {10, true, {0, 0, 0}, 0},
                 {-1, false, face, kThemeUnsupported},  {0, false, face, kThemeUnsupported},
                 {53, false, face, kThemeUnsupported},  {-3, false, face, kThemeUnsupported}};
    for (const auto& c : cases) {
        sDark = c.dark;
        EXPECT_EQ(SetThemeBackground(c.brush, 32, true), c.result) << c.brush;
        RGBColor back;
        GetBackColor(&back);
        EXPECT_EQ(back, c.colour) << c.brush << (c.dark ? " dark" : "");
    }
    SetDarkPanelQuery(nullptr);
}

TEST_F(PortTest, ThemeColoursMetricsAndUnsupportedOperations)
{
    const struct {
        int16_t id;
        RGBColor colour;
    } texts[] = {{2, {39321, 39321, 39321}}, {-2, {65535, 65535, 65535}}, {3, {0, 0, 0}}};
    for (const auto& t : texts) {
        EXPECT_EQ(SetThemeTextColour(t.id, 32, true), 0);
        RGBColor fore;
        port().GetForeColour(fore);
        EXPECT_EQ(fore, t.colour) << t.id;
    }
    SetThemePenColour(-3);
    RGBColor fore;
    port().GetForeColour(fore);
    EXPECT_EQ(fore, System(COLOR_HIGHLIGHT));
    SetThemePenColour(5);
    port().GetForeColour(fore);
    EXPECT_EQ(fore, System(COLOR_BTNFACE));

    const struct {
        int32_t metric;
        int32_t value;
    } metrics[] = {{6, 1}, {17, 9}, {20, 21}, {22, 9}, {50, 17}, {51, 17}, {5, -7}, {0, -7}};
    for (const auto& m : metrics) {
        int32_t value = -7;
        GetThemeMetric(m.metric, &value);
        EXPECT_EQ(value, m.value) << m.metric;
    }

    void* state = reinterpret_cast<void*>(uintptr_t(1));
    EXPECT_EQ(SaveThemeDrawingState(&state), kThemeUnsupported);
    EXPECT_EQ(state, reinterpret_cast<void*>(uintptr_t(1)));
    EXPECT_EQ(RestoreThemeDrawingState(state, true), kThemeUnsupported);
    EXPECT_EQ(DrawThemeFocusFrame(TRect16{0, 0, 10, 10}, true), kThemeUnsupported);
    EXPECT_EQ(DrawThemeListFrame(TRect16{0, 0, 10, 10}, true), kThemeUnsupported);
}

TEST_F(PortTest, ThemeCursors)
{
    SetCursor(nullptr);
    EXPECT_EQ(SetThemeCursor(16), 0);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    SetThemeCursor(4);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZEWE));
    SetThemeCursor(299);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENS));
    SetThemeCursor(0);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
    SetThemeCursor(3); // without a resource file nothing changes
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

TEST_F(PortTest, ThemeOutlineKeepsTheColoursAndFramesInTheStateColour)
{
    port().SetForeColour(RGBColor{1, 2, 3});
    port().SetBackColour(RGBColor{0x4400, 0x4400, 0x4400});
    EXPECT_EQ(DrawThemeOutline(TRect16{10, 10, 20, 20}, 1), 0);
    EXPECT_EQ(mCanvas.At(10, 15), PackPortColour(RGBColor{29041, 35209, 43947}) & 0xFFFFFF);
    EXPECT_EQ(mCanvas.At(15, 15), RGB(255, 255, 255));
    DrawThemeOutline(TRect16{30, 30, 40, 40}, 0);
    EXPECT_EQ(mCanvas.At(30, 35), PackPortColour(RGBColor{48316, 48316, 43947}) & 0xFFFFFF);
    RGBColor fore, back;
    port().GetForeColour(fore);
    port().GetBackColour(back);
    EXPECT_EQ(fore, (RGBColor{1, 2, 3}));
    EXPECT_EQ(back, (RGBColor{0x4400, 0x4400, 0x4400}));
}

TEST_F(PortTest, ThemeTextIsJustifiedAndMeasured)
{
    InitDefaultFontFaces();
    RecordingRenderer renderer;
    Attach(renderer);
    const LStr255 text("Polaris");
    ApplyThemeFont(0, 0);
    const int16_t width = int16_t(port().TextWidth(text));
    const struct {
        int16_t justification;
        float start;
    } cases[] = {{1, 15.0f}, {-1, 21.0f}, {0, 10.0f}, {2, 10.0f}};
    for (const auto& c : cases) {
        renderer.stringPositions.clear();
        DrawThemeText(text, TRect16{0, 10, 30, int16_t(10 + width + 11)}, 0, 0, c.justification,
                      true, 0);
        ASSERT_EQ(renderer.stringPositions.size(), 1u);
        EXPECT_EQ(renderer.stringPositions[0].h, c.start) << c.justification;
    }
    renderer.strings.clear();
    port().SetTextSize(31);
    EXPECT_EQ(DrawThemeText(text, TRect16{0, 10, 30, 10}, 0, 0, 0, true, 0), 0);
    EXPECT_TRUE(renderer.strings.empty());
    EXPECT_EQ(mPort.txSize, 31); // nothing applied for an empty rectangle
    EXPECT_EQ(ApplyThemeFont(200, 0), 0);
    EXPECT_EQ(mPort.txSize, 31);

    int16_t descent = 0;
    const TPoint16 size = GetThemeTextSize(text, &descent, 0, 0);
    FontMetrics m;
    port().GetFontMetrics(m);
    EXPECT_EQ(size.v, m.ascent + m.descent + m.leading);
    EXPECT_EQ(size.h, port().TextWidth(text));
    EXPECT_EQ(descent, m.descent);
    TPoint16 wrapped{0, 1000};
    MeasureThemeText(text, 0, 0, true, wrapped, &descent);
    EXPECT_EQ(wrapped.v, m.ascent + m.leading + m.ascent + m.descent + m.leading);
    EXPECT_EQ(wrapped.h, 1000);
}
