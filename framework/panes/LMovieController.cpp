// The movie pane: the picture, the controller's bar, and the line for a missing movie.
#include "framework/panes/LMovieController.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kMovieTextList = 10150;
constexpr int16_t kMoviesUnavailable = 42;
constexpr int16_t kButtonWidth = 20;

RGBColor ColourOf(COLORREF c)
{
    return RGBColor{uint16_t(GetRValue(c) * 257), uint16_t(GetGValue(c) * 257),
                    uint16_t(GetBValue(c) * 257)};
}

FRect RectOf(int top, int left, int bottom, int right)
{
    return FRect{float(top), float(left), float(bottom), float(right)};
}

// The movie's picture as a picture of raw rows (B, G, R, X), for the port to draw.
Handle PictureOf(const uint8_t* pixels, int32_t width, int32_t height)
{
    const Size bytes = Size(kPictureHeaderBytes) + Size(width) * Size(height) * 4;
    Handle picture = NewHandle(bytes);
    if (picture == nullptr)
        return nullptr;
    auto* out = reinterpret_cast<uint8_t*>(*picture);
    std::memset(out, 0, kPictureHeaderBytes);
    out[6] = uint8_t(height >> 8); // frame: top 0, left 0, bottom, right (big-endian)
    out[7] = uint8_t(height);
    out[8] = uint8_t(width >> 8);
    out[9] = uint8_t(width);
    const uint32_t kind = kPictureKindRaw;
    out[10] = uint8_t(kind >> 24);
    out[11] = uint8_t(kind >> 16);
    out[12] = uint8_t(kind >> 8);
    out[13] = uint8_t(kind);
    std::memcpy(out + kPictureHeaderBytes, pixels, size_t(width) * size_t(height) * 4);
    return picture;
}

} // namespace

LMovieController::LMovieController(const PaneSettings& settings, Movie movie)
    : LPane(settings), mMovie(movie)
{
    const Rect at{0, 0, 0, 0};
    mController = NewMovieController(movie, &at, 0);
}

LMovieController::~LMovieController()
{
    DisposeMovieController(mController);
}

void LMovieController::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(ColourOf(GetSysColor(COLOR_WINDOW)));
    port.PaintRect(FRect(frame));
    if (mController == nullptr) {
        const LStr255 text(kMovieTextList, kMoviesUnavailable);
        port.SetForeColour(ColourOf(GetSysColor(COLOR_WINDOWTEXT)));
        const int32_t width = port.TextWidth(text);
        const int32_t h = frame.left + ((frame.right - frame.left) - width) / 2;
        const int32_t v = frame.top + (frame.bottom - frame.top) / 2 + 4;
        port.MoveTo(int16_t(h > frame.left ? h : frame.left + 2), int16_t(v));
        port.DrawString(text);
        return;
    }
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t serial = 0;
    if (GetMoviePicture(mMovie, pixels, width, height, serial)) {
        if (Handle picture = PictureOf(pixels, width, height)) {
            port.DrawPicture(picture, RectOf(frame.top, frame.left, frame.top + height, frame.left + width));
            DisposeHandle(picture);
        }
        mShownSerial = serial;
    }
    TRect16 bar = frame;
    bar.top = int16_t(std::max<int>(frame.top, frame.bottom - kMovieControllerBarHeight));
    DrawBar(bar);
}

void LMovieController::DrawBar(const TRect16& bar)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(ColourOf(GetSysColor(COLOR_BTNFACE)));
    port.PaintRect(FRect(bar));
    port.SetForeColour(ColourOf(GetSysColor(COLOR_BTNTEXT)));
    port.FrameRect(FRect(bar));
    const bool playing = GetMovieRate(mMovie) != 0;
    const int top = bar.top + 4;
    const int left = bar.left + 7;
    if (playing) { // pause: two bars
        port.PaintRect(RectOf(top, left, top + 8, left + 3));
        port.PaintRect(RectOf(top, left + 5, top + 8, left + 8));
    } else { // play: a triangle pointing right, one column at a time
        for (int column = 0; column < 7; ++column)
            port.PaintRect(RectOf(top + column / 2, left + column, top + 9 - column / 2 - (column % 2), left + column + 1));
    }
    mShownPlaying = playing;
    // How far the movie has played.
    const int trackLeft = bar.left + kButtonWidth + 4;
    const int trackRight = bar.right - 6;
    const int middle = bar.top + kMovieControllerBarHeight / 2;
    mShownProgress = Progress(trackRight - trackLeft);
    if (trackRight - trackLeft < 4)
        return;
    port.PaintRect(RectOf(middle - 1, trackLeft, middle + 1, trackRight));
    const int knob = trackLeft + mShownProgress;
    port.PaintRect(RectOf(middle - 4, knob - 2, middle + 4, knob + 2));
}

int32_t LMovieController::Progress(int32_t trackWidth) const
{
    const int64_t length = GetMoviePlayDuration(mMovie);
    if (length <= 0 || trackWidth <= 0)
        return 0;
    const int64_t time = std::clamp<int64_t>(GetMoviePlayTime(mMovie), 0, length);
    return int32_t(time * trackWidth / length);
}

void LMovieController::ClickSelf(MouseDownRecord& record)
{
    if (mController == nullptr)
        return;
    TRect16 frame;
    GetFrameInLocal(frame);
    if (record.localPoint.v < frame.bottom - kMovieControllerBarHeight)
        return;
    const bool playing = GetMovieRate(mMovie) != 0;
    MCDoAction(mController, mcActionPlay, reinterpret_cast<void*>(intptr_t(playing ? 0 : fixed1)));
    Refresh();
}

void LMovieController::Task()
{
    if (mController == nullptr)
        return;
    MoviesTask(mMovie, 0);
    const uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t serial = mShownSerial;
    GetMoviePicture(mMovie, pixels, width, height, serial);
    const bool playing = GetMovieRate(mMovie) != 0;
    TRect16 frame;
    GetFrameInLocal(frame);
    const int32_t progress = Progress(frame.right - frame.left - kButtonWidth - 10);
    if (serial != mShownSerial || playing != mShownPlaying || progress != mShownProgress)
        Refresh();
}
