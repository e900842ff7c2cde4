#pragma once
// Straight segments of space seen from an origin: each is split at its midpoint in space until
// every piece is short on the window (under 100 pixels, or 12 where one end lies on the hidden
// side), pieces beyond one edge of the window grown by 100 pixels are dropped, and no piece is
// split more than 60 times. Colours darken with the distance from the origin (fade start to fade
// end): with OpenGL always and per end, through the clipped pen with one factor from the nearer
// end and only with the fade flag. A labelled second end gets a 10-pixel tick and its text,
// through a name list of its own or written at once, only while the canvas collects names.
// One drawer serves one drawing pass; it knows nothing of guide options.

#include "guides/base/TGuideSegmentEnd.h"
#include "render/colour/TGLColour.h"

#include <cstdint>

class GuideSegmentCanvas;
class LString;
class TFontFace;

class TGuideSegmentDrawer
{
public:
    static constexpr int32_t kMaximumDepth = 60;
    static constexpr float kBoundsMargin = 100.0f;
    static constexpr float kShortPiece = 100.0f;
    static constexpr float kBoundaryPiece = 12.0f;

    TGuideSegmentDrawer(GuideSegmentCanvas& canvas, int32_t frame, const TCartesian& origin, const TGLColour& colour,
                        bool fade, double fadeStart, double fadeEnd, int32_t textAscent, const TFontFace* labelFont,
                        bool useNameLists);

    // Only the second end's label is drawn.
    void DrawSegment(double x1, double y1, double z1, const LString* label1, double x2, double y2, double z2,
                     const LString* label2);
    void ProjectEnd(TGuideSegmentEnd& end);
    void DrawPiece(TGuideSegmentEnd& a, TGuideSegmentEnd& b);
    bool NeedsSplit(TGuideSegmentEnd& a, TGuideSegmentEnd& b);
    void DrawEndMark(const TGuideSegmentEnd& a, const TGuideSegmentEnd& b, const TGLColour& colour);

    // 1 up to fade start, 0 from fade end on, linear between (and 0 for a distance that is no
    // number).
    double FadeFactor(double distance) const;

    void SetColour(const TGLColour& colour) { mColour = colour; }
    const TGLColour& GetColour() const { return mColour; }
    const FRect& GetBounds() const { return mBounds; }
    int32_t GetDepth() const { return mDepth; }
    const TCartesian& GetOrigin() const { return mOrigin; }
    GuideSegmentCanvas& GetCanvas() const { return mCanvas; }

private:
    GuideSegmentCanvas& mCanvas;
    TCartesian mOrigin;
    TGLColour mColour;
    int32_t mFrame;
    FRect mBounds;
    int32_t mDepth = 0;
    int32_t mTextAscent;
    const TFontFace* mLabelFont; // not owned
    bool mUseNameLists;
    bool mFade;
    double mFadeStart;
    double mFadeEnd;
};
