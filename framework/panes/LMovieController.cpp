// The movie pane without a movie layer: it says so.
#include "framework/panes/LMovieController.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr int16_t kMovieTextList = 10150;
constexpr int16_t kMoviesUnavailable = 42;

RGBColor ColourOf(COLORREF c)
{
    return RGBColor{uint16_t(GetRValue(c) * 257), uint16_t(GetGValue(c) * 257),
                    uint16_t(GetBValue(c) * 257)};
}

} // namespace

LMovieController::LMovieController(const PaneSettings& settings, Movie movie)
    : LPane(settings), mMovie(movie)
{
}

LMovieController::~LMovieController() = default;

void LMovieController::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(ColourOf(GetSysColor(COLOR_WINDOW)));
    port.PaintRect(FRect(frame));
    const LStr255 text(kMovieTextList, kMoviesUnavailable);
    port.SetForeColour(ColourOf(GetSysColor(COLOR_WINDOWTEXT)));
    const int32_t width = port.TextWidth(text);
    const int32_t h = frame.left + ((frame.right - frame.left) - width) / 2;
    const int32_t v = frame.top + (frame.bottom - frame.top) / 2 + 4;
    port.MoveTo(int16_t(h > frame.left ? h : frame.left + 2), int16_t(v));
    port.DrawString(text);
}
