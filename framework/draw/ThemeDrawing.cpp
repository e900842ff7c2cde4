// The theme tables and the operations that answer from them.
#include "framework/draw/ThemeDrawing.h"
#include "framework/FilledSlots.h"

#include "foundation/strings/LString.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TextLayout.h"
#include "framework/resources/TextTraits.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

namespace {

ThemeAlternateQuery sUsesAlternate = nullptr;
ThemeBackgroundQuery sBackground = nullptr;
ThemeTextColourSetter sTextColour = nullptr;
DarkPanelQuery sDarkPanels = nullptr;

// The four panel colours of list views.
constexpr RGBColor kPanelLight{62965, 62965, 62965};
constexpr RGBColor kPanelDark{4096, 4096, 4096};
constexpr RGBColor kPanelWhite{65535, 65535, 65535};
constexpr RGBColor kPanelBlack{0, 0, 0};

bool DarkPanels() { return sDarkPanels != nullptr && sDarkPanels(); }

RGBColor SystemColour(int index)
{
    const DWORD c = GetSysColor(index);
    return RGBColor{uint16_t(GetRValue(c) << 8), uint16_t(GetGValue(c) << 8),
                    uint16_t(GetBValue(c) << 8)};
}

TCorvaneGDI& Port() { return TCorvaneGDI::Instance(); }

} // namespace

void SetThemeHooks(ThemeAlternateQuery usesAlternate, ThemeBackgroundQuery background,
                   ThemeTextColourSetter textColour)
{
    sUsesAlternate = usesAlternate;
    sBackground = background;
    sTextColour = textColour;
}

bool ThemeUsesAlternateColours() { return sUsesAlternate != nullptr && sUsesAlternate(); }

bool GetThemeBackgroundColour(RGBColor& outColour)
{
    outColour = RGBColor{65535, 65535, 65535};
    return sBackground != nullptr && sBackground(outColour);
}

void SetAlternateThemeTextColour(int16_t which)
{
    if (ThemeUsesAlternateColours() && sTextColour != nullptr)
        sTextColour(which);
}

void SetDarkPanelQuery(DarkPanelQuery query) { sDarkPanels = query; }
bool IsDarkPanelQueryFilled() { return sDarkPanels != nullptr; }
bool IsThemeHooksFilled() { return sUsesAlternate != nullptr || sBackground != nullptr || sTextColour != nullptr; }


int32_t ApplyThemeFont(int16_t themeFont, int16_t)
{
    int16_t traits = -1;
    switch (themeFont) {
    case 0: traits = 0; break;
    case 1: traits = 144; break;
    case 2: traits = 145; break;
    case 3: traits = 250; break;
    case 999: traits = 599; break;
    default: return 0;
    }
    StColourSaver colours;
    SetPortTextTraits(traits);
    return 0;
}

int32_t DrawThemeText(const LString& text, const TRect16& bounds, int16_t themeFont, int32_t,
                      int16_t justification, bool singleLine, int16_t)
{
    if (bounds.right <= bounds.left)
        return 0;
    ApplyThemeFont(themeFont, -1);
    if (singleLine) {
        const int16_t shown = (justification == 1 || justification == -1) ? justification : 0;
        DrawStringInBox(text, bounds, shown, true);
    } else {
        DrawTextBox(text.Chars(), text.Length(), bounds, justification, true);
    }
    return 0;
}

TPoint16 GetThemeTextSize(const LString& text, int16_t* outDescent, int16_t themeFont, int32_t)
{
    ApplyThemeFont(themeFont, -1);
    FontMetrics metrics;
    Port().GetFontMetrics(metrics);
    if (outDescent != nullptr)
        *outDescent = metrics.descent;
    const int32_t width = Port().TextWidth(text);
    return TPoint16{ClampToInt16(double(metrics.ascent) + metrics.descent + metrics.leading),
                    ClampToInt16(width)};
}

void MeasureThemeText(const LString& text, int16_t themeFont, int32_t, bool wrap,
                      TPoint16& ioSize, int16_t* outDescent)
{
    ApplyThemeFont(themeFont, -1);
    FontMetrics metrics;
    Port().GetFontMetrics(metrics);
    if (outDescent != nullptr)
        *outDescent = metrics.descent;
    if (wrap) {
        ioSize.v = MeasureTextBoxHeight(text.Chars(), text.Length(), ioSize.h);
    } else {
        ioSize.h = ClampToInt16(Port().TextWidth(text));
        ioSize.v = ClampToInt16(double(metrics.ascent) + metrics.descent + metrics.leading);
    }
}

void GetThemeMetric(int32_t metric, int32_t* outValue)
{
    if (outValue == nullptr)
        return;
    switch (metric) {
    case 6: *outValue = 1; break;
    case 17: *outValue = 9; break;
    case 20: *outValue = 21; break;
    case 22: *outValue = 9; break;
    case 50: case 51: *outValue = 17; break;
    default: break;
    }
}

int32_t SetThemeBackground(int16_t brush, int16_t, bool)
{
    RGBColor colour = SystemColour(COLOR_BTNFACE);
    int32_t result = 0;
    switch (brush) {
    case -2: colour = kPanelWhite; break;
    case 1: case 2: case 5: case 6: case 15: case 28: case 51: case 52: break;
    case 7: case 8: colour = SystemColour(COLOR_WINDOW); break;
    case 9: colour = DarkPanels() ? kPanelDark : kPanelLight; break;
    case 10: colour = DarkPanels() ? kPanelBlack : kPanelWhite; break;
    default: result = kThemeUnsupported; break;
    }
    Port().SetBackColour(colour);
    return result;
}

void SetThemePenColour(int16_t brush)
{
    Port().SetForeColour(SystemColour(brush == -3 || brush == -4 ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
}

int32_t SetThemeTextColour(int16_t textColour, int16_t, bool)
{
    RGBColor colour{0, 0, 0};
    if (textColour == 2)
        colour = RGBColor{39321, 39321, 39321};
    else if (textColour == -2)
        colour = RGBColor{65535, 65535, 65535};
    Port().SetForeColour(colour);
    return 0;
}

int32_t SetThemeCursor(uint32_t cursor)
{
    LPCSTR system = nullptr;
    int16_t resource = 0;
    switch (cursor) {
    case 0: case 10: system = IDC_ARROW; break;
    case 3: resource = 312; break;
    case 8: resource = 308; break;
    case 9: resource = 303; break;
    case 15: case 16: case 17: system = IDC_SIZEWE; break;
    case 299: system = IDC_SIZENS; break;
    default: return 0;
    }
    if (system != nullptr) {
        SetCursor(LoadCursorA(nullptr, system));
    } else if (CursHandle handle = GetCursor(resource); handle != nullptr && *handle != nullptr) {
        MacSetCursor(*handle);
    }
    return 0;
}

int32_t DrawThemeOutline(const TRect16& bounds, int32_t state)
{
    StColourSaver colours;
    Port().ResetPen();
    Port().SetForeColour(state == 1 ? RGBColor{29041, 35209, 43947} : RGBColor{48316, 48316, 43947});
    Port().FrameRect(FRect(bounds));
    return 0;
}

int32_t DrawThemeFocusFrame(const TRect16&, bool) { return kThemeUnsupported; }
int32_t DrawThemeListFrame(const TRect16&, bool) { return kThemeUnsupported; }
int32_t SaveThemeDrawingState(void**) { return kThemeUnsupported; }
int32_t RestoreThemeDrawingState(void*, bool) { return kThemeUnsupported; }
