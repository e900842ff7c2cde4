#pragma once
// A solar-system body in one situation: where it is at the situation's time for the
// situation's observer (positions relative to its parent and to the Sun, direction, distance,
// orientation), its magnitude and eclipse cache, its drawing state and the user's displays of
// it (orbit, sky trail, horizon trail, fixed display size). One per catalogue body, made by the
// body's description (TStaticPlanet::NewDynamicPlanet) and linked into the situation's tree
// under the Sun. Positions are brought up to date lazily: a body is current when its stamps
// equal the situation's change stamp.
//
// Units: AU, radians, times in Julian centuries of dynamical time from J2000.0; vectors in the
// true equator and equinox of date (frame 5) unless a name says otherwise.

#include "bodies/catalogue/TFamilyObject.h"
#include "bodies/dynamic/TBodySwitch.h"
#include "bodies/elements/TOrbitalElementsRecord.h"
#include "bodies/planets/TStaticPlanet.h"
#include "astro/location/SituationPlanet.h"
#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TArray.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class LStream;
class LString;
class TBodyDisplay;
class TBodySituation;
class TLocalizer;
class TOpenGLDrawer;
class TOptions;
class TOrbitDrawer;
class TPlanetPath;
class TPlanetSelection;
class TBodyScene;
class TValueList;
struct SBodyShadow;
class TGLColour;

// Messages a body sends (plain messages, both data words 0).
enum : MessageT {
    msg_BodyDestroying = 9730,
    msg_BodyOrbitSwitched = 10300,
    msg_BodySkyTrailSwitched = 10301,
    msg_BodyHorizonTrailSwitched = 10302,
    msg_BodyDisplayDiameterSet = 10317,
};

// Eclipse states kept with the magnitude. Bodies: none, in the parent's penumbra, partly or
// wholly in its umbra. The Sun: none, partial somewhere on the Earth, total, annular.
enum : uint8_t {
    kNotEclipsed = 0,
    kInPenumbra = 1,
    kPartlyInUmbra = 2,
    kWhollyInUmbra = 3,
    kSunPartialEclipse = 2,
    kSunTotalEclipse = 3,
    kSunAnnularEclipse = 4,
};

// The magnitude cache's "not computed".
constexpr int16_t kMagnitudeNotComputed = 0x7fff;
// 5 metres in AU: the least distance between the observer and a body.
constexpr double kLeastObserverDistance = 3.342293562027897e-11;
// Kind filter that matches every body kind.
constexpr int32_t kAnyBodyKindFilter = 0x7ffffffe;
// Accuracy of the coarse first pass of the light-time step (3 degrees).
constexpr double kCoarseAccuracy = 0.05235987755982989;
constexpr double kRadiansPerArcsecond = 4.84813681109536e-6;
constexpr double kArcsecondsPerRadian = 206264.80624709636;
constexpr double kMetresPerAU = 149597870660.0;

// Light time (Julian centuries) for a distance in AU; 0 in the galaxy-atlas edition. Above
// 100 AU the light time of 100 AU.
double GetLightTime(double distance, bool galaxyAtlasEdition = false);

class TDynamicPlanet : public TFamilyObject,
                       public LListener,
                       public LBroadcaster,
                       public TSituationPlanet
{
public:
    TDynamicPlanet(TStaticPlanet* description, int32_t identifier, int32_t parentIdentifier,
                   TBodySituation* situation);
    ~TDynamicPlanet() override;
    TDynamicPlanet(const TDynamicPlanet&) = delete;
    TDynamicPlanet& operator=(const TDynamicPlanet&) = delete;

    // ---- The description and the situation ----
    // Attaches the body to a description (null: detached); resets every cache.
    void SetStaticPlanet(TStaticPlanet* description);
    TStaticPlanet* GetStaticPlanet() override { return mDescription; }
    const TStaticPlanet* GetDescription() const { return mDescription; }
    TBodySituation* GetSituation() const { return mSituation; }
    // Caches the situation's frame converter and the solar-system layer's display in this body
    // and all its descendants.
    void AttachToSituation();
    TLocalizer* GetLocalizer() const { return mLocalizer; }
    TBodyDisplay* GetDisplay() const { return mDisplay; }
    // The scene the body is being drawn in (null outside a frame's drawing).
    TBodyScene* GetDrawScene() const { return mDrawScene; }
    void SetDrawScene(TBodyScene* scene) { mDrawScene = scene; }

    // ---- Tree ----
    TDynamicPlanet* FindDynamicByID(int32_t identifier);
    // The parent as a body of the situation (null for the root).
    TDynamicPlanet* GetParentBody() const;
    bool HasMoons() const;
    int32_t GetIdentifier() const override { return TFamilyObject::GetIdentifier(); }
    TSituationPlanet* GetParentPlanet() override { return GetParentBody(); }

    // ---- Size ----
    double GetBaseRadius() const;
    double GetSizeFactor() const { return mSizeFactor; }
    void SetSizeFactor(double factor) { mSizeFactor = factor; }
    double GetRadius() override { return GetBaseRadius() * mSizeFactor; }
    double GetOuterRadius() const;
    double ComputeComaRadius() const;
    // The angular radius seen from distance with the size factor (radians).
    double GetAngularRadius(double distance, double sizeFactor);

    // ---- Stamps and directions ----
    bool IsCurrent(int32_t stamp) const { return mObserverStamp == stamp; }
    TDynamicPlanet* FindCurrentAncestor(int32_t stamp);
    TDynamicPlanet* GetDisplayDirection(TCartesian& out);
    bool GetDistance(int32_t stamp, double& outDistance) const;
    void GetOrbitPlanePosition(TPolar& out, double time);
    void GetOrientationAt(TMatrix& out, double time);
    TPlanetSelection* NewSelection();

    // ---- Position update ----
    // Brings the observer vector up to date for the accuracy (radians); nothing while both
    // stamps are current.
    void UpdateApparentPosition(double accuracy);
    // Recursive worker: the parent first, then the light-time step of this body; out receives
    // the observer vector.
    void ComputeApparentPosition(double accuracy, const TCartesian& observer, TCartesian& out);
    // The light-time step of one body; origin is the observer for the Sun, else minus the
    // parent's observer vector.
    void UpdateObserverVector(double accuracy, const TCartesian& origin);
    void SetComputeTime(double time) { mComputeTime = time; }
    double GetComputeTime() const { return mComputeTime; }
    double GetComputedTime() const { return mComputedTime; }
    // The generic update from the element set or the satellite propagator.
    void RecomputePosition(double accuracy);
    void ResetComputation(double time);
    void ResetAllCaches();
    // Refreshes the orbit matrix when the time moved by 1% of the period.
    void UpdateOrbitMatrix(double period, double time);
    void GetOrbitMatrix(TMatrix& out, double time);
    // The position along the orbit from the mean anomaly or the near-parabolic anomaly quantity
    // (a non-finite anomaly keeps the last position).
    void ComputeEllipticPosition(double meanAnomaly, double eccentricity);
    void ComputeNearParabolicPosition(double anomaly, double eccentricity);
    // The point below the body on its parent (planetographic) and the altitude in metres.
    void GetPointBelow(TPolar& outPoint, double& outAltitude);
    // Copies the Sun-centred position.
    void GetPosition(TCartesian& out) override { out = mAbsolutePosition; }
    // The orbit-orientation period of the description (centuries; 100000 without one).
    double GetOrbitPeriod() const;

    // ---- Phase and the Moon ----
    // Elongation from the Sun in ecliptic longitude, seen from the parent, [0, 2 pi).
    double GetSunElongation();
    double GetLunarAge();
    // The phase index 0-7 of an elongation.
    static int32_t GetPhaseIndex(double elongation);
    // The phase name (string list 10061), with the age when asked; returns the phase index.
    int32_t GetLunarPhaseName(bool withAge, LString& outText);
    // The Julian date (UT) of the principal phase (index 0, 2, 4, 6) near the date; -1 when the
    // date is not in that phase's window. The situation's time is not touched.
    double FindPhaseTime(double julianDate, int32_t phaseIndex);
    // The same evaluated for a time other than the situation's (a private time).
    double GetSunElongationAt(double julianDate);

    // ---- Accessors of the state ----
    const TCartesian& GetRelativePositionField() const { return mRelativePosition; }
    const TPolar& GetOrbitPlanePositionField() const { return mOrbitPlanePosition; }
    const TCartesian& GetAbsolutePosition() const { return mAbsolutePosition; }
    double GetAbsoluteDistance() const { return mAbsoluteDistance; }
    const TCartesian& GetObserverVector() const { return mObserverVector; }
    double GetObserverDistance() const { return mDistance; }
    const TCartesian& GetDirection() const { return mDirection; }
    const TCartesian& GetBaseDirection() const { return mBaseDirection; }
    bool IsObserverInside() const { return mObserverInside; }
    int32_t GetPositionStamp() const { return mPositionStamp; }
    int32_t GetObserverStamp() const { return mObserverStamp; }
    double GetOrbitAccuracy() const { return mOrbitAccuracy; }
    double GetSeriesAccuracy() const { return mSeriesAccuracy; }
    double GetElementValue() const { return mElementValue; }
    const TOrbitalElementsRecord& GetOrbitRecord() const { return mOrbitRecord; }
    int16_t GetCachedMagnitude() const { return mMagnitude; }
    uint8_t GetCachedEclipseState() const { return mEclipseState; }
    bool IsMuted() const { return mMuted; }
    void SetMuted(bool muted) { mMuted = muted; }
    bool IsPositionUnavailable() const { return mPositionUnavailable; }
    double GetDisplayDiameter() const { return mDisplayDiameter; }
    // How many times the position was computed (for the checks that repeated queries are free).
    int32_t GetComputeCount() const { return mComputeCount; }

    // ---- What a location reads (TSituationPlanet) ----
    void ToFlattenedSurface(TCartesian& ioVector) override { ApplyFlattening(ioVector); }
    void GetRotationMatrixAt(TMatrix& out, double epoch) override { GetOrientationAt(out, epoch); }
    LBroadcaster& GetBroadcaster() override { return *this; }
    void ApplyFlattening(TCartesian& ioVector);

    // ---- Display switches and their settings ----
    void SetOrbitShown(bool on, bool withChildren, int32_t kind);
    void ToggleOrbit(bool on);
    bool IsAnyOrbitShown() const;
    void SetPathShown(bool on, bool withChildren, int32_t kind);
    void SetLocalPathShown(bool on, bool withChildren, int32_t kind);
    void TogglePath(bool on);
    void ToggleLocalPath(bool on);
    bool IsPathShown(bool withDescendants) const;
    bool IsLocalPathShown(bool withDescendants) const;
    void ClearPaths();
    void SetDisplayDiameter(double value, bool withChildren);
    void GetOrbitColour(RGBColor& out, uint8_t variant);
    void WriteOrbitSettings(TValueList& list, bool orbit, bool skyTrail, bool horizonTrail);
    void WriteOrbitSettingsTree(TValueList& list, bool recursive);
    void ReadOrbitSettingsTree(const TValueList& list);
    void WriteDisplayDiameters(int32_t& counter, TValueList& list, bool always);
    void WriteMarkerReset(TValueList& list, bool flag);
    void ReadMarkerReset(const TValueList& list);
    void ClearLocationMarkers(bool withDescendants);
    void WriteLocationMarkers(TValueList& list, int32_t& counter);
    // The binary state records (each list ends with an identifier 0).
    void WriteOrbitFlagsStream(LStream& stream);
    void ReadOrbitFlagsStream(LStream& stream);
    void WriteDisplayDiametersStream(LStream& stream);
    void ReadDisplayDiametersStream(LStream& stream);
    TBodySwitch& GetOrbitSwitch() { return mOrbitShown; }
    TBodySwitch& GetSkyPathSwitch() { return mSkyPathShown; }
    TBodySwitch& GetHorizonPathSwitch() { return mHorizonPathShown; }
    TPlanetPath* GetSkyPath() const { return mSkyPath; }
    TPlanetPath* GetHorizonPath() const { return mHorizonPath; }

    // ---- Shadows ----
    bool GetShadowFactor(double& darkness, const TCartesian& point) override;
    void CollectShadows(TArray<SBodyShadow>& out, bool outline);
    void AddShadowFrom(TDynamicPlanet& caster, bool casterIsParent, TArray<SBodyShadow>& out,
                       bool outline);

    // ---- The body table, in slot order ----
    void ListenToMessage(TMessage& message) override;                         // 1
    virtual void DrawOrbit(TBodyScene& scene, int32_t pass);                  // 2
    virtual void PrepareOrbit(TBodyScene& scene);                             // 3
    virtual bool IsEclipsed();                                               // 4
    virtual bool IsEclipsedWithDepth(bool& outDeep);                         // 5
    virtual bool ComputeParentShadow();                                      // 6
    virtual uint8_t GetEclipseState();                                       // 7
    virtual int16_t ComputeMagnitude(uint8_t& eclipseState);                 // 8
    virtual double GetIlluminatedPercent();                                  // 9
    virtual void DrawDisc(TBodyScene& scene);                                 // 10
    virtual void DrawAsPoint(int32_t magnitudeOffset);                       // 11
    virtual double GetGroundOffset();                                        // 12
    virtual void DrawGround(TBodyScene& scene);                               // 13
    virtual void DrawGroundOverlay(TBodyScene& scene);                        // 14
    virtual bool DrawSurface(bool withSurface);                              // 15
    virtual void SetMaterial(uint8_t kind, TGLColour& out);                  // 16
    virtual void SetDrawMode(TOpenGLDrawer* drawer, bool lit);               // 17
    // The Sun-centred position; the parents are evaluated at the time less their light times.
    void GetPositionAt(TCartesian& out, double accuracy, const double* time) override; // 18
    virtual double GetRotationAngle(double time, double extra);              // 19
    virtual double GetElongationFromParent();                                // 20
    void GetOrientationMatrix(double time, const TPolar& surfacePoint,
                              TMatrix& out) override;                        // 21
    virtual bool IsInFrontOfParent();                                        // 22
    virtual bool IsEclipsingSun();                                           // 23
    virtual bool IsBehindParent();                                           // 24
    virtual bool IsObserverBody();                                           // 25
    virtual void GetRelativePosition(TCartesian& out, const double* time);   // 26
    virtual void GetPoleMatrix(TMatrix& out, double time);                   // 27
    virtual void ComputeOrbitPosition();                                     // 28
    virtual double GetSemiMajorAxis();                                       // 29
    virtual void UpdateOrbitPosition();                                      // 30
    virtual void UpdateOrientation(double time);                             // 31
    virtual void UpdateForTime(double accuracy);                             // 32
    virtual bool CanDrawRings();                                             // 33
    virtual bool DrawBackRings();                                            // 34
    virtual void DrawFrontRings();                                           // 35
    virtual void DrawRingShadow(TBodyScene& scene);                           // 36

protected:
    // The satellite path: true when the propagator gave the position.
    bool ComputeSatellitePosition();
    // The generic update with the element set's orbit whatever the body's theory (the series
    // bodies beyond their span or without a readable series).
    void RecomputeFromElements(double accuracy);
    // Called for each new position (counts computations).
    void CountComputation() { ++mComputeCount; }

    // Fields, in the order of the body's record.
    bool mMuted = false;
    TBodySwitch mOrbitShown;
    TOrbitDrawer* mOrbitDrawer = nullptr; // one frame's, deleted by the layer
    TBodySwitch mSkyPathShown;
    TPlanetPath* mSkyPath = nullptr; // owned
    TBodySwitch mHorizonPathShown;
    TPlanetPath* mHorizonPath = nullptr; // owned
    double mDisplayDiameter = 0.0;
    TBodyScene* mDrawScene = nullptr; // the scene of the frame being drawn; not owned
    bool mPositionUnavailable = false;
    double mComaRadius = 0.0;
    uint32_t mDisplayList = 0;
    TStaticPlanet* mDescription = nullptr;
    int32_t mPositionStamp = -1;
    TCartesian mRelativePosition;
    TPolar mOrbitPlanePosition{0.0, 0.0, 0.0};
    double mComputeTime = 0.0;
    double mComputedTime = -1e25;
    double mOrbitAccuracy = 999999999999.9;
    double mSeriesAccuracy = 999999999999.9;
    TCartesian mAbsolutePosition;
    double mAbsoluteDistance = 0.0;
    int32_t mObserverStamp = -1;
    TCartesian mObserverVector{0.0, 0.0, kLeastObserverDistance};
    double mDistance = kLeastObserverDistance;
    TCartesian mDirection;
    TCartesian mBaseDirection;
    bool mObserverInside = false;
    int16_t mMagnitude = kMagnitudeNotComputed;
    uint8_t mEclipseState = kNotEclipsed;
    bool mVeryClose = false;
    FPoint mModelViewportCentre;
    int32_t mScreenFrame = -1;
    double mPixelDiameter = 0.0;
    double mPixelRadius = 0.0;
    FPoint mWindowPoint;
    bool mProjected = false;
    double mSizeFactor = 1.0;
    double mAngularDiameter = 0.0;
    int32_t mGeometryFrame = -1;
    bool mGroundDrawn = false;
    double mHorizonDistance = 0.0;
    double mHorizonRadiusRatio = 0.0;
    double mHorizonSquareRatio = 0.0;
    double mPhaseCosine = 1.0;
    TCartesian mLightDirection;
    TCartesian mRingSunDirection;
    bool mRingsLitFromFront = false;
    FPoint mFallbackPoint;
    TMatrix mViewMatrix;
    TBodySituation* mSituation = nullptr;
    TLocalizer* mLocalizer = nullptr;
    TBodyDisplay* mDisplay = nullptr; // not owned
    double mOrbitMatrixTime = -1e25;
    TOrbitalElementsRecord mOrbitRecord;
    double mElementValue = 0.0;
    TMatrix mOrbitMatrix;
    double mOrientationTime = -1e25;
    TMatrix mOrientationMatrix;

private:
    int32_t mComputeCount = 0;
    // The parent as a body of the situation, kept for the node it was found for.
    mutable const TFamilyObject* mParentNode = nullptr;
    mutable TDynamicPlanet* mParentBody = nullptr;
};
