// The drawing port's text: the font and text colour brought up to date lazily, measuring,
// single-line drawing at the pen, aligned and turned text, and the font metrics.
#include "framework/draw/TCorvaneGDI.h"

#include "framework/draw/FontFaces.h"
#include "framework/draw/TPortRenderer.h"
#include "framework/resources/FontCache.h"
#include "math/WholeNumbers.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// What the port measured, by font (face name, size and style) and text: a measure depends on the
// font alone, never on the context it was taken in. The measures are forgotten when the font
// cache lets its fonts go (its generation moves on), when the theme changes
// (TCorvaneGDI::ForgetTextMeasures), and when too many have gathered.
struct STextMeasures {
    std::mutex lock;
    uint32_t fontGeneration = 0;
    std::unordered_map<std::string, int32_t> widths;
    std::unordered_map<std::string, FontMetrics> metrics;
};
constexpr size_t kMostMeasures = 4096;

STextMeasures& Measures()
{
    static STextMeasures measures;
    return measures;
}

// The font part of a key: face name, size and style.
void AppendFontKey(std::string& key, const LString& face, int32_t size, uint8_t style)
{
    key.assign(reinterpret_cast<const char*>(face.Chars()), face.Length());
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&size), sizeof size);
    key.push_back(char(style));
}

// Called with the lock held: a new font generation starts with nothing remembered.
void CheckGeneration(STextMeasures& measures)
{
    const uint32_t generation = GetFontCacheGeneration();
    if (generation != measures.fontGeneration) {
        measures.fontGeneration = generation;
        measures.widths.clear();
        measures.metrics.clear();
    }
}

} // namespace

void TCorvaneGDI::ForgetTextMeasures()
{
    STextMeasures& measures = Measures();
    const std::lock_guard<std::mutex> guard(measures.lock);
    measures.widths.clear();
    measures.metrics.clear();
}

bool TCorvaneGDI::BorrowDC()
{
    if (mDC != nullptr)
        return false;
    HDC dc = ::GetDC(mWindow);
    if (dc == nullptr)
        return false;
    const HWND window = mWindow;
    SetPort(window, dc);
    return true;
}

void TCorvaneGDI::ReturnBorrowedDC()
{
    // The font selected in the context stays; it belongs to the font cache.
    ReleaseDC(mWindow, mDC);
    mDC = nullptr;
}

void TCorvaneGDI::SetTextSize(int16_t size)
{
    GrafPtr port = QTPort();
    if (port->txSize != size) {
        TextSize(size);
        mFontStale = true;
    }
}

void TCorvaneGDI::SetTextFontID(int16_t font)
{
    GrafPtr port = QTPort();
    if (port->txFont != font) {
        TextFont(font);
        mFontStale = true;
    }
}

void TCorvaneGDI::SetTextStyle(uint8_t style)
{
    // The style enters the GDI font (bold, italic, underline), so a new style marks it stale.
    GrafPtr port = QTPort();
    if (port->txFace != style) {
        TextFace(style);
        mFontStale = true;
    }
}

void TCorvaneGDI::SetTextMode(int16_t mode) { TextMode(mode); }

void TCorvaneGDI::SetTextFaceName(const LString& name)
{
    if (name.Length() == mFaceName.Length() &&
        std::equal(name.Chars(), name.Chars() + name.Length(), mFaceName.Chars()))
        return;
    mFaceName = name;
    mFontStale = true;
}

void TCorvaneGDI::SelectCurrentFont()
{
    if (mDC == nullptr)
        return;
    const GrafPtr port = QTPort();
    const int32_t size = port->txSize != 0 ? port->txSize : 12;
    LOGFONTA logFont;
    MakeLogFont(mFaceName, size, port->txFace, logFont);
    if (HFONT font = GetFontForLogFont(logFont))
        SelectObject(mDC, font);
    mFontStale = false;
}

void TCorvaneGDI::SelectTextColour()
{
    if (mDC == nullptr)
        return;
    SetTextColor(mDC, PackPortColour(QTPort()->rgbFgColor));
    mTextColourStale = false;
}

void TCorvaneGDI::GetFontMetrics(FontMetrics& outMetrics)
{
    const GrafPtr port = QTPort();
    std::string key;
    AppendFontKey(key, mFaceName, port->txSize != 0 ? port->txSize : 12, port->txFace);
    STextMeasures& measures = Measures();
    {
        const std::lock_guard<std::mutex> guard(measures.lock);
        CheckGeneration(measures);
        if (auto known = measures.metrics.find(key); known != measures.metrics.end()) {
            outMetrics = known->second;
            return;
        }
    }
    const bool borrowed = BorrowDC();
    if (mDC == nullptr) {
        outMetrics = FontMetrics{};
        return;
    }
    if (mFontStale)
        SelectCurrentFont();
    TEXTMETRICA metrics{};
    GetTextMetricsA(mDC, &metrics);
    outMetrics.ascent = TruncateToWhole<int16_t>(metrics.tmAscent);
    outMetrics.descent = TruncateToWhole<int16_t>(metrics.tmDescent);
    outMetrics.widMax = TruncateToWhole<int16_t>(metrics.tmMaxCharWidth);
    outMetrics.leading = TruncateToWhole<int16_t>(metrics.tmExternalLeading);
    if (borrowed)
        ReturnBorrowedDC();
    const std::lock_guard<std::mutex> guard(measures.lock);
    if (measures.metrics.size() >= kMostMeasures)
        measures.metrics.clear();
    measures.metrics.emplace(std::move(key), outMetrics);
}

int32_t TCorvaneGDI::TextWidth(const LString& text) { return TextWidth(text.ConstTextPtr()); }

int32_t TCorvaneGDI::TextWidth(const unsigned char* text)
{
    if (text == nullptr || text[0] == 0)
        return 0;
    const GrafPtr port = QTPort();
    std::string key;
    AppendFontKey(key, mFaceName, port->txSize != 0 ? port->txSize : 12, port->txFace);
    key.append(reinterpret_cast<const char*>(text + 1), text[0]);
    STextMeasures& measures = Measures();
    {
        const std::lock_guard<std::mutex> guard(measures.lock);
        CheckGeneration(measures);
        if (auto known = measures.widths.find(key); known != measures.widths.end())
            return known->second;
    }
    const bool borrowed = BorrowDC();
    if (mDC == nullptr)
        return 0;
    if (mFontStale)
        SelectCurrentFont();
    SIZE extent{};
    GetTextExtentPoint32A(mDC, reinterpret_cast<const char*>(text + 1), text[0], &extent);
    if (borrowed)
        ReturnBorrowedDC();
    const std::lock_guard<std::mutex> guard(measures.lock);
    if (measures.widths.size() >= kMostMeasures)
        measures.widths.clear();
    measures.widths.emplace(std::move(key), extent.cx);
    return extent.cx;
}

void TCorvaneGDI::DrawString(const unsigned char* text)
{
    if (text == nullptr)
        return;
    GrafPtr port = QTPort();
    if (mRenderer != nullptr) {
        mRenderer->SetDrawMode(4);
        mRenderer->DisableTexturing();
        FColour colour = RGBColorToFColour(port->rgbFgColor);
        colour.alpha = float(mOpacity);
        mRenderer->DrawBitmapFontString(FPoint{float(port->pnLoc.v), float(port->pnLoc.h)},
                                        mFaceName.ConstTextPtr(), port->txSize, port->txFace, text,
                                        colour);
        return;
    }
    if (mDC == nullptr || text[0] == 0)
        return;
    if (mFontStale)
        SelectCurrentFont();
    if (mTextColourStale)
        SelectTextColour();
    SetBkMode(mDC, TRANSPARENT);
    const char* bytes = reinterpret_cast<const char*>(text + 1);
    SIZE extent{};
    GetTextExtentPoint32A(mDC, bytes, text[0], &extent);
    TEXTMETRICA metrics{};
    GetTextMetricsA(mDC, &metrics);
    const Point pen = port->pnLoc;
    const POINT device = ToDevicePoint(TPoint16{pen.v, pen.h});
    TextOutA(mDC, device.x, device.y - metrics.tmAscent, bytes, text[0]);
    // The advance saturates at the 16-bit edge instead of wrapping.
    MoveTo(std::clamp<int32_t>(int32_t(pen.h) + extent.cx, -32768, 32767), pen.v);
}

void TCorvaneGDI::DrawStringAligned(const FPoint& position, const LString& text, uint8_t alignment)
{
    float h = position.h;
    if (alignment == 1)
        h = position.h - float(TextWidth(text));
    else if (alignment == 2)
        h = float(position.h - TextWidth(text) / 2.0);
    MoveToF(FPoint{position.v, h});
    DrawString(text);
}

void TCorvaneGDI::DrawChar(char c)
{
    const unsigned char text[2] = {1, static_cast<unsigned char>(c)};
    DrawString(text);
}

void TCorvaneGDI::DrawStringAngled(const FPoint& position, const LString& text, double angleDegrees)
{
    if (mDC == nullptr)
        return;
    if (mFontStale)
        SelectCurrentFont();
    if (mTextColourStale)
        SelectTextColour();
    SetBkMode(mDC, TRANSPARENT);
    HGDIOBJ current = SelectObject(mDC, GetStockObject(SYSTEM_FONT));
    LOGFONTA logFont{};
    GetObjectA(current, sizeof logFont, &logFont);
    logFont.lfEscapement = TruncateToWhole<LONG>(angleDegrees * -10.0);
    logFont.lfOrientation = logFont.lfEscapement;
    logFont.lfOutPrecision = OUT_TT_PRECIS;
    HFONT turned = CreateFontIndirectA(&logFont);
    SelectObject(mDC, turned);
    TPoint16 origin;
    GetPortOrigin(origin);
    const int x = TruncateToWhole<int>(double(position.h) - origin.h - mChildOffset.x + 12.0);
    const int y = TruncateToWhole<int>(double(position.v) - origin.v - mChildOffset.y);
    TextOutA(mDC, std::clamp(x, kDeviceCoordinateMin, kDeviceCoordinateMax),
             std::clamp(y, kDeviceCoordinateMin, kDeviceCoordinateMax), text.Chars(), text.Length());
    SelectObject(mDC, current);
    DeleteObject(turned);
}
