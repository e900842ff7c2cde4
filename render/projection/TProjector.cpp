// The projector base: frames, conversions, field-of-view rules, centring and mirror flips.

#include "render/projection/TProjector.h"

#include "math/AngleMath.h"
#include "math/NumericFunctions.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/text/Clamps.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjectorHost.h"
#include "render/projection/TRenderScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kHundredDegrees = 1.7453292519943295;
constexpr double kMinimumFieldAngle = 2.42406840554768e-06;  // half an arcsecond
constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr double kLightYearsPerAU = 1.581284301127236e-05;
constexpr double kHundredKilometresAU = 6.68458712405579e-07;

}  // namespace

void SwapViewAxes(TCartesian& ioVector)
{
    const TCartesian v = ioVector;
    ioVector = TCartesian(-v.y, v.x, -v.z);
}

double SnapToInteger(double value)
{
    const double nearest = std::nearbyint(value);
    return std::fabs(value - nearest) <= 0.1 ? nearest : value;
}

TProjector::TProjector(float windowHeight, float windowWidth, double gazeLatitude,
                       double gazeLongitude, TProjectorHost* host)
    : TGaze(gazeLatitude, gazeLongitude),
      mMinimumAltitude(-nc::kHalfPi),
      mCentre{windowHeight / 2.0f, windowWidth / 2.0f},
      mWindowSize{windowHeight, windowWidth},
      mHost(host != nullptr ? host : &TProjectorHost::GetDefault())
{
    if (LBroadcaster* localizer = mHost->GetLocalizerBroadcaster())
        localizer->AddListener(this);
}

TProjector::~TProjector() = default;

// ---------------------------------------------------------------------------------------------
// Messages of the localizer

void TProjector::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_LocalizerMatricesDirty:
        ForgetFrameMatrix();
        break;
    case msg_LocalizerBeforeOrientationChange: {
        TCartesian gaze;
        GetDirectionVector(gaze);
        mHost->ToFrame(4, gaze, mSavedGaze);
        break;
    }
    case msg_LocalizerAfterOrientationChange: {
        TCartesian base;
        mHost->FromFrame(4, mSavedGaze, base);
        SetDirectionVector(base, true);
        UpdateCentring();
        ForgetFrameMatrix();
        BroadcastMessage(msg_GazeOrientationChanged);
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up

void TProjector::Initialise(double widthAngle, double heightAngle)
{
    mInitialised = true;
    UpdateCentring();
    SetSizeAndCentre(mWindowSize, GetLatitude());
    SetFieldOfView(widthAngle, heightAngle, true);
    ForgetFrameMatrix();
}

void TProjector::SetWindowSize(const FPoint& size)
{
    if (size.v == mWindowSize.v && size.h == mWindowSize.h)
        return;
    mWindowSize = size;
    SetFieldOfView(mRequestedWidthAngle, mRequestedHeightAngle, true);
}

void TProjector::SetSizeAndCentre(const FPoint& size, double latitude)
{
    SetWindowSize(size);
    const FPoint before = mCentre;
    mWindowSize = size;
    mCentre.h = size.h / 2.0f;
    mCentre.v = float(ComputeCentreHeight(size.v, latitude));
    // The gaze matrix tilts the axis so that the gaze falls on the window's middle, which lies
    // a measured distance from this centre: a centre that moved (a taller window at the same
    // scale, a gaze that climbed) needs a new tilt, or the gaze is drawn off the middle.
    if (mCentre.v != before.v || mCentre.h != before.h)
        MarkMatrixDirty();
    ForgetFrameMatrix();
}

void TProjector::GetCentre(FPoint& outCentre) const
{
    outCentre = mCentre;
}

void TProjector::AfterFrameMatrix() {}

bool TProjector::HasDrawableDisc() const
{
    return false;
}

// ---------------------------------------------------------------------------------------------
// Frames

void TProjector::RebuildFrameMatrix(int32_t kind)
{
    // A law that refits the field after a rebuild (the fisheye) changes the gaze again; rebuild
    // until the matrix matches the state it is used with (twice at most in practice).
    for (int pass = 0; pass < 3; ++pass) {
        TMatrix gazeMatrix;
        GetMatrix(gazeMatrix);
        TMatrix frame;
        mHost->GetFrameMatrix(kind, frame);
        mFrameMatrix = TMatrix(gazeMatrix, frame);
        mFrameKind = kind;
        mFrameGazeChange = GetChangeCount();
        ++mFrameMatrixBuilds;
        AfterFrameMatrix();
        if (!IsMatrixDirty() && GetChangeCount() == mFrameGazeChange && mFrameKind == kind)
            break;
    }
    mFrameKind = kind;
}

void TProjector::GetFrameMatrix(int32_t kind, TMatrix& outMatrix)
{
    EnsureFrameMatrix(kind);
    outMatrix = mFrameMatrix;
}

void TProjector::FrameToView(int32_t kind, TCartesian& ioVector)
{
    EnsureFrameMatrix(kind);
    ioVector.SetRotated(mFrameMatrix, ioVector);
}

void TProjector::ViewToFrame(int32_t kind, TCartesian& ioVector)
{
    EnsureFrameMatrix(kind);
    ioVector.SetInverseRotated(mFrameMatrix, ioVector);
}

// ---------------------------------------------------------------------------------------------
// Gaze in a frame kind

void TProjector::GetGazeVector(int32_t kind, TCartesian& outVector)
{
    TCartesian base;
    GetDirectionVector(base);
    mHost->ToFrame(kind, base, outVector);
}

void TProjector::SetGazeVector(int32_t kind, const TCartesian& vector, bool notify)
{
    TCartesian base;
    mHost->FromFrame(kind, vector, base);
    SetDirectionVector(base, notify);
    SetSizeAndCentre(mWindowSize, GetLatitude());
    ForgetFrameMatrix();
}

void TProjector::SetGazeLatitude(int32_t kind, double latitude, bool notify)
{
    ClampDouble(&latitude, -nc::kHalfPi, nc::kHalfPi);
    if (kind == mHost->GetOrientationFrame()) {
        TPolar polar(GetLongitude(), latitude, 1.0);
        polar.MakeUnit();
        SetDirection(polar, notify);
        SetSizeAndCentre(mWindowSize, GetLatitude());
        ForgetFrameMatrix();
        return;
    }
    TCartesian vector;
    GetGazeVector(kind, vector);
    TPolar polar(vector);
    polar.latitude = latitude;
    polar.radius = 1.0;
    SetGazeVector(kind, TCartesian(polar), notify);
}

void TProjector::SetGazeLongitude(int32_t kind, double longitude, bool notify)
{
    if (kind == mHost->GetOrientationFrame()) {
        TPolar polar(NormalizeAngle(longitude), GetLatitude(), 1.0);
        polar.MakeUnit();
        SetDirection(polar, notify);
        SetSizeAndCentre(mWindowSize, GetLatitude());
        ForgetFrameMatrix();
        return;
    }
    TCartesian vector;
    GetGazeVector(kind, vector);
    TPolar polar(vector);
    polar.longitude = longitude;
    polar.radius = 1.0;
    SetGazeVector(kind, TCartesian(polar), notify);
}

void TProjector::SetGazePolar(int32_t kind, const TPolar& polar, bool notify)
{
    TPolar direction = polar;
    ClampDouble(&direction.latitude, -nc::kHalfPi, nc::kHalfPi);
    direction.radius = 1.0;
    if (kind == mHost->GetOrientationFrame()) {
        direction.longitude = NormalizeAngle(direction.longitude);
        direction.MakeUnit();
        SetDirection(direction, notify);
        SetSizeAndCentre(mWindowSize, GetLatitude());
        ForgetFrameMatrix();
        return;
    }
    SetGazeVector(kind, TCartesian(direction), notify);
}

void TProjector::GetGazeDirection(TPolar& outDirection)
{
    if (mHost->GetOrientationFrame() == 1) {
        GetDirection(outDirection);
    } else {
        TCartesian base, local;
        GetDirectionVector(base);
        mHost->ToFrame(1, base, local);
        outDirection = TPolar(local);
    }
    outDirection.radius = 1.0;
}

void TProjector::GetGazeDirectionOfDate(TPolar& outDirection)
{
    TPolar local;
    GetGazeDirection(local);
    TCartesian ofDate;
    mHost->ConvertVector(1, 5, TCartesian(local), ofDate);
    outDirection = TPolar(ofDate);
    outDirection.radius = 1.0;
}

// ---------------------------------------------------------------------------------------------
// Matrix angles and the horizon rules

void TProjector::GetMatrixAngles(double& outLatitude, double& outLongitude)
{
    double latitude = GetLatitude();
    if (mHost->IsDomeMode()) {
        double width = 0.0, height = 0.0;
        GetFieldOfView(width, height, false);
        latitude += mHost->GetDomeTilt() * height;
    }
    ConstrainLatitude(latitude);
    if (mMinimumAltitude > -nc::kHalfPi)
        ClampAltitude(mHost->GetOrientationFrame(), mMinimumAltitude, latitude);
    outLatitude = AxisLatitude(mWindowSize.v, latitude);
    outLongitude = GetLongitude();
}

double TProjector::AxisLatitude(double windowHeight, double latitude) const
{
    TCartesian middle;
    WindowToViewVector(FPoint{float(windowHeight / 2.0), mCentre.h}, middle);
    return latitude - AngleBetween(TCartesian(0.0, 0.0, 1.0), middle, false);
}

bool TProjector::ClampAltitude(int32_t /*kind*/, double minimum, double& ioLatitude)
{
    if (mHost->GetOrientationFrame() != 1 || !mHost->IsHorizonKeepingOn() ||
        !mHost->IsNotInSpaceship())
        return false;
    const double before = ioLatitude;
    ClampDouble(&ioLatitude, minimum, nc::kHalfPi);
    return ioLatitude != before;
}

// Keeps the horizon in view as the field opens past half a turn (a quarter in dome mode).
void TProjector::ConstrainLatitude(double& ioLatitude)
{
    if (!mHost->IsHorizonKeepingOn())
        return;
    const double limit = mHost->IsDomeMode() ? nc::kHalfPi : nc::kPi;
    double width = 0.0, height = 0.0;
    GetFieldOfView(width, height, false);
    if (!(width >= limit))
        return;
    if (std::max(mWindowSize.v, mWindowSize.h) < 30.0f)
        return;
    THorizonContext context;
    if (!mHost->GetHorizonContext(context) || !context.horizonShown)
        return;
    if (!context.onBodySurface || !(context.bodyRadiusAU >= kHundredKilometresAU))
        return;
    if (!mHost->IsNotInSpaceship())
        return;
    double homeWidth = 0.0, homeHeight = 0.0;
    GetHomeFieldOfView(homeWidth, homeHeight, false);
    const double spread = std::fabs(limit - homeWidth);
    if (!(spread > 0.1))
        return;
    double t1 = (width - limit) / spread;
    ClampDouble(&t1, 0.0, 1.0);
    double t2 = (4000.0 - context.altitudeMetres) / 4000.0;
    ClampDouble(&t2, 0.0, 1.0);
    const double t = t1 * t2;
    if (!(t > 0.0))
        return;
    const double u = std::sqrt(std::sqrt(t));
    const double keep = mHost->GetHorizonKeepingAltitudeDegrees() * nc::kRadiansPerDegree;
    ClampDouble(&ioLatitude, -nc::kHalfPi + u * (nc::kHalfPi + keep),
                nc::kHalfPi - u * (nc::kHalfPi - keep));
}

// ---------------------------------------------------------------------------------------------
// Centring and mirror

bool TProjector::CanLockHorizon() const
{
    return mHost->IsNotInSpaceship();
}

void TProjector::UpdateCentring()
{
    mCentreUnlocked = !CanLockHorizon() || mFlipVertical || !mHost->AllowsHorizonCentring() ||
                      mHost->IsDomeMode();
    SetSizeAndCentre(mWindowSize, GetLatitude());
}

void TProjector::SetCentreUnlocked(bool unlocked)
{
    mCentreUnlocked = unlocked;
    SetSizeAndCentre(mWindowSize, GetLatitude());
}

double TProjector::ComputeCentreHeight(double windowHeight, double latitude) const
{
    if (mCentreUnlocked || mFlipVertical)
        return windowHeight / 2.0;
    const double k = 0.75 - std::fabs(latitude) * kInverseTwoPi;
    const double smaller = std::min(mWindowSize.v, mWindowSize.h);
    const double scale100 = ScaleForAngle(smaller, kHundredDegrees);
    if (mScale < scale100) {
        const double scaleStandard = ScaleForAngle(smaller, GetStandardAngle());
        return windowHeight * (0.5 + (k - 0.5) * LinearStep(scaleStandard, scale100, mScale));
    }
    return windowHeight * k;
}

void TProjector::SetFlipMode(int32_t command)
{
    mFlipHorizontal = command == cmd_FlipHorizontal || command == cmd_FlipBoth;
    mFlipVertical = command == cmd_FlipVertical || command == cmd_FlipBoth;
    mFlipCommand = command;
    UpdateCentring();
}

void TProjector::ApplyFlips(FPoint& ioPoint) const
{
    if (mFlipHorizontal)
        ioPoint.h = 2.0f * mCentre.h - ioPoint.h;
    if (mFlipVertical)
        ioPoint.v = 2.0f * mCentre.v - ioPoint.v;
}

// ---------------------------------------------------------------------------------------------
// Sky to window

bool TProjector::SkyToWindowF(int32_t kind, const TCartesian& direction, FPoint& outPoint)
{
    EnsureFrameMatrix(kind);
    TCartesian view;
    RotateVector(view, mFrameMatrix, direction);
    const bool inFront = ProjectViewVector(view, outPoint);
    ApplyFlips(outPoint);
    return inFront;
}

bool TProjector::SkyToWindow(int32_t kind, const TCartesian& direction, TPoint16& outPoint)
{
    FPoint point;
    const bool inFront = SkyToWindowF(kind, direction, point);
    outPoint.v = int16_t(SaturatingTrunc(point.v, -32767, 32767, -32767));
    outPoint.h = int16_t(SaturatingTrunc(point.h, -32767, 32767, -32767));
    return inFront;
}

bool TProjector::SkyToWindowLong(int32_t kind, const TCartesian& direction, TPoint32& outPoint)
{
    FPoint point;
    const bool inFront = SkyToWindowF(kind, direction, point);
    outPoint.v = WindowLongFromDouble(point.v);
    outPoint.h = WindowLongFromDouble(point.h);
    return inFront;
}

bool TProjector::SkyToWindowFixed(int32_t kind, const TCartesian& direction, TPoint32& outPoint)
{
    FPoint point;
    const bool inFront = SkyToWindowF(kind, direction, point);
    outPoint.v = WindowLongFromDouble(double(point.v) * 256.0);
    outPoint.h = WindowLongFromDouble(double(point.h) * 256.0);
    return inFront;
}

bool TProjector::ProjectInRect(int32_t kind, const TCartesian& direction, const FRect& rect,
                               FPoint& outPoint)
{
    EnsureFrameMatrix(kind);
    TCartesian view;
    RotateVector(view, mFrameMatrix, direction);
    const bool inFront = ProjectViewVector(view, outPoint);
    return inFront && rect.top <= outPoint.v && outPoint.v < rect.bottom &&
           rect.left <= outPoint.h && outPoint.h < rect.right;
}

bool TProjector::SkyToWindowInRect(int32_t kind, const TCartesian& direction, const FRect& rect,
                                   FPoint& outPoint)
{
    if (!mFlipHorizontal && !mFlipVertical)
        return ProjectInRect(kind, direction, rect, outPoint);
    const bool inFront = SkyToWindowF(kind, direction, outPoint);
    return inFront && rect.top <= outPoint.v && outPoint.v < rect.bottom &&
           rect.left <= outPoint.h && outPoint.h < rect.right;
}

bool TProjector::ViewVectorToWindow(const TCartesian& view, FPoint& outPoint) const
{
    const bool inFront = ProjectViewVector(view, outPoint);
    ApplyFlips(outPoint);
    return inFront;
}

bool TProjector::GazeFrameToWindowLong(const TCartesian& direction, TPoint32& outPoint)
{
    TMatrix gazeMatrix;
    GetMatrix(gazeMatrix);
    TCartesian view;
    RotateVector(view, gazeMatrix, direction);
    FPoint point;
    const bool inFront = ViewVectorToWindow(view, point);
    outPoint.v = WindowLongFromDouble(point.v);
    outPoint.h = WindowLongFromDouble(point.h);
    return inFront;
}

// ---------------------------------------------------------------------------------------------
// Window to sky

void TProjector::WindowToViewVector(const FPoint& point, TCartesian& outView) const
{
    FPoint unmirrored = point;
    ApplyFlips(unmirrored);
    UnprojectWindowPoint(unmirrored, outView);
}

bool TProjector::WindowToViewVectorChecked(const FPoint& point, TCartesian& outView) const
{
    FPoint unmirrored = point;
    ApplyFlips(unmirrored);
    return UnprojectWindowPointChecked(unmirrored, outView);
}

bool TProjector::IsWindowPointInside(const FPoint& point) const
{
    FPoint unmirrored = point;
    ApplyFlips(unmirrored);
    return IsInsideDrawableArea(unmirrored);
}

bool TProjector::WindowToSky(int32_t kind, const FPoint& point, TCartesian& outDirection)
{
    EnsureFrameMatrix(kind);
    TCartesian view;
    if (!WindowToViewVectorChecked(point, view))
        return false;
    outDirection.SetInverseRotated(mFrameMatrix, view);
    return true;
}

void TProjector::WindowToSkyUnchecked(int32_t kind, const FPoint& point, TCartesian& outDirection)
{
    EnsureFrameMatrix(kind);
    TCartesian view;
    WindowToViewVector(point, view);
    outDirection.SetInverseRotated(mFrameMatrix, view);
}

bool TProjector::WindowToGazeFrame(const FPoint& point, TCartesian& outDirection)
{
    TCartesian view;
    if (!WindowToViewVectorChecked(point, view))
        return false;
    TMatrix gazeMatrix;
    GetMatrix(gazeMatrix);
    outDirection.SetInverseRotated(gazeMatrix, view);
    return true;
}

void TProjector::GetCentreDirection(TRenderScene& scene, int32_t kind, TPolar& outDirection)
{
    FRect rect;
    scene.GetViewRect(rect);
    const FPoint centre{(rect.top + rect.bottom) / 2.0f, (rect.left + rect.right) / 2.0f};
    TCartesian direction;
    WindowToSkyUnchecked(kind, centre, direction);
    outDirection = TPolar(direction);
}

// ---------------------------------------------------------------------------------------------
// Field of view and scale

double TProjector::AngleToPixels(int32_t /*kind*/, const TCartesian* /*direction*/, double angle)
{
    return angle * mScale;
}

bool TProjector::ViewDepthForAngle(int32_t kind, const TCartesian* direction, double angle,
                                   double& outDepth)
{
    if (angle == 0.0 || angle == -999.0 || angle == -499.5)
        return false;
    outDepth = 1.0;
    if (direction != nullptr) {
        TCartesian view = *direction;
        FrameToView(kind, view);
        outDepth = view.z;
    }
    return true;
}

bool TProjector::IsUsableScale(double scale) const
{
    return std::isfinite(scale) && scale > 0.0;
}

void TProjector::GetFieldOfView(double& outWidthAngle, double& outHeightAngle, bool cap) const
{
    outWidthAngle = AngleForScale(mWindowSize.h, mScale, cap);
    outHeightAngle = AngleForScale(mWindowSize.v, mScale, cap);
}

void TProjector::FieldOfViewForScale(double scale, double& outWidth, double& outHeight) const
{
    outWidth = AngleForScale(mWindowSize.h, scale, false);
    outHeight = AngleForScale(mWindowSize.v, scale, false);
}

void TProjector::SetFieldOfView(double widthAngle, double heightAngle, bool clamp)
{
    mRequestedWidthAngle = widthAngle;
    mRequestedHeightAngle = heightAngle;
    if (widthAngle < 0.0 || heightAngle < 0.0) {
        SetScale(-1.0);
        return;
    }
    // A window without area has no scale to fit; the request is kept for the next size.
    if (!(mWindowSize.h >= 1.0f && mWindowSize.v >= 1.0f))
        return;
    if (clamp)
        ClampFieldOfView(widthAngle, heightAngle);
    const double widthScale = ScaleForAngle(mWindowSize.h, widthAngle);
    const double heightScale = ScaleForAngle(mWindowSize.v, heightAngle);
    SetScale(std::min(widthScale, heightScale));
}

bool TProjector::ClampFieldOfView(double& ioWidth, double& ioHeight) const
{
    double homeWidth = 0.0, homeHeight = 0.0, minWidth = 0.0, minHeight = 0.0;
    GetHomeFieldOfView(homeWidth, homeHeight, false);
    GetMinimumFieldOfView(minWidth, minHeight);
    if (minWidth <= ioWidth && ioWidth <= homeWidth && minHeight <= ioHeight &&
        ioHeight <= homeHeight)
        return false;
    double scale;
    if (ioWidth > homeWidth)
        scale = ScaleForAngle(mWindowSize.h, homeWidth);
    else if (ioWidth < minWidth)
        scale = ScaleForAngle(mWindowSize.h, minWidth);
    else if (ioHeight > homeHeight)
        scale = ScaleForAngle(mWindowSize.v, homeHeight);
    else if (ioHeight < minHeight)
        scale = ScaleForAngle(mWindowSize.v, minHeight);
    else
        scale = 200.0;
    FieldOfViewForScale(scale, ioWidth, ioHeight);
    return true;
}

void TProjector::SetScale(double scale)
{
    if (scale < 0.0) {
        double homeWidth = 0.0, homeHeight = 0.0;
        GetStoredHomeFieldOfView(homeWidth, homeHeight);
        scale = ScaleForAngle(mWindowSize.h, homeWidth);
    }
    // A zero, infinite or NaN scale (from a window without area) would spread NaN through the
    // matrices: keep the previous scale.
    if (!IsUsableScale(scale) || scale == mScale)
        return;
    mScale = scale;
    mInverseScale = 1.0 / scale;
    SetSizeAndCentre(mWindowSize, GetLatitude());
    MarkMatrixDirty();
    BroadcastMessage(msg_GazeScaleChanged);
    mMagnitudeLimitDirty = true;
}

bool TProjector::GetStoredHomeFieldOfView(double& outWidth, double& outHeight) const
{
    const double larger = std::max(mWindowSize.v, mWindowSize.h);
    const double home = ScaleForAngle(larger, mHost->GetHomeFieldOfView());
    FieldOfViewForScale(home, outWidth, outHeight);
    return std::fabs(home - mScale) / std::fabs(home + mScale) < 1e-8;
}

void TProjector::GetHomeFieldOfView(double& outWidth, double& outHeight, bool force) const
{
    if (force || mHost->IsHomeStandardAngle()) {
        const double smaller = std::min(mWindowSize.v, mWindowSize.h);
        FieldOfViewForScale(ScaleForAngle(smaller, GetStandardAngle()), outWidth, outHeight);
        return;
    }
    GetStoredHomeFieldOfView(outWidth, outHeight);
}

void TProjector::GetMinimumFieldOfView(double& outWidth, double& outHeight) const
{
    const double larger = std::max(mWindowSize.v, mWindowSize.h);
    FieldOfViewForScale(ScaleForAngle(larger, kMinimumFieldAngle), outWidth, outHeight);
}

bool TProjector::IsAtMaximumFieldOfView() const
{
    double width = 0.0, height = 0.0, homeWidth = 0.0, homeHeight = 0.0;
    GetFieldOfView(width, height, true);
    GetHomeFieldOfView(homeWidth, homeHeight, false);
    return width >= homeWidth || height >= homeHeight;
}

bool TProjector::IsAtMinimumFieldOfView() const
{
    double width = 0.0, height = 0.0, minWidth = 0.0, minHeight = 0.0;
    GetFieldOfView(width, height, true);
    GetMinimumFieldOfView(minWidth, minHeight);
    return width <= minWidth || height <= minHeight;
}

double TProjector::GetZoomRatio() const
{
    double width = 0.0, height = 0.0, homeWidth = 0.0, homeHeight = 0.0;
    GetFieldOfView(width, height, false);
    GetStoredHomeFieldOfView(homeWidth, homeHeight);
    return (width + height) / (homeWidth + homeHeight);
}

double TProjector::GetMagnification() const
{
    double width = 0.0, height = 0.0;
    GetFieldOfView(width, height, true);
    if (!(width > 0.0))
        return 1.0;
    const double degrees = width * nc::kDegreesPerRadian;
    return SnapToInteger(1400.0 / (31.0 * degrees) + 17.0 / 31.0);
}

int16_t TProjector::GetAutomaticMagnitudeLimit()
{
    if (mMagnitudeLimitDirty) {
        mAutomaticMagnitudeLimit = ComputeAutomaticMagnitudeLimit(700.0);
        mMagnitudeLimitDirty = false;
    }
    return mAutomaticMagnitudeLimit;
}

int16_t TProjector::ComputeAutomaticMagnitudeLimit(double brightness) const
{
    const double ratio = GetZoomRatio();
    const double q = std::min(ratio * ratio, 0.23);
    double limit = 250.0 * std::log10(brightness / q) - 230.0;
    double width = 0.0, height = 0.0;
    GetFieldOfView(width, height, false);
    const double widest = std::max(width, height);
    if (widest > 2.0)
        limit -= 110.0 * std::min(widest - 2.0, 1.0);
    if (!std::isfinite(limit))
        return 640;
    return int16_t(SaturatingTrunc(limit, -32768, 32767, 640));
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers

void TProjector::FillOutsideDrawableArea(TRenderScene& scene, const TGLColour& colour)
{
    FRect rect;
    scene.GetViewRect(rect);
    const FPoint centre = rect.GetCentre();
    const double dv = centre.v - rect.top, dh = centre.h - rect.left;
    const double outer = std::sqrt(dv * dv + dh * dh) + 10.0;
    double radius = GetDrawableRadius();
    if (mHost->IsDomeMode())
        radius = std::min({radius, double(rect.GetSpan(false)) / 2.0,
                           double(rect.GetSpan(true)) / 2.0}) - 2.0;
    if (radius < outer)
        scene.FillRing(centre, float(radius), float(outer), colour);
}

void TProjector::PushOutsideDisc(FPoint& ioPoint) const
{
    FPoint centre;
    GetCentre(centre);
    double dv = double(centre.v) - ioPoint.v, dh = double(centre.h) - ioPoint.h;
    if (dv == 0.0 && dh == 0.0)
        dv = dh = 1.0;
    const double distance = std::sqrt(dv * dv + dh * dh);
    const double radius = GetDrawableRadius();
    const double t = std::max(2.0 * radius - distance, distance);
    ioPoint.v = float(centre.v - dv * t / distance);
    ioPoint.h = float(centre.h - dh * t / distance);
}

void TProjector::ReportDebugInfo()
{
    TDebugReport* report = mHost->GetDebugReport();
    if (report == nullptr)
        return;
    char scaleText[64];
    std::snprintf(scaleText, sizeof scaleText, "%.15e", mScale);
    report->AddHeading("Projector");
    report->AddLine("PPR", scaleText, RGBColor{0, 0, 0});
    report->MarkPoint(mCentre, RGBColor{65535, 65535, 0}, "Geo");
}

// The window point of a position given in light-years (the three-dimensional universe layer).
bool ProjectLightYearPosition(TRenderScene& scene, const TCartesian& positionLightYears,
                              int32_t kind, FPoint& outPoint)
{
    TCartesian observer;
    scene.GetObserverPosition(kind, observer);
    TCartesian v(positionLightYears.x - observer.x * kLightYearsPerAU,
                 positionLightYears.y - observer.y * kLightYearsPerAU,
                 positionLightYears.z - observer.z * kLightYearsPerAU);
    v.Normalize();
    return scene.GetProjector().SkyToWindowF(kind, v, outPoint);
}
