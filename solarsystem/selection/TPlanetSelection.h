#pragma once
// The selection of one body of the body database ('PSel'): the Sun, a planet, a moon, a comet, an
// asteroid, a satellite or a spacecraft. It keeps only the body's identifier and, at times, a
// point of the body's surface (with its height and the location mode it came from), and finds the
// body again for every question: its catalogue description in the database, its state in a
// situation's tree through a one-entry cache that is keyed by the situation and the body-tree
// generation, so it never answers a body that is gone. Records: the stream form (versions 2 to
// 33) and the value-list form, which names the body by name and kind. Main thread.

#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"
#include "math/TPolar.h"
#include "solarsystem/layer/BodySelections.h"

#include <cstdint>
#include <vector>

class TDynamicPlanet;
class TPlanetLayer;
class TSituation;
class TStaticPlanet;

class TPlanetSelection : public TSelection, public TBodySelection, public TSurfacePointSelection
{
public:
    static constexpr OSType kClassID = FourCC("PSel");
    static constexpr int32_t kLayerID = 10000;
    static constexpr int32_t kDrawOrder = 10000;
    // The height of a clicked surface point (metres).
    static constexpr double kClickedPointHeightMetres = 3.0;

    // The selection of a catalogue body; cannot fail.
    explicit TPlanetSelection(TStaticPlanet& body);
    // The selection of the database's body with the identifier; raises 'nilP' when there is none.
    explicit TPlanetSelection(int32_t bodyIdentifier);
    // Copies the body, the surface point, its flag and the location mode; the landing flag and
    // the cache start empty.
    TPlanetSelection(const TPlanetSelection& other);
    // The record form: the stream after its class code, or, with null, the value-list record being
    // read. Raises 'asrt' or 'nilP' (the whole stream record read first) when the record names no
    // body, and err_ReadPastEnd for a stream cut short.
    explicit TPlanetSelection(LStream* stream);

    // Registers 'PSel' with the class registry.
    static void RegisterClass();

    // ---- Identity and records ----
    OSType GetClassID() const override { return kClassID; }
    TSelection* Clone() const override { return new TPlanetSelection(*this); }
    void WriteStream(LStream& stream) const override;
    void WriteValueList(TValueList& list, int32_t record) const override;
    int32_t GetBodyIdentifier() const override { return mBodyIdentifier; }

    // ---- The two lookups every answer rests on (not owned by the caller) ----
    // The body's state in the situation: once found it is answered from the cache while the
    // situation and the body-tree generation stay the same; null without a situation or when the
    // situation's tree lacks the body (the cache then stays as it was).
    TDynamicPlanet* GetDynamicPlanet(SelectionSituation* situation) const;
    // The catalogue body: the situation's body's description, else the database's body with the
    // identifier (searched each time); null when the database has none.
    TStaticPlanet* GetStaticPlanet(SelectionSituation* situation) const;
    // How many times the situation's tree was searched (for the checks that the cache holds).
    int32_t GetTreeSearchCount() const { return mTreeSearches; }

    // ---- Labels and window place ----
    // Comets, satellites, asteroids and spacecraft use their own options' font; every other body
    // the planet layer's (the base's answer).
    TFontFace* GetLabelFont(LayerScene* scene) const override;
    // The body's window point and half its drawn diameter; true while its centre lies within the
    // label margin (1000 by 300 pixels at scale 1) of the window. Without the body: false, the
    // outputs untouched.
    bool GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const override;
    // Six visible radii over the distance, both ways; untouched nearer than two radii.
    void GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const override;

    // ---- Position ----
    bool IsAliveAt(SelectionSituation* situation) const override;
    // Metres from the observer; -1.0 without the body.
    double GetDistance(SelectionSituation* situation) const override;
    // The unit direction from the observer in frame 4; untouched without the body.
    void GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const override;
    // The body's place in space (AU from the tree's root, frame 4), at the surface point while it
    // stands for one; false and untouched without the body.
    bool Get3DPosition(TCartesian& outPosition, SelectionSituation* situation) const override;
    bool IsFixedObject() const override { return false; }

    // ---- Names, codes and values ----
    double GetMagnitude(SelectionSituation* situation) const override;
    float GetApparentDiameter(SelectionSituation* situation) const override;
    // A stored name wins; else the body's display name; empty without a body.
    void GetName(LString& outName, SelectionSituation* situation) const override;
    // The body's catalogue name (untranslated); empty without a body.
    void GetObjectName(LString& outName, SelectionSituation* situation) const override;
    // The semi-major axis (AU); 0.0 without a body or an element set.
    double GetOrbitValue(SelectionSituation* situation) const override;
    OSType GetObjectType() const override;
    int16_t GetKindCode() const override { return mObjectCode; }
    // The object code plus one (0 stays 0): the number handed to plug-ins.
    int16_t GetBodyCode() const override { return mObjectCode == 0 ? int16_t(0) : int16_t(mObjectCode + 1); }
    // The body's second code in the database; -1 without the body.
    int16_t GetBodyNumber() const;
    double GetIlluminatedPercent(SelectionSituation* situation) const override;
    bool IsSolarSystemBody() const override { return true; }
    // Identifiers 0 to 38 are their own key; others the name's hash plus the kind (the identifier
    // when the body left the database).
    uint32_t GetCatalogueIndex(SelectionSituation* situation) const override;
    bool HasSurfaceFeatures(LayerScene* scene) const override;
    bool HasSurfaceOutlines(LayerScene* scene) const;
    bool IsEqual(const TSelection& other) const override;

    // ---- The body against its parent (false without the body) ----
    bool IsBehindParent(SelectionSituation* situation) const;
    bool IsInFrontOfParent(SelectionSituation* situation) const;
    bool IsEclipsed(SelectionSituation* situation) const;
    bool IsInParentShadow(SelectionSituation* situation) const;

    // ---- Context menu and commands (PlanetSelectionMenu.cpp, PlanetSelectionCommands.cpp) ----
    // The base's rows, then the body's: going there (with the clicked place), the trajectory
    // start, marking the nearest named feature, the Sun's ecliptic or any body's orbit switch, its
    // two path switches, the Sun's glare submenu, the Moon's enlargement and printing a chart. A
    // click on a disc over 105 pixels stores its place (3.0 m up) for the go-to. Rows that need
    // the body in the scene's situation, or its catalogue body, are left out without it.
    void AddContextMenuItems(LayerScene* scene, const FPoint& point, std::vector<TContextualMenuItem>& ioItems,
                             bool outsideSkyView) override;
    // The Sun's glare submenu (1042-1045) in place of its row 1041, built anew each time; false
    // (inserted here) for that row, the base's answer for the others.
    bool BuildContextMenu(void* menu, TContextPopupHelper* helper, const TContextualMenuItem& entry) override;
    // The body's commands; every other number goes to the base.
    bool ObeyCommand(LayerScene* scene, int32_t command) override;
    // Puts the observer on or above the body (the context is the sky view's TScene) as one
    // undoable change: at a clicked place 3.0 m up, at a stored point at its height, else four
    // radii up keeping the coordinates of a place on another body. Nothing without the body.
    void GoToObject(void* context) override;
    // Each inverts one display switch of the body as one undoable change; nothing without the
    // body in the scene's situation.
    void ToggleOrbit(LayerScene* scene);
    void ToggleHorizonPath(LayerScene* scene);
    void ToggleSkyPath(LayerScene* scene);
    // The situation's time at the start of a spacecraft's trajectory, plus 5 seconds.
    void GoToTrajectoryStart(LayerScene* scene);
    // Opens the map link (10031/26) of the stored surface point with the view's ground spans.
    void OpenMapLink(LayerScene* scene);
    // Mark or unmark, in the body's list every document shares, the named feature nearest the
    // stored surface point (within 90 degrees); nothing without one.
    void MarkNearestSurfaceFeature(LayerScene* scene);
    void UnmarkNearestSurfaceFeature(LayerScene* scene);

    // ---- The surface point ----
    // The body-fixed longitude and latitude under the window point; false while the body is drawn
    // 105 pixels across or less, or the point misses it.
    bool GetSurfacePointAt(LayerScene* scene, float v, float h, TPolar& outPoint) override;
    // Stores the longitude and latitude with the height in metres and sets the surface-point
    // flag; the location mode and the landing flag stay.
    void SetSurfacePoint(const TPolar& point, double heightMetres) override;
    // A clicked point: stored at 3.0 m with the landing flag for the next go-to.
    void SetClickedPoint(const TPolar& point, double heightMetres);
    bool HasSurfacePoint() const { return mHasSurfacePoint; }
    void SetHasSurfacePoint(bool on) { mHasSurfacePoint = on; }
    bool HasLandingPoint() const { return mLandingPoint; }
    void ClearLandingPoint() { mLandingPoint = false; }
    const TPolar& GetSurfacePoint() const { return mSurfacePoint; }
    uint8_t GetLocationMode() const { return mLocationMode; }
    void SetLocationMode(uint8_t mode) { mLocationMode = mode; }

private:
    TSituation* SituationOfScene(LayerScene* scene) const;
    // Writes the body's three switches, one of them inverted, as one undoable change.
    void ToggleDisplaySwitch(LayerScene* scene, int32_t which);
    // The nearest named feature to the stored surface point: its names and direction.
    bool FindNearestFeature(TStaticPlanet& body, LString& outName, LString& outSecondName,
                            TCartesian& outDirection) const;
    void ReadPlanetStream(LStream& stream);
    void ReadPlanetRecord(const TValueList& list, int32_t record);
    // Legacy identifiers, the name reconciliation and the final lookup of both readers.
    void CompleteReading(const LString& storedName);

    int32_t mBodyIdentifier = 0;
    int16_t mObjectCode = 0;
    TPolar mSurfacePoint{0.0, 0.0, 0.0}; // longitude, latitude (radians), height (metres)
    bool mHasSurfacePoint = false;
    uint8_t mLocationMode = 0;
    bool mLandingPoint = false; // one go-to lands on the surface point

    // The cache of GetDynamicPlanet (never stored or copied; nothing here is owned).
    mutable const SelectionSituation* mCachedSituation = nullptr;
    mutable uint64_t mCachedGeneration = 0;
    mutable TDynamicPlanet* mCachedBody = nullptr;
    mutable int32_t mTreeSearches = 0;
};

// Fills the map template's "_lat_" and "_long_" (degrees, 6 decimals, the longitude within
// (-180, 180]) and "_vfov_" and "_hfov_" (the ground spans seen straight down from the elevation,
// degrees, 1 decimal; 5.0 both when a view edge passes beside the Earth), each its first
// occurrence, the numbers always in the C locale's form.
void FillMapLink(LString& ioTemplate, const TPolar& point, double elevationMetres, double widthAngle,
                 double heightAngle);

// The selection of the body of a situation, for the situations' and the bodies' makers; null
// without a catalogue body.
TSelection* NewBodySelection(TDynamicPlanet* body);
