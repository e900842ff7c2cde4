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
#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/BodyDrawList.h"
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
#include "render/chunker/SurfaceBody.h"

#include <cstdint>
#include <vector>

class LStream;
class LString;
class TBodyDisplay;
class TBodySituation;
class TLocalizer;
class TOpenGLDrawer;
class TOptions;
class TOrbitDrawer;
class TPlanetPath;
class TRingDrawer;
class TPlanetSelection;
class TBodyScene;
struct SPlanetOptionSettings;
class TValueList;
struct SBodyShadow;
struct SPluginObjectRecord;
class TGLColour;
struct TGLPolygon;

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

// The program-wide generation of the situations' body trees: it moves on whenever a body of a
// situation is made or destroyed and whenever a situation takes up or gives up a tree, so a body
// pointer remembered with the generation it was found in is still valid while that generation
// is current (and a situation made again at a freed address never matches an old one).
uint64_t GetBodyTreeGeneration();
void AdvanceBodyTreeGeneration();

// The maker of a body's selection (the solar system's planet selection installs it); null
// leaves NewSelection without one.
using TBodySelectionMaker = TPlanetSelection* (*)(TDynamicPlanet& body);
void SetBodySelectionMaker(TBodySelectionMaker maker);
TBodySelectionMaker GetBodySelectionMaker();

class TDynamicPlanet : public TFamilyObject,
                       public LListener,
                       public LBroadcaster,
                       public TSituationPlanet,
                       public TSurfaceBody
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
    // A new selection of the body (the caller's); null without the installed maker.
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
    // The same for a location: false for a body without a parent.
    bool GetPointOnParent(TPolar& outPoint, double& outAltitudeMetres) override;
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
    // A unit direction of date from the observer turned as the observer's motion turns it (the
    // aberration the direction of the body and the stars have): every point of the drawn globe
    // goes through it, so the disc stands where the body is placed and picked.
    void ToSeenDirection(TCartesian& ioDirection) const;
    // The reverse turn, for a window direction going back to the globe.
    void FromSeenDirection(TCartesian& ioDirection) const;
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

    // ---- Day and night (TerminatorPoints.cpp) ----
    // Appends count points of the terminator, the great circle at right angles to the Sun's
    // direction, at the base radius plus the extra radius (AU) on the flattened surface, turned
    // by the orientation into the frame of the position; the first lies on the equator. The
    // body is brought up to date for its situation first. Nothing for a count below 1.
    void GetTerminatorPoints(std::vector<TCartesian>& ioPoints, int32_t count, double extraRadius);
    // True when the north pole lies on the side turned away from the Sun.
    bool IsNorthPoleDark();
    // The orientation at the time the position was computed for (body-fixed to the position's
    // frame).
    void GetCurrentOrientation(TMatrix& out) { GetOrientationAt(out, mComputeTime); }

    // ---- What a location reads (TSituationPlanet) ----
    void ToFlattenedSurface(TCartesian& ioVector) override { ApplyFlattening(ioVector); }
    void GetRotationMatrixAt(TMatrix& out, double epoch) override { GetOrientationAt(out, epoch); }
    LBroadcaster& GetBroadcaster() override { return *this; }
    void ApplyFlattening(TCartesian& ioVector) override;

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
    // Moves each switch of the body and its descendants that is still fading by the step (a
    // share of a full swing); true while one of them has not reached its state.
    bool AdvanceSwitchFades(double step);
    void SetDisplayDiameter(double value, bool withChildren);
    void GetOrbitColour(RGBColor& out, uint8_t variant);
    void WriteOrbitSettings(TValueList& list, bool orbit, bool skyTrail, bool horizonTrail);
    void WriteOrbitSettingsTree(TValueList& list, bool recursive);
    void ReadOrbitSettingsTree(const TValueList& list);
    void WriteDisplayDiameters(int32_t& counter, TValueList& list, bool always);
    // The body's size factor as entry number counter (10070/79 + n: name, comma, blank, the
    // factor with 15 decimals) when forced or above the default 1, then its children's above
    // the default, unforced; the counter moves on with each entry and nothing is written past 20.
    void WriteSizeSettings(int32_t& counter, TValueList& list, bool force);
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

    // ---- Orbits around the parent (bodies/orbits/BodyOrbits.cpp) ----
    // The kind's options are on and the orbit switch is on or still fading out.
    bool IsOrbitVisible() const;
    // Enters, at its serial, every body of the subtree that has a child with a visible orbit
    // (the table grows as needed).
    void CollectOrbitParents(std::vector<TDynamicPlanet*>& ioParents);
    // A frame's cycle around this body: its children's drawers made, the far arcs (pass 1)
    // before the body is drawn, the near arcs (pass 2) after it, the drawers released.
    void PrepareChildOrbits(TBodyScene& scene);
    void DrawChildOrbits(TBodyScene& scene, int32_t pass);
    void ReleaseChildOrbitDrawers();
    TOrbitDrawer* GetOrbitDrawer() const { return mOrbitDrawer; }
    // Draws the sky and horizon paths with their switches' levels in the path pen, and deletes
    // a path whose switch has faded out (bodies/orbits/BodyPaths.cpp).
    void DrawPaths(TBodyScene& scene);
    // The orbit matrix as the last refresh left it (orbital plane to frame 5).
    const TMatrix& GetOrbitMatrixField() const { return mOrbitMatrix; }

    // ---- Shadows ----
    bool GetShadowFactor(double& darkness, const TCartesian& point) override;
    void CollectShadows(TArray<SBodyShadow>& out, bool outline);
    void AddShadowFrom(TDynamicPlanet& caster, bool casterIsParent, TArray<SBodyShadow>& out,
                       bool outline);

    // ---- The frame's screen geometry and lighting (bodies/draw/BodyFrameGeometry.cpp) ----
    // The window point, size and frame stamp for the scene's frame (always again while printing).
    void PrepareForScene(TBodyScene& scene);
    // PrepareForScene, then the view frame, the light, the phase, the fallback point and the
    // horizon values, at most once per scene frame.
    void PrepareShading(TBodyScene& scene);
    // The view direction in the body's frame and the Sun's direction on the ring plane.
    void GetRingGeometry(TCartesian& outViewDirection);
    // A frame-5 direction to the window, or a point pushed out of the window; true when it
    // projected.
    bool ProjectDirection(const TCartesian& direction, FPoint& outPoint);
    // The limb as count window points (growth: a fraction of the radius outward).
    void BuildLimbOutline(double growth, std::vector<TSurfaceVertex>& outPoints);
    // The body as its three-dimensional model; false when it has none or it cannot be placed.
    bool DrawModel(TBodyScene& scene);
    bool HasModelToDraw();
    // The shown surface-feature outlines over the disc, through the outline hook.
    void DrawSurfaceFeatureOutlines(TBodyScene& scene, const SPlanetOptionSettings& planet);
    // The limb as a polygon of window points (unprojected points take the fallback point).
    void BuildLimbPolygon(double growth, TGLPolygon& outPolygon);
    void DrawLimbShape(bool fill, int32_t drawMode, const TGLColour& colour, double growth,
                       const FRect* scissor);
    // The disc's window rectangle with its halo margin.
    void GetDiscBounds(FRect& outBounds);
    void DrawDiscShape(bool fill, int32_t drawMode, const TGLColour& colour) override;
    // The options of the body's kind as the drawing reads them.
    SKindOptions GetOptionsForKind() const;
    // No dark-side polygon: the whole disc (mode 1).
    virtual bool BuildDarkOutline(uint8_t& outMode, TGLPolygon& outPolygon);
    const FPoint& GetWindowPoint() const { return mWindowPoint; }
    bool IsWindowPointProjected() const { return mProjected; }
    double GetPixelDiameter() const { return mPixelDiameter; }
    double GetPixelRadius() const { return mPixelRadius; }
    double GetAngularDiameter() const { return mAngularDiameter; }
    double GetPhaseCosine() const { return mPhaseCosine; }
    const TCartesian& GetLightDirection() const { return mLightDirection; }
    const FPoint& GetFallbackPoint() const { return mFallbackPoint; }
    const TMatrix& GetViewMatrix() const { return mViewMatrix; }
    double GetHorizonDistanceField() const { return mHorizonDistance; }
    bool IsVeryClose() const { return mVeryClose; }
    // Whether the observer sees the face of the rings the Sun lights (GetRingGeometry's).
    bool AreRingsLitFromFront() const { return mRingsLitFromFront; }

    // ---- Surface geometry (bodies/draw/BodySurfaceGeometry.cpp) ----
    uint8_t ProjectSurfacePoint(const TCartesian& point, FPoint& outPoint) override;
    uint8_t ProjectSurfacePointToLimb(const TCartesian& point, FPoint& outPoint,
                                      bool& outMovedToLimb);
    void MoveToLimb(TCartesian& ioPoint) override;
    uint8_t ProjectSurfacePointEx(const TCartesian& point, FPoint& outPoint, double& outShade,
                                  float outNormal[3], double& outDistance);
    void MakeWindowPoint(const TCartesian& point, const FRect& clip,
                         TSurfaceVertex& outVertex) override;
    bool IntersectRay(const TCartesian& origin, const TCartesian& direction, TCartesian& outHit,
                      bool clampToLimb, bool farSide, bool useBaseRadius);
    bool WindowPointToSurface(const FPoint& point, TCartesian& outPoint, bool farSide) override;
    bool IsNorthPoleShaded();
    double GetObserverHeight() override;
    double GetHorizonDistance(double elevationMetres) override;
    bool IsObserverNearSurface();

    // ---- TSurfaceBody ----
    double GetSurfaceRadius() override { return GetRadius(); }
    double GetSurfaceFlattening() const override;
    int32_t GetSurfaceIdentifier() const override { return TFamilyObject::GetIdentifier(); }
    void PrepareShading() override;
    bool GetSurfaceWindowCentre(FPoint& outCentre) override;
    bool GetObserverSurfaceDirection(TCartesian& outDirection) override;
    void GetSurfaceViewMatrix(TMatrix& outMatrix) override { outMatrix = mViewMatrix; }
    void GetSurfaceLightDirection(TCartesian& outDirection) override;
    void GetSurfacePlaces(std::vector<TSurfacePlace>& outPlaces, bool withHome) override;
    TRenderScene* GetSurfaceScene() override;
    bool IsSceneDrawing() override;

    // ---- Apparent size, visibility and picking (bodies/draw/BodyVisibility.cpp) ----
    void UpdateSizeFactor(TBodyScene& scene);
    double GetApparentDiameterPixels(TBodyScene& scene);
    // Whether an orbit of the size (AU) spans 4 pixels at the scale (pixels per radian).
    bool IsOrbitLargeEnough(double pixelsPerRadian, double size) const;
    bool IsOnScreen(TBodyScene& scene, FPoint& outPoint);
    bool IsWorthDrawing(TBodyScene& scene, const SWindowExtent& extent);
    bool IsShownByOptions();
    // The body (this or a descendant) under the window point, with its score (1e30: none).
    TDynamicPlanet* FindBodyAt(TBodyScene& scene, float v, float h, double& outScore);
    // Reports this body and its shown descendants whose separation from the direction is below
    // the limit.
    void CollectBodiesNear(const TBodyNearCallback& report, TBodyScene& scene,
                           const TCartesian& direction, double limit);

    // ---- The per-frame walk (bodies/draw/BodyFrameWalk.cpp) ----
    // Prepares this body and its subtree for the frame: positions to the view's accuracy, trail
    // points, the draw-list entries and the label candidates. The walk starts at the root with
    // the observer's position relative to the Sun.
    void PrepareFrame(TBodyScene& scene, const TCartesian& observer, const SWindowExtent& extent,
                      bool skipTrails, TBodyDrawListSink& list);
    void PrepareChildren(TBodyScene& scene, const TCartesian& observer,
                         const SWindowExtent& extent, bool skipTrails, TBodyDrawListSink& list);
    // 1 on screen, 2 prepare the children, 4 has a trail.
    int16_t GetDrawFlags(TBodyScene& scene, const SWindowExtent& extent,
                         const TCartesian& observer, bool hasTrail);
    bool NeedsPreparation();
    bool MayCastShadowOnParent();

    // ---- Drawing one body (bodies/draw/BodyDrawing.cpp) ----
    // Draws the body in its form for the scene; true when the disc was drawn.
    bool Draw(TBodyScene& scene);
    bool AreLabelsShown();
    // The lit globe with the body's map, or false (the plain disc is then the caller's).
    bool DrawLitGlobe(TBodyScene& scene, double level);
    // False for an Earth satellite before its launch while launches are filtered.
    bool IsSatelliteCurrent(TBodyScene& scene);
    // The comet as its disc or its nucleus; true when the disc was drawn.
    bool DrawComet(TBodyScene& scene);
    // The shadows other bodies cast on the disc (the lit globe shades them itself).
    void DrawShadowsOnDisc(bool fill, bool outline);
    // The frame's casters of shadows on this body, for the lit globe.
    void CollectShadowCasters();
    // The share of the Sun the frame's shadow casters hide from a body-frame surface point.
    float GetSurfaceShadow(const TCartesian& point, float& outRedGlow) override;
    // Draws the ground under an observer standing on the body (the horizons' hook,
    // TBodyServices::drawObserverGround; nothing without it).
    virtual void DrawObserverGround(TBodyScene& scene);
    // The label style's marker: a ring in the label colour 4 pixels outside the body's disc (of 10
    // pixels radius at least, round a point), for the planets and the Sun while their labels are on and
    // the planet options ask for markers (OpenGL only).
    void DrawBodyMarker(TBodyScene& scene);
    // The horizon mask's display list (0: none yet), deleted with the body while a context is
    // current; and whether the last scenery drawing drew the scenery.
    uint32_t GetHorizonDisplayList() const { return mDisplayList; }
    void SetHorizonDisplayList(uint32_t list) { mDisplayList = list; }
    bool WasSceneryDrawn() const { return mSceneryDrawn; }
    void SetSceneryDrawn(bool drawn) { mSceneryDrawn = drawn; }

    // ---- Plug-ins (bodies/draw/BodyPluginRecord.cpp) ----
    // The drawn body's plug-in object record (cleared by InitPluginObjectRecord before).
    void FillPluginObjectRecord(SPluginObjectRecord& record);
    // The one-line description (name, J2000 direction, distance, magnitude, diameter, phase,
    // ecliptic position) into a 256-byte buffer as a length-prefixed text.
    void GetPluginDescription(TBodyScene& scene, unsigned char* buffer);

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
    void SetDrawMode(TOpenGLDrawer* drawer, bool lit) override;               // 17
    // The Sun-centred position; the parents are evaluated at the time less their light times.
    void GetPositionAt(TCartesian& out, double accuracy, const double* time) override; // 18
    double GetRotationAngle(double time, double extra) override;             // 19
    virtual double GetElongationFromParent();                                // 20
    void GetOrientationMatrix(double time, const TPolar& surfacePoint,
                              TMatrix& out) override;                        // 21
    virtual bool IsInFrontOfParent();                                        // 22
    virtual bool IsEclipsingSun();                                           // 23
    virtual bool IsBehindParent();                                           // 24
    bool IsObserverBody() override;                                          // 25
    void GetRelativePosition(TCartesian& out, const double* time) override;  // 26
    virtual void GetPoleMatrix(TMatrix& out, double time);                   // 27
    virtual void ComputeOrbitPosition();                                     // 28
    virtual double GetSemiMajorAxis();                                       // 29
    virtual void UpdateOrbitPosition();                                      // 30
    virtual void UpdateOrientation(double time);                             // 31
    virtual void UpdateForTime(double accuracy);                             // 32
    // The rings around the globe's drawing: the far part before it (true when that completed
    // the rings), the near part after it; ringView is GetRingGeometry's vector.
    virtual bool CanDrawRings();                                             // 33
    virtual bool DrawBackRings(const TCartesian& ringView);                  // 34
    virtual void DrawFrontRings(const TCartesian& ringView);                 // 35
    virtual void DrawRingShadow(TRingDrawer& drawer);                        // 36

protected:
    // The second-stage label of a drawn body into its kind's name list.
    void OfferLabel(TBodyScene& scene, bool showLabel, int16_t magnitude);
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
    bool mSceneryDrawn = false;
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
    TCartesian mAberration; // the observer's velocity over c, of date, when mDirection was made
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
    void DetachDescription();

    int32_t mComputeCount = 0;
    // The bodies whose shadows fall on this one in the frame being drawn (not owned).
    std::vector<TDynamicPlanet*> mShadowCasters;
    // The parent as a body of the situation, kept for the node it was found for.
    mutable const TFamilyObject* mParentNode = nullptr;
    mutable TDynamicPlanet* mParentBody = nullptr;
};
