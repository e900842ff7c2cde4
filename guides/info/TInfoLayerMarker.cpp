// The information column's direction marker: the mirror state and two arms, towards celestial
// north and along decreasing right ascension, each about one and a half lines long.
#include "guides/info/TInfoLayer.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "guides/info/TInfoOptions.h"
#include "guides/info/WindowSaturation.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "math/WholeNumbers.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <cmath>

namespace {

constexpr int32_t kEquatorOfDate = 5;
constexpr double kArmFactor = 1.5;
constexpr double kPoleGuard = 0.001;
constexpr double kHalfPi = 1.5707963267948966;

// The arm's end: the projected offset moved to the base point, each coordinate held in range.
TPoint16 ArmEnd(const TPoint16& tip, const TPoint16& centre, const TPoint16& base)
{
    return TPoint16{SaturateWindow(int32_t(tip.v) - centre.v + base.v),
                    SaturateWindow(int32_t(tip.h) - centre.h + base.h)};
}

} // namespace

void TInfoLayer::DrawDirectionMarker(TScene& scene)
{
    TProjector& projector = scene.GetProjector();
    const TInfoOptions& options = GetInfoOptions();

    // 1. The mirror state.
    const bool horizontal = projector.IsFlippedHorizontally();
    const bool vertical = projector.IsFlippedVertically();
    if (horizontal || vertical)
        WriteLine(LStr255(int16_t(10036), int16_t(horizontal && vertical ? 17 : horizontal ? 16 : 15)));

    // 2, 3. The base point and the next line.
    const double armPixels = kArmFactor * mLineHeight;
    const double armAngle = armPixels / projector.GetScale();
    TPoint16 base;
    if (RunsDownwards()) {
        base.v = SaturateWindow(TruncateToWhole<int32_t>(mPenLine + armPixels));
        mPenLine = SaturateWindow(int32_t(base.v) + 2 * int32_t(mLineHeight));
    } else {
        base.v = SaturateWindow(TruncateToWhole<int32_t>(mPenLine - armPixels));
        mPenLine = SaturateWindow(int32_t(base.v) - 2 * int32_t(mLineHeight));
    }
    base.h = SaturateWindow(IsLeftCorner() ? int32_t(mEdgeX) + 2 * mLineHeight : int32_t(mEdgeX) - 2 * mLineHeight);

    // 4-6. The centre, the right-ascension arm's and the north arm's directions of date.
    TCartesian centre;
    projector.GetGazeVector(kEquatorOfDate, centre);
    const TPolar polar(centre);
    const double theta = armAngle / std::cos(std::fabs(polar.latitude) - kPoleGuard);
    TCartesian rightAscension;
    rightAscension.SetRotated(TMatrix(theta, uint8_t(0)), centre);
    TPolar northPolar = polar;
    northPolar.latitude += armAngle;
    if (northPolar.latitude > kHalfPi)
        northPolar.latitude = kHalfPi;
    const TCartesian north(northPolar);

    // 7. Their window points, moved to the base point.
    TPoint16 p0;
    TPoint16 pr;
    TPoint16 pn;
    projector.SkyToWindow(kEquatorOfDate, centre, p0);
    projector.SkyToWindow(kEquatorOfDate, rightAscension, pr);
    projector.SkyToWindow(kEquatorOfDate, north, pn);
    const TPoint16 raEnd = ArmEnd(pr, p0, base);
    const TPoint16 northEnd = ArmEnd(pn, p0, base);

    // 8. The arms and their labels in the default face at the options' size.
    StTextStateSaver textState;
    TFontFace face;
    face.UseDefaultFace();
    face.SetSize(options.GetFontFace().GetSize());
    face.SetStyle(0);
    face.Apply(scene.GetTextScale());
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.MoveTo(base.h, base.v);
    port.LineTo(raEnd.h, raEnd.v);
    port.DrawString(mRightAscensionLabel);
    port.MoveTo(base.h, base.v);
    port.LineTo(northEnd.h, northEnd.v);
    port.DrawString(mNorthLabel);
    port.MoveTo(mEdgeX, mPenLine);
}
