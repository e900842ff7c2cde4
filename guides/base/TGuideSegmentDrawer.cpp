// The spatial guide lines: recursive midpoint splitting, distance fading, end ticks and labels.
#include "guides/base/TGuideSegmentDrawer.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TFontFace.h"
#include "guides/base/GuideSegmentCanvas.h"
#include "guides/base/GuideLabelFace.h"
#include "render/colour/TRGBColour.h"
#include "render/labels/TNameList.h"

#include <cmath>
#include <memory>

namespace {

constexpr int32_t kLabelListCapacity = 20;
constexpr int32_t kLabelListOwner = 12345678;
constexpr int32_t kLabelSortKey = -200;

bool Inside(const FRect& r, const FPoint& p) { return r.top <= p.v && p.v < r.bottom && r.left <= p.h && p.h < r.right; }

// Bits as the clipped pen counts them: 8 below, else 4 above; plus 2 right of, else 1 left of.
int Outcode(const FRect& r, const FPoint& p)
{
    int code = 0;
    if (p.v > r.bottom)
        code |= 8;
    else if (p.v < r.top)
        code |= 4;
    if (p.h > r.right)
        code |= 2;
    else if (p.h < r.left)
        code |= 1;
    return code;
}

int16_t ToCoordinate(double value)
{
    if (!(value > -32768.0))
        return -32768;
    if (!(value < 32767.0))
        return 32767;
    return int16_t(value);
}

} // namespace

TGuideSegmentDrawer::TGuideSegmentDrawer(GuideSegmentCanvas& canvas, int32_t frame, const TCartesian& origin,
                                         const TGLColour& colour, bool fade, double fadeStart, double fadeEnd,
                                         int32_t textAscent, const TFontFace* labelFont, bool useNameLists)
    : mCanvas(canvas), mOrigin(origin), mColour(colour), mFrame(frame), mTextAscent(textAscent),
      mLabelFont(labelFont), mUseNameLists(useNameLists), mFade(fade), mFadeStart(fadeStart), mFadeEnd(fadeEnd)
{
    FRect frameRect;
    canvas.GetFrameRect(frameRect);
    mBounds = FRect(frameRect.top - kBoundsMargin, frameRect.left - kBoundsMargin, frameRect.bottom + kBoundsMargin,
                    frameRect.right + kBoundsMargin);
}

double TGuideSegmentDrawer::FadeFactor(double distance) const
{
    if (std::isnan(distance))
        return 0.0;
    if (distance <= mFadeStart)
        return 1.0;
    if (distance >= mFadeEnd)
        return 0.0;
    return 1.0 - (distance - mFadeStart) / (mFadeEnd - mFadeStart);
}

void TGuideSegmentDrawer::DrawSegment(double x1, double y1, double z1, const LString* label1, double x2, double y2,
                                      double z2, const LString* label2)
{
    TGuideSegmentEnd a(x1, y1, z1, label1);
    TGuideSegmentEnd b(x2, y2, z2, label2);
    DrawPiece(a, b);
}

void TGuideSegmentDrawer::ProjectEnd(TGuideSegmentEnd& end) { end.Project(mCanvas, mOrigin, mFrame); }

void TGuideSegmentDrawer::DrawPiece(TGuideSegmentEnd& a, TGuideSegmentEnd& b)
{
    if (mDepth > kMaximumDepth)
        return;
    ++mDepth;
    struct Leave {
        int32_t& depth;
        ~Leave() { --depth; }
    } leave{mDepth};
    ProjectEnd(a);
    ProjectEnd(b);
    const float length = std::fabs(a.windowPoint.v - b.windowPoint.v) + std::fabs(a.windowPoint.h - b.windowPoint.h);
    const bool both = a.visible && b.visible;
    const bool either = a.visible || b.visible;
    if (!either || std::isnan(length))
        return;
    const bool isShort = (both && length < kShortPiece) || length < kBoundaryPiece;
    if (!isShort) {
        if (!NeedsSplit(a, b))
            return;
        TGuideSegmentEnd middle(a.position.x + (b.position.x - a.position.x) * 0.5,
                                a.position.y + (b.position.y - a.position.y) * 0.5,
                                a.position.z + (b.position.z - a.position.z) * 0.5, nullptr);
        DrawPiece(a, middle);
        DrawPiece(middle, b);
        return;
    }
    double labelFactor = 1.0;
    if (mCanvas.IsOpenGL()) {
        TGLColour colourA = mColour;
        TGLColour colourB = mColour;
        colourA.ScaleRGB(float(FadeFactor(a.distance)));
        labelFactor = FadeFactor(b.distance);
        colourB.ScaleRGB(float(labelFactor));
        mCanvas.DrawShadedLine(a.windowPoint, colourA, b.windowPoint, colourB);
    } else {
        TGLColour colour = mColour;
        if (mFade) {
            labelFactor = FadeFactor(std::fmin(a.distance, b.distance));
            colour.ScaleRGB(float(labelFactor));
        }
        mCanvas.DrawClippedLine(a.windowPoint, b.windowPoint, colour);
    }
    if (b.label != nullptr) {
        TGLColour colour = mColour;
        if (mFade)
            colour.ScaleRGB(float(labelFactor));
        DrawEndMark(a, b, colour);
    }
}

bool TGuideSegmentDrawer::NeedsSplit(TGuideSegmentEnd& a, TGuideSegmentEnd& b)
{
    ProjectEnd(a);
    ProjectEnd(b);
    if (!a.visible || !b.visible)
        return true;
    const int codeA = Outcode(mBounds, a.windowPoint);
    const int codeB = Outcode(mBounds, b.windowPoint);
    return !(codeA == codeB && codeA != 0);
}

void TGuideSegmentDrawer::DrawEndMark(const TGuideSegmentEnd& a, const TGuideSegmentEnd& b, const TGLColour& colour)
{
    if (!Inside(mBounds, b.windowPoint) || !mCanvas.IsCollectingNames())
        return;
    const float dv = b.windowPoint.v - a.windowPoint.v;
    const float dh = b.windowPoint.h - a.windowPoint.h;
    const float length = std::sqrt(dv * dv + dh * dh);
    FPoint p1 = b.windowPoint;
    FPoint p2 = b.windowPoint;
    if (length != 0.0f && std::isfinite(length)) {
        const FPoint q{dh * 5.0f / length, -dv * 5.0f / length};
        p1 = FPoint{b.windowPoint.v + q.v, b.windowPoint.h + q.h};
        p2 = FPoint{b.windowPoint.v - q.v, b.windowPoint.h - q.h};
        if (mCanvas.IsOpenGL())
            mCanvas.DrawShadedLine(p1, colour, p2, colour);
        else
            mCanvas.DrawPenLine(p1, p2);
    }
    if (b.label == nullptr || b.label->Length() == 0)
        return;
    const FPoint anchor = p1.h > p2.h ? p1 : p2;
    if (mUseNameLists) {
        RGBColor rgb{0, 0, 0};
        colour.GetRGBColor(&rgb);
        if (mCanvas.IsInvertedDrawing())
            InvertRGBColour(rgb);
        auto list = std::make_unique<TNameList>(kLabelListCapacity, GuideLabelFace(mLabelFont), rgb, true,
                                                kLabelListOwner, 0);
        list->AddCandidate(anchor, b.label->ConstTextPtr(), kLabelSortKey, false, 0.0f, 0, 0, false, 1.0);
        mCanvas.AddNameList(list.release(), double(colour.alpha));
        return;
    }
    const int32_t n = int32_t(anchor.v - b.windowPoint.v);
    int32_t offset = 0;
    if (n > -2 && n < 2)
        offset = mTextAscent / 2;
    else if (n >= 2)
        offset = mTextAscent;
    mCanvas.DrawText(ToCoordinate(double(anchor.h) + 2.0), ToCoordinate(double(anchor.v) + offset), *b.label);
}
