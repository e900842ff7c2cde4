#include "skyview/trackers/TMarqueeTracker.h"

#include "framework/draw/TCorvaneGDI.h"
#include "math/FColour.h"
#include "math/WholeNumbers.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/strings/LString.h"
#include "math/TTimer.h"
#include "skyview/scene/TScene.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

constexpr int16_t kLabelSize = 12;
constexpr float kClickSpan = 5.0f;
constexpr int16_t kStripHeight = 19;
constexpr float kSmallestMovieWidth = 100.0f;
constexpr float kSmallestMovieHeight = 80.0f;
constexpr double kAntsStepTicks = 4.0;

FRect ToFRect(const TRect16& r)
{
    return FRect{float(r.top), float(r.left), float(r.bottom), float(r.right)};
}

} // namespace

Pattern& AntsPattern()
{
    static Pattern sPattern{{0x0F, 0x87, 0xC3, 0xE1, 0xF0, 0x78, 0x3C, 0x1E}};
    return sPattern;
}

void DrawMarchingAntsFrame(const TRect16& r, const Pattern& pattern)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const Pattern& p = pattern;
    port.FillRectWithPattern(FRect{float(r.top), float(r.left), float(r.top + 1), float(r.right)}, p);
    port.FillRectWithPattern(FRect{float(r.top + 1), float(r.left), float(r.bottom - 1), float(r.left + 1)}, p);
    port.FillRectWithPattern(FRect{float(r.top + 1), float(r.right - 1), float(r.bottom - 1), float(r.right)}, p);
    port.FillRectWithPattern(FRect{float(r.bottom - 1), float(r.left), float(r.bottom), float(r.right)}, p);
}

void RotateAntsPatterns(Pattern& first, Pattern& second)
{
    for (Pattern* p : {&first, &second}) {
        const uint8_t row0 = p->pat[0];
        std::memmove(&p->pat[0], &p->pat[1], 7);
        p->pat[7] = row0;
    }
}

TMarqueeTracker::TMarqueeTracker(TScene* scene, const TPoint16& start) : TTracker(start, scene), mScene(scene) {}

TRect16 TMarqueeTracker::MakeRect(const TPoint16& a, const TPoint16& b)
{
    return TRect16{std::min(a.v, b.v), std::min(a.h, b.h), std::max(a.v, b.v), std::max(a.h, b.h)};
}

bool TMarqueeTracker::UsesOverlay() const
{
    return mScene->IsOpenGLReady();
}

bool TMarqueeTracker::HasFeedback()
{
    return !UsesOverlay();
}

void TMarqueeTracker::MeasureLabelBox()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    mLabelHeight = int16_t(metrics.ascent + metrics.descent + metrics.leading);
    mLabelWidth = int16_t(port.TextWidth(LStr255("~360WW")));
    mLabelOrigin = TPoint32{metrics.ascent, 0};
}

void TMarqueeTracker::BeginTracking()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.GetPenState(mSavedPen);
    port.ResetPen();
    SetInfoFont(kLabelSize);
    if (UsesOverlay())
        return;
    port.SetPortToPane(mScene);
    mWidthLabelStore = std::make_unique<TBlitter>();
    mHeightLabelStore = std::make_unique<TBlitter>();
    MeasureLabelBox();
    mWidthLabelStore->SetSize(port.GetDC(), mLabelWidth, mLabelHeight);
    mHeightLabelStore->SetSize(port.GetDC(), mLabelWidth, mLabelHeight);
}

void TMarqueeTracker::SnapToGrid(const TPoint16& anchorPoint, TPoint16& ioPoint) const
{
    if (IsCommandKeyDown())
        return;
    ioPoint.v = int16_t(anchorPoint.v + SnapOffset(int32_t(ioPoint.v) - anchorPoint.v));
    ioPoint.h = int16_t(anchorPoint.h + SnapOffset(int32_t(ioPoint.h) - anchorPoint.h));
}

void TMarqueeTracker::ConstrainPoint(const TPoint16& anchorPoint, TPoint16& ioPoint)
{
    TTracker::ConstrainPoint(anchorPoint, ioPoint);
    SnapToGrid(anchorPoint, ioPoint);
}

void TMarqueeTracker::ContinueTracking(const TPoint16& anchorPoint, TPoint16& ioPoint, bool moved)
{
    mMarquee = ToFRect(MakeRect(anchorPoint, ioPoint));
    if (UsesOverlay()) {
        if (moved)
            DrawWithOverlay(*mScene);
        return;
    }
    if (moved)
        return;
    // The mouse rests: the ants crawl one row, at most 15 steps a second.
    NoteWorkDone();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const TRect16 rect = MakeRect(anchorPoint, ioPoint);
    port.SetPenMode(10);
    DrawMarchingAntsFrame(rect, AntsPattern());
    Pattern spare = AntsPattern();
    RotateAntsPatterns(AntsPattern(), spare);
    DrawMarchingAntsFrame(rect, AntsPattern());
    port.SetPenMode(1);
    TTimer step;
    while (step.ElapsedTicks() < kAntsStepTicks)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

void TMarqueeTracker::DrawFeedback(const TPoint16& anchorPoint, const TPoint16& point)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPenMode(10);
    DrawMarchingAntsFrame(MakeRect(anchorPoint, point), AntsPattern());
    port.SetPenMode(2);
}

void TMarqueeTracker::DrawInfo(const TPoint16& anchorPoint, const TPoint16& point)
{
    if (mWidthLabelStore == nullptr || mHeightLabelStore == nullptr)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(mScene);
    HDC dc = port.GetDC();
    mWidthLabelStore->RestoreBackground(dc);
    mHeightLabelStore->RestoreBackground(dc);
    const TRect16 r = MakeRect(anchorPoint, point);
    const int32_t w = r.right - r.left;
    const int32_t h = r.bottom - r.top;
    const TPoint32 widthAt{r.top - 5, r.left + w / 2};
    const TPoint32 heightAt{r.top + h / 2, r.right + 5};
    TPoint16 widthCorner{int16_t(std::clamp<int32_t>(widthAt.v - mLabelOrigin.v, -32768, 32767)),
                         int16_t(std::clamp<int32_t>(widthAt.h - mLabelOrigin.h, -32768, 32767))};
    TPoint16 heightCorner{int16_t(std::clamp<int32_t>(heightAt.v - mLabelOrigin.v, -32768, 32767)),
                          int16_t(std::clamp<int32_t>(heightAt.h - mLabelOrigin.h, -32768, 32767))};
    mScene->LocalToPortPoint(widthCorner);
    mScene->LocalToPortPoint(heightCorner);
    mWidthLabelStore->SaveBackground(dc, widthCorner.h, widthCorner.v);
    mHeightLabelStore->SaveBackground(dc, heightCorner.h, heightCorner.v);
    SetInfoColour(mScene);
    LStr255 text;
    if (w > 5) {
        text.AssignInteger(w);
        port.MoveTo(widthAt.h, widthAt.v);
        port.DrawString(text);
    }
    if (h > 5) {
        text.AssignInteger(h);
        port.MoveTo(heightAt.h, heightAt.v);
        port.DrawString(text);
    }
}

void TMarqueeTracker::DrawOverlay(TScene* scene)
{
    if (scene != mScene)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const FRect& r = mMarquee;
    const FColour grey{0.6f, 0.6f, 0.6f, 1.0f};
    const uint16_t stipple = uint16_t(0x0F0F << (AntsPattern().pat[0] & 7));
    port.DrawLine(FPoint{r.top, r.left}, FPoint{r.top, r.right}, grey, 1.0f, stipple);
    port.DrawLine(FPoint{r.top, r.right}, FPoint{r.bottom, r.right}, grey, 1.0f, stipple);
    port.DrawLine(FPoint{r.bottom, r.right}, FPoint{r.bottom, r.left}, grey, 1.0f, stipple);
    port.DrawLine(FPoint{r.bottom, r.left}, FPoint{r.top, r.left}, grey, 1.0f, stipple);
    SetInfoFont(kLabelSize);
    SetInfoColour(mScene);
    const int32_t w = TruncateToWhole<int32_t>(r.right - r.left);
    const int32_t h = TruncateToWhole<int32_t>(r.bottom - r.top);
    LStr255 text;
    if (w > 5) {
        text.AssignInteger(w);
        port.MoveTo(TruncateToWhole<int32_t>(r.left) + w / 2, TruncateToWhole<int32_t>(r.top) - 5);
        port.DrawString(text);
    }
    if (h > 5) {
        text.AssignInteger(h);
        port.MoveTo(TruncateToWhole<int32_t>(r.right) + 5, TruncateToWhole<int32_t>(r.top) + h / 2);
        port.DrawString(text);
    }
}

void TMarqueeTracker::EndTracking()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    HDC dc = port.GetDC();
    for (std::unique_ptr<TBlitter>* store : {&mWidthLabelStore, &mHeightLabelStore})
        if (*store != nullptr) {
            (*store)->RestoreBackground(dc);
            store->reset();
        }
    port.SetPenState(&mSavedPen);
    if (UsesOverlay())
        mScene->ForceRedraw();
}

void TPictCmd::EndTracking()
{
    TMarqueeTracker::EndTracking();
    if (mMarquee.right - mMarquee.left > kClickSpan && mMarquee.bottom - mMarquee.top > kClickSpan)
        mScene->SetPictureMarquee(mMarquee.ToRect16());
}

TQuickTimeCmd::TQuickTimeCmd(TScene* scene, const TPoint16& start) : TMarqueeTracker(scene, start)
{
    TRect16 frame;
    mScene->GetLocalFrame16(frame);
    mBottomLimit = float(frame.bottom - kStripHeight);
}

void TQuickTimeCmd::ConstrainPoint(const TPoint16& anchorPoint, TPoint16& ioPoint)
{
    TTracker::ConstrainPoint(anchorPoint, ioPoint);
    if (float(ioPoint.v) > mBottomLimit)
        ioPoint.v = TruncateToWhole<int16_t>(mBottomLimit);
    SnapToGrid(anchorPoint, ioPoint);
}

void TQuickTimeCmd::DrawFeedback(const TPoint16& anchorPoint, const TPoint16& point)
{
    const TRect16 r = MakeRect(anchorPoint, point);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    port.SetPenPattern(qd.gray);
    port.FrameRect(FRect{float(r.bottom), float(r.left), float(r.bottom + kStripHeight), float(r.right)});
    TMarqueeTracker::DrawFeedback(anchorPoint, point);
}

void TQuickTimeCmd::EndTracking()
{
    TMarqueeTracker::EndTracking();
    const float w = mMarquee.right - mMarquee.left;
    const float h = mMarquee.bottom - mMarquee.top;
    if (w <= kClickSpan || h <= kClickSpan)
        return;
    if (w > kSmallestMovieWidth && h > kSmallestMovieHeight)
        mScene->StartMovieRecording(mMarquee.ToRect16(), nullptr, false);
    else
        SysBeep(1);
}
