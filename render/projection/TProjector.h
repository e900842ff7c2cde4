#pragma once
// The mapping between sky directions and the window points of one sky view: the gaze, the scale
// (pixels per radian at the projection centre), the window size, the projection centre (lowered
// towards the horizon when the view keeps the horizon), the mirror flips, the field-of-view rules
// and a cache of the rotation from a frame kind into view coordinates. The radial law belongs to
// the subclasses. Window points are {v, h} in pixels, v downwards and h to the right.

#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/powerplant/LListener.h"
#include "render/projection/TGaze.h"

#include <cstdint>

class TProjectorHost;
class TRenderScene;
class TGLColour;

// Messages of the localizer that a projector follows.
constexpr MessageT msg_LocalizerMatricesDirty = 10008;
constexpr MessageT msg_LocalizerBeforeOrientationChange = 10013;
constexpr MessageT msg_LocalizerAfterOrientationChange = 10014;

// Mirror commands.
constexpr int32_t cmd_FlipHorizontal = 5809;
constexpr int32_t cmd_FlipVertical = 5810;
constexpr int32_t cmd_FlipBoth = 5811;
constexpr int32_t cmd_FlipNone = 5812;

// The frame kind of the view's base frame.
constexpr int32_t kBaseFrameKind = 6;

// (x, y, z) becomes (-y, x, -z): view axes to a body's drawing (eye) axes.
void SwapViewAxes(TCartesian& ioVector);

// The nearest whole number (ties to even) when it lies within 0.1 of the value, else the value.
double SnapToInteger(double value);

class TProjector : public LListener, public TGaze {
public:
    // The host is not owned and must outlive the projector; null means the default host.
    TProjector(float windowHeight, float windowWidth, double gazeLatitude, double gazeLongitude,
               TProjectorHost* host);
    ~TProjector() override;

    void ListenToMessage(TMessage& message) override;
    void GetMatrixAngles(double& outLatitude, double& outLongitude) override;
    void ConstrainLatitude(double& ioLatitude) override;

    virtual int32_t GetProjectionCommand() const = 0;
    virtual void GetGazeVector(int32_t kind, TCartesian& outVector);
    virtual void SetGazeVector(int32_t kind, const TCartesian& vector, bool notify);
    virtual void SetGazeLatitude(int32_t kind, double latitude, bool notify);
    virtual void SetGazeLongitude(int32_t kind, double longitude, bool notify);
    virtual void SetGazePolar(int32_t kind, const TPolar& polar, bool notify);
    // Clamps the latitude to [minimum, pi/2] when the view keeps the horizon; true when changed.
    virtual bool ClampAltitude(int32_t kind, double minimum, double& ioLatitude);
    virtual double GetStandardAngle() const = 0;
    virtual double GetDrawableRadius() const = 0;
    virtual bool CanLockHorizon() const;
    // Whether the view can show the observer's ground and horizon.
    virtual bool CanShowHorizon() const { return true; }
    // The size in pixels that an object of the angular size shows at the direction (of the frame
    // kind; null means on the axis).
    virtual double AngleToPixels(int32_t kind, const TCartesian* direction, double angle);
    virtual double ScaleForAngle(double spanPixels, double angle) const = 0;
    virtual double AngleForScale(double spanPixels, double scale, bool cap) const = 0;
    virtual void UpdateCentring();
    // The size is {height, width}.
    virtual void SetSizeAndCentre(const FPoint& size, double latitude);
    virtual void GetCentre(FPoint& outCentre) const;
    virtual void AfterFrameMatrix();
    virtual bool HasDrawableDisc() const;
    virtual void FillOutsideDrawableArea(TRenderScene& scene, const TGLColour& colour);
    // Unmirrored: the window point of a unit view vector; true when it counts as in front.
    virtual bool ProjectViewVector(const TCartesian& view, FPoint& outPoint) const = 0;
    virtual void UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const = 0;
    // False, and nothing written, outside the drawable area.
    virtual bool UnprojectWindowPointChecked(const FPoint& point, TCartesian& outView) const = 0;
    virtual bool IsInsideDrawableArea(const FPoint& point) const = 0;
    // Unmirrored: true when in front and top <= v < bottom, left <= h < right.
    virtual bool ProjectInRect(int32_t kind, const TCartesian& direction, const FRect& rect,
                               FPoint& outPoint);
    virtual void ReportDebugInfo();

    // Set-up.
    void Initialise(double widthAngle, double heightAngle);
    // The size is {height, width}; refits the requested field when it changed.
    void SetWindowSize(const FPoint& size);
    const FPoint& GetWindowSize() const { return mWindowSize; }
    bool IsInitialised() const { return mInitialised; }

    // Sky to window (unit directions of the frame kind); true when in front.
    bool SkyToWindowF(int32_t kind, const TCartesian& direction, FPoint& outPoint);
    // Truncated; each coordinate clamped to [-32767, 32767].
    bool SkyToWindow(int32_t kind, const TCartesian& direction, TPoint16& outPoint);
    // Truncated; clamped to +-kWindowLongLimit.
    bool SkyToWindowLong(int32_t kind, const TCartesian& direction, TPoint32& outPoint);
    // In 1/256 pixel.
    bool SkyToWindowFixed(int32_t kind, const TCartesian& direction, TPoint32& outPoint);
    bool SkyToWindowInRect(int32_t kind, const TCartesian& direction, const FRect& rect,
                           FPoint& outPoint);
    bool ViewVectorToWindow(const TCartesian& view, FPoint& outPoint) const;
    bool GazeFrameToWindowLong(const TCartesian& direction, TPoint32& outPoint);

    // Window to sky.
    bool WindowToSky(int32_t kind, const FPoint& point, TCartesian& outDirection);
    void WindowToSkyUnchecked(int32_t kind, const FPoint& point, TCartesian& outDirection);
    void WindowToViewVector(const FPoint& point, TCartesian& outView) const;
    bool WindowToViewVectorChecked(const FPoint& point, TCartesian& outView) const;
    bool IsWindowPointInside(const FPoint& point) const;
    bool WindowToGazeFrame(const FPoint& point, TCartesian& outDirection);
    void GetCentreDirection(TRenderScene& scene, int32_t kind, TPolar& outDirection);

    // Frames.
    void GetFrameMatrix(int32_t kind, TMatrix& outMatrix);
    void FrameToView(int32_t kind, TCartesian& ioVector);
    void ViewToFrame(int32_t kind, TCartesian& ioVector);
    void GetGazeDirection(TPolar& outDirection);
    void GetGazeDirectionOfDate(TPolar& outDirection);

    // Field of view and scale.
    void SetFieldOfView(double widthAngle, double heightAngle, bool clamp);
    void GetFieldOfView(double& outWidthAngle, double& outHeightAngle, bool cap) const;
    // A negative scale selects the home scale.
    void SetScale(double scale);
    double GetScale() const { return mScale; }
    double GetInverseScale() const { return mInverseScale; }
    void GetHomeFieldOfView(double& outWidth, double& outHeight, bool force) const;
    // True when the current scale is the home scale.
    bool GetStoredHomeFieldOfView(double& outWidth, double& outHeight) const;
    void GetMinimumFieldOfView(double& outWidth, double& outHeight) const;
    void FieldOfViewForScale(double scale, double& outWidth, double& outHeight) const;
    bool ClampFieldOfView(double& ioWidth, double& ioHeight) const;
    bool IsAtMaximumFieldOfView() const;
    bool IsAtMinimumFieldOfView() const;
    double GetZoomRatio() const;
    double GetMagnification() const;
    // Hundredths of a magnitude.
    int16_t GetAutomaticMagnitudeLimit();
    int16_t ComputeAutomaticMagnitudeLimit(double brightness) const;
    void GetRequestedFieldOfView(double& outWidth, double& outHeight) const
    {
        outWidth = mRequestedWidthAngle;
        outHeight = mRequestedHeightAngle;
    }

    // Centring and mirror.
    void SetFlipMode(int32_t command);
    int32_t GetFlipCommand() const { return mFlipCommand; }
    bool IsFlippedHorizontally() const { return mFlipHorizontal; }
    bool IsFlippedVertically() const { return mFlipVertical; }
    void SetCentreUnlocked(bool unlocked);
    bool IsCentreUnlocked() const { return mCentreUnlocked; }
    double ComputeCentreHeight(double windowHeight, double latitude) const;
    double AxisLatitude(double windowHeight, double latitude) const;
    void SetMinimumAltitude(double minimum) { mMinimumAltitude = minimum; }
    double GetMinimumAltitude() const { return mMinimumAltitude; }
    const FPoint& GetProjectionCentre() const { return mCentre; }

    // Drawing helpers.
    // A point inside the drawable disc is mirrored across its rim; one outside stays.
    void PushOutsideDisc(FPoint& ioPoint) const;

    // How many times the frame matrix was rebuilt (for callers that measure their caching).
    uint32_t GetFrameMatrixBuildCount() const { return mFrameMatrixBuilds; }

protected:
    TProjectorHost& Host() const { return *mHost; }
    // For the projections' angle-to-pixel laws: false for the null and sentinel angles (0, -999,
    // -499.5), which measure 0 pixels; else the direction's depth along the view axis in the
    // frame of kind (1 without a direction).
    bool ViewDepthForAngle(int32_t kind, const TCartesian* direction, double angle,
                           double& outDepth);
    void ForgetFrameMatrix() { mFrameKind = 0; }
    void SetCentrePoint(const FPoint& centre) { mCentre = centre; }
    // Rebuilds the frame matrix of the kind when it is not the cached one or the gaze changed.
    void EnsureFrameMatrix(int32_t kind)
    {
        if (kind != mFrameKind || IsMatrixDirty() || GetChangeCount() != mFrameGazeChange)
            RebuildFrameMatrix(kind);
    }
    const TMatrix& CachedFrameMatrix() const { return mFrameMatrix; }
    void ApplyFlips(FPoint& ioPoint) const;

private:
    void RebuildFrameMatrix(int32_t kind);
    bool IsUsableScale(double scale) const;

    int32_t mFlipCommand = cmd_FlipNone;
    bool mFlipHorizontal = false;
    bool mFlipVertical = false;
    bool mMagnitudeLimitDirty = true;
    int16_t mAutomaticMagnitudeLimit = 0;
    double mScale = 500.0;
    double mInverseScale = 1.0 / 500.0;
    double mRequestedWidthAngle = -1.0;
    double mRequestedHeightAngle = -1.0;
    bool mCentreUnlocked = false;
    TCartesian mSavedGaze;
    bool mInitialised = false;
    double mMinimumAltitude;
    FPoint mCentre;
    FPoint mWindowSize;  // {height, width}
    TProjectorHost* mHost;  // not owned
    TMatrix mFrameMatrix;
    int32_t mFrameKind = 0;
    uint32_t mFrameGazeChange = 0;
    uint32_t mFrameMatrixBuilds = 0;
};

// The window point of a position in light-years in the frame kind, seen from the scene's
// observer; true when in front.
bool ProjectLightYearPosition(TRenderScene& scene, const TCartesian& positionLightYears,
                              int32_t kind, FPoint& outPoint);
