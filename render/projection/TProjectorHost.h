#pragma once
// What a projector reads of the program around it: the application's view preferences, the
// edition profile, the situation's localizer (frame matrices and conversions, its messages) and
// the observer's location. The application and the sky view answer it; the defaults below are
// the program's defaults with no location and identity frames, so a bare host suits tools and
// tests.

#include <cstdint>

struct TCartesian;
struct TMatrix;
struct FPoint;
struct RGBColor;
class LBroadcaster;

// The debug floater's slice that the projector reports to.
class TDebugReport {
public:
    virtual ~TDebugReport() = default;
    virtual void AddHeading(const char* text) = 0;
    virtual void AddLine(const char* label, const char* value, const RGBColor& colour) = 0;
    // A small cross at the point with the text beside it.
    virtual void MarkPoint(const FPoint& point, const RGBColor& colour, const char* text) = 0;
};

// Where the observer stands, as the horizon rules need it.
struct THorizonContext {
    bool horizonShown = false;        // the solar-system layer's horizon options are on
    bool onBodySurface = false;       // the location is on a body's surface
    double bodyRadiusAU = 0.0;        // that body's radius
    double altitudeMetres = 0.0;      // the observer's height above the surface
};

class TProjectorHost {
public:
    virtual ~TProjectorHost() = default;

    // Application preferences.
    virtual bool IsHorizonKeepingOn() const { return true; }
    virtual double GetHorizonKeepingAltitudeDegrees() const { return 25.0; }
    virtual double GetHomeFieldOfView() const { return 1.7453292519943295; }
    // The field-of-view menu's choice that makes the projection's standard angle the home field.
    virtual bool IsHomeStandardAngle() const { return false; }
    virtual double GetFisheyeBlend() const { return 0.5; }
    virtual double GetDomeTilt() const { return 0.2; }

    // Edition profile.
    virtual bool AllowsHorizonCentring() const { return true; }
    virtual bool IsDomeMode() const { return false; }

    // Localizer. Frame kinds: 1 local horizon, 2 galactic, 3 ecliptic, 4 J2000, 5 of date,
    // 6 the view's base frame, 7 supergalactic.
    virtual int32_t GetOrientationFrame() const { return 1; }
    // The matrix taking vectors of the kind into the base frame.
    virtual void GetFrameMatrix(int32_t kind, TMatrix& outMatrix);
    // Base frame to the kind, the kind to the base frame, and between two kinds.
    virtual void ToFrame(int32_t kind, const TCartesian& in, TCartesian& out);
    virtual void FromFrame(int32_t kind, const TCartesian& in, TCartesian& out);
    virtual void ConvertVector(int32_t fromKind, int32_t toKind, const TCartesian& in,
                               TCartesian& out);
    virtual bool IsNotInSpaceship() const { return true; }
    // The localizer as a broadcaster of 10008, 10013 and 10014; null when there is none.
    virtual LBroadcaster* GetLocalizerBroadcaster() { return nullptr; }

    // Situation: false when there is no location.
    virtual bool GetHorizonContext(THorizonContext& /*outContext*/) const { return false; }

    // The debug floater, null when it is not open.
    virtual TDebugReport* GetDebugReport() { return nullptr; }

    // A host with every default, for projectors made without one.
    static TProjectorHost& GetDefault();
};
