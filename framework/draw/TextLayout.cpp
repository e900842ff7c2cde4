// Line breaking, text boxes and truncation through the drawing port's measuring.
#include "framework/draw/TextLayout.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "platform/win32/WinText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The width of the first count bytes (at most 255 are measured at a time, longer runs add up).
int32_t Width(const char* text, int32_t count)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    int64_t total = 0;
    while (count > 0) {
        const int32_t chunk = std::min<int32_t>(count, 255);
        LStr255 piece(text, uint8_t(chunk));
        total += port.TextWidth(piece);
        text += chunk;
        count -= chunk;
    }
    return int32_t(std::min<int64_t>(total, INT32_MAX));
}

int16_t LineHeight(const FontMetrics& metrics)
{
    return int16_t(std::min(32767, metrics.ascent + metrics.descent + metrics.leading));
}

} // namespace

int16_t BreakTextLine(const char* text, int32_t length, int32_t limitFixed, int32_t& outLength)
{
    outLength = 0;
    if (text == nullptr || length <= 0)
        return 2;
    const int32_t w = limitFixed >> 16;
    const int32_t n = std::min<int32_t>(length, 255);
    // 1. A newline whose line fits.
    if (const void* newline = std::memchr(text, 10, size_t(n))) {
        const int32_t p = int32_t(static_cast<const char*>(newline) - text) + 1;
        if (Width(text, p - 1) < w) {
            outLength = p;
            return 0;
        }
    }
    // 2. The whole rest.
    if (Width(text, length) < w) {
        outLength = length;
        return 2;
    }
    // 3. The last space whose line fits.
    int32_t remembered = 0;
    for (int32_t p = 1; p <= n; ++p) {
        if (text[p - 1] != ' ')
            continue;
        if (Width(text, p - 1) < w)
            remembered = p;
        else
            break;
    }
    if (remembered > 0) {
        outLength = remembered;
        return 0;
    }
    // 4. The longest prefix narrower than the limit, at least one byte.
    int32_t k = 1;
    while (k < n && Width(text, k + 1) < w)
        ++k;
    outLength = k;
    return 1;
}

namespace {

// Breaks the text as DrawTextBox does; calls line(start, length, y) for each line that starts
// at or above the bottom. Answers the number of lines.
template <class Line>
int32_t LayOut(const char* text, int32_t length, int32_t width, int32_t top, int32_t bottom,
               const FontMetrics& metrics, Line line)
{
    const int32_t height = LineHeight(metrics);
    int32_t y = top + metrics.ascent + metrics.leading;
    int32_t lines = 0;
    while (length > 0 && y <= bottom) {
        int32_t count = 0;
        BreakTextLine(text, std::min<int32_t>(length, 32767), width << 16, count);
        count = std::clamp<int32_t>(count, 1, length);
        line(text, count, y);
        ++lines;
        y += std::max<int32_t>(height, 1);
        text += count;
        length -= count;
    }
    return lines;
}

} // namespace

void DrawTextBox(const char* text, int32_t length, const TRect16& box, int16_t justification,
                 bool keepColour)
{
    if (text == nullptr || length <= 0)
        return;
    if (!keepColour)
        SetAlternateThemeTextColour(0);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    const int32_t width = int32_t(box.right) - box.left;
    LayOut(text, length, width, box.top, box.bottom, metrics,
           [&](const char* line, int32_t count, int32_t y) {
               int32_t visible = count;
               while (visible > 0 && (line[visible - 1] == ' ' || line[visible - 1] == 10 ||
                                      line[visible - 1] == 13))
                   --visible;
               const int32_t lineWidth = Width(line, visible);
               if (justification == -2 || justification == 0)
                   port.MoveTo(box.left, y);
               else if (justification == -1)
                   port.MoveTo(box.right - lineWidth, y);
               else if (justification == 1)
                   port.MoveTo(box.left + (width - lineWidth) / 2, y);
               int32_t drawn = count;
               if (drawn > 0 && line[drawn - 1] == 10)
                   --drawn;
               else if (drawn > 0 && line[drawn - 1] == 13)
                   --drawn;
               if (count < 256 && drawn > 0)
                   port.DrawString(LStr255(line, uint8_t(drawn)));
           });
}

int16_t MeasureTextBoxHeight(const char* text, int32_t length, int16_t width)
{
    FontMetrics metrics;
    TCorvaneGDI::Instance().GetFontMetrics(metrics);
    int32_t lines = 0;
    if (text != nullptr && length > 0)
        lines = LayOut(text, length, width, 0, INT32_MAX / 2, metrics,
                       [](const char*, int32_t, int32_t) {});
    const int64_t height =
        int64_t(metrics.ascent) + metrics.leading + int64_t(lines) * LineHeight(metrics);
    return int16_t(std::min<int64_t>(height, 32767));
}

void DrawStringInBox(const LString& text, const TRect16& box, int16_t justification, bool truncate)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    LStr255 copy(text);
    const int32_t width = int32_t(box.right) - box.left;
    int32_t w = port.TextWidth(copy);
    if (truncate && w > width) {
        TruncateStringToWidth(int16_t(std::clamp<int32_t>(width, -32768, 32767)), copy);
        w = port.TextWidth(copy);
    }
    int32_t start = box.left;
    if (w < width) {
        if (justification == 1)
            start += (width - w) / 2;
        else if (justification == -1)
            start += width - w;
    }
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    port.MoveTo(start, box.top + metrics.ascent);
    port.DrawString(copy);
}

int16_t TruncateStringToWidth(int16_t width, LString& ioText)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const int32_t full = port.TextWidth(ioText);
    if (full < width)
        return 0;
    const int32_t avail = width - port.TextWidth(LStr255("..."));
    if (avail < 0 || full <= 0) {
        ioText.AssignCString("...");
        return -1;
    }
    const int32_t length = ioText.Length();
    int32_t len = std::min<int32_t>(length, int32_t(int64_t(length) * avail / full));
    LStr255 original(ioText);
    auto widthAt = [&](int32_t count) {
        return port.TextWidth(LStr255(original.Chars(), uint8_t(count)));
    };
    const int32_t guess = widthAt(len);
    if (guess > avail) {
        while (len > 0 && widthAt(len) > avail)
            --len;
    } else if (guess < avail) {
        while (len < length && len < 250 && widthAt(len + 1) < avail)
            ++len;
    }
    ioText.AssignBytes(original.Chars(), uint8_t(len));
    AppendEllipsis(ioText);
    return 1;
}

void AppendEllipsis(LString& ioText)
{
    if (ioText.Length() >= 250)
        return;
    ioText.AppendBytes("...", 3);
}

int32_t AnsiToWide(const char* bytes, int32_t byteCount, char16_t*& outWide, int32_t& outCount)
{
    outWide = nullptr;
    outCount = 0;
    const int needed = bytes != nullptr && byteCount > 0
                           ? MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, bytes, byteCount, nullptr, 0)
                           : 0;
    outWide = static_cast<char16_t*>(AllocBlock(uint32_t(std::max(needed, 0)) * 2));
    if (outWide == nullptr || needed <= 0)
        return 0;
    outCount = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, bytes, byteCount, outWide, needed);
    return outCount;
}

int32_t WideToAnsi(const char16_t* wide, int32_t wideCount, char*& outBytes, int32_t& outCount)
{
    outBytes = nullptr;
    outCount = 0;
    const int needed = wide != nullptr && wideCount > 0
                           ? WideCharToMultiByte(CP_ACP, 0, wide, wideCount, nullptr, 0, nullptr, nullptr)
                           : 0;
    outBytes = static_cast<char*>(AllocBlock(uint32_t(std::max(needed, 0))));
    if (outBytes == nullptr || needed <= 0)
        return 0;
    outCount = WideCharToMultiByte(CP_ACP, 0, wide, wideCount, outBytes, needed, nullptr, nullptr);
    return outCount;
}

void LightenColour(RGBColor& ioColour)
{
    ioColour.red = uint16_t((uint32_t(ioColour.red) + 65535) / 2);
    ioColour.green = uint16_t((uint32_t(ioColour.green) + 65535) / 2);
    ioColour.blue = uint16_t((uint32_t(ioColour.blue) + 65535) / 2);
}
