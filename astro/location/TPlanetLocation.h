#pragma once
// The observer on a solar-system body or held above it: body, longitude, latitude, elevation,
// the surface mode, time zone and daylight flag, the scenery and a cache of the nearest place.
// It computes its position and local-horizon frame at the body's light-time epoch.

#include "astro/location/TLocation.h"
#include "math/TPolar.h"

class TLocationScenery;
class TPlanetDescription;

constexpr int32_t kSunID = 1;
constexpr int32_t kEarthID = 4;

class TPlanetLocation : public TLocation
{
public:
    static constexpr OSType kClassID = FourCC("PlLo");

    explicit TPlanetLocation(int32_t bodyID);
    TPlanetLocation(const TPlanetLocation& source);
    // Reads the record after its class ID by gStreamVersion. A short or bad record raises the
    // stream error.
    explicit TPlanetLocation(LStream& stream);
    ~TPlanetLocation() override;

    OSType GetClassID() const override;

    bool ReadFromValueList(TValueList& list) override;
    void WriteToValueList(TValueList& list) override;
    // Reads into locals and applies all or nothing: a short or bad record raises the stream
    // error and leaves the location as it was.
    void ReadFromStream(LStream& stream) override;
    void WriteToStream(LStream& stream, int32_t version) override;

    TLocation* Clone() const override;
    bool AcceptsValueList(TValueList& list) override;
    bool IsEqual(TLocation* other) override;
    bool IsNearlyEqual(TLocation* other) override;
    TSelection* NewSelection() override;

    void GetOverviewPosition(TCartesian& out) override;
    double GetOverviewElevation() override;
    void GetReferenceToViewMatrix(TLocationView* view, TMatrix& out) override;
    // The body's own frame; the position is the surface longitude and latitude.
    void GetDragFrame(TLocationView* view, TMatrix& ioFrame) override;
    void GetDragPosition(TCartesian& out) override;
    void SetDragPosition(const TCartesian& position) override;
    void GetUpDirection(TCartesian& out) override;
    void SetUpDirection(const TCartesian& direction) override;
    void GetReferencePoint(TCartesian& out, int32_t& outFrame) override;
    bool IsOnEarth() override;
    TSituationPlanet* GetDynamicPlanet() override;
    int32_t GetBodyID() override;
    double GetHorizonAltitude(bool sixfold) override;
    void ListenToMessage(TMessage& message) override;
    void ComputePosition(TCartesian& out) override;
    void SetElevation(double metres, bool moveClock) override;
    void SetElevationFromScene(double metres, TLocationView* view) override;
    double GetMinimumElevation() override;
    double GetElevation() override;
    bool IsBelowSurface() override;
    // The daylit sky of the Earth and of bodies 6 and 23 by the Sun's altitude at the present
    // time (DaylightSky.h); black, black and 32767 elsewhere, below the surface and without a
    // situation. On the Earth the Moon's shadow darkens it and marks a total eclipse.
    void ComputeDaylightSky(RGBColor* sky, RGBColor* glow, int16_t* magnitude, double* shadowDepth,
                            double* atmosphere) override;
    bool HasAtmosphere() override;
    // The Earth's location texture (string list 10005, item 1) up to 30000 m on the Earth,
    // else the general one.
    TTextureHandle* GetLocationTexture() override;
    // The daylight is shown and the last daylight computation found the observer in the Moon's
    // full shadow.
    bool IsDaylightEclipsed();
    // The Sun's altitude above the local horizon in degrees; NaN without a situation or a Sun.
    double ComputeSunAltitude();
    void ClampElevation(double& ioMetres) override;

    double GetTimeZoneOffset() override;
    void GetLocalDate(SDateRec& outDate) override;
    double LocalDateToJulian(const SDateRec& date) override;
    bool GetDaylightSaving(bool* outDaylight) override;
    bool IsDaylightSaving() override;
    void SetDaylightSaving(bool on) override;

    // The custom name, else a description of the place built from the templates of string list
    // 10260 by elevation, surface mode and the nearest place; allowCachedPlace is handed to
    // FindNearestPlace.
    void GetName(LString& outName, bool allowCachedPlace) override;

    // Information rows: 6705 local date and time, 7001 latitude, 7002 longitude, 6500 the
    // observing conditions, and with the advanced features 6765 local sidereal time; then the
    // base's rows.
    void BuildInfoAtoms(TLocationSituation* situation, TArray<TInfoAtom*>& rows) override;
    void NewInfoAtom(int16_t code, TLocationSituation* situation,
                     TArray<TInfoAtom*>& rows) override;
    void GetInfoText(int16_t code, LString& outText) override;
    // The block's place line (templates 1 or 2 joined with 3), local date line (template 4) and
    // sidereal time line (template 5), each when its switch is on.
    void WriteInfoLines(TInfoTextTarget& target) override;
    // The body's rotation angle at the epoch plus the longitude, [0, 2 pi); NaN without a body.
    double ComputeLocalSiderealAngle(double epoch);

    void SetSituation(TLocationSituation* situation) override;
    void MarkForUpdate() override;
    void ClearUpdateMark() override;
    void ComputeOrientation() override;
    int32_t GetPanelID() override;
    virtual TPlanetDescription* GetStaticPlanet();

    // Coordinates and mode. Non-finite angles are ignored.
    void SetLongitude(double longitude, bool updateTimeZone, bool clearName, bool updateSurface);
    void SetLatitude(double latitude, bool clearName, bool updateSurface);
    double GetLongitude() const { return mSurfacePoint.longitude; }
    double GetLatitude() const { return mSurfacePoint.latitude; }
    const TPolar& GetSurfacePoint() const { return mSurfacePoint; }
    void UpdateSurfacePosition(uint8_t mode, const TCartesian* anchor);
    void SetSurfaceMode(uint8_t mode);
    uint8_t GetSurfaceMode() const { return mSurfaceMode; }
    // The direction the observer hovers in (surface mode 2), in the body-and-parent frame.
    const TCartesian& GetHoverDirection() const { return mAnchor; }

    // Geometry.
    double GetLightTimeEpoch();
    void ComputeSurfaceOffset();
    void FollowAnchor();
    void GetSurfaceOffset(TCartesian& out);

    // Body binding.
    void SetDynamicPlanet(TSituationPlanet* planet);
    void SetBodyID(int32_t identifier);

    // Elevation rules.
    void StoreElevation(double metres, bool moveClock);
    // The elevation (metres) an observer at the position (frame 4, AU) has above this
    // location's surface point: measured from the body's centre along the line through the
    // position. The present elevation without a situation or a body.
    double ComputeElevationAt(const TCartesian& position);
    double GetMinimumOrbitElevation();

    // Scenery and the nearest-place cache.
    void ClearNearestPlace();
    void ChooseDefaultScenery();
    void SetSceneryByName(const LString& name);
    TLocationScenery* GetScenery() const { return mScenery; }
    const LString& GetNearestFeatureText() const { return mNearestFeatureText; }
    // The text that places the observer: the nearest place in its distance band's template
    // (the first set of templates or the second), else the body's display name (the text is
    // left as it was when the body has no name).
    void GetNearestPlaceText(LString& ioText, bool firstSet);
    // The nearest named place of the body (on a small body, of its parent beneath it): the
    // first and second names, the surface distance (km), the observer's position angle seen
    // from the place (radians) and the elevation (metres) of the last full search. With
    // allowCached the answer of the last search stands while the situation is unchanged, or
    // while the observer's distance from the place stays within a tenth (at least 20 km) of
    // the distance found, except on every 40th call of the program. The outputs are always
    // written; true when a place is known.
    bool FindNearestPlace(LString& outCity, LString& outCountry, double& outDistanceKm,
                          double& outDirection, double& outElevation, bool allowCached);
    // The frame of the body and its parent (columns: the body's pole, the direction from the
    // parent to the body, and their cross product, in frame 5). The default frame (columns
    // (0,0,1), (0,1,0), (1,0,0)) for the Sun, without a body, or when the columns cannot be
    // made unit vectors.
    void GetBodyParentFrame(TMatrix& out);
    // The observer's offset from the body's centre (AU) in the body-and-parent frame: the
    // held anchor in surface mode 2, (0, -1, 0) without a situation, else the surface point
    // at the elevation on the unflattened body. Does not bring the location up to date.
    void GetBodyParentOffset(TCartesian& out);

    // Calls of FindNearestPlace over all locations; it wraps as an unsigned count.
    static uint32_t sNearestPlaceCallCount;

protected:
    bool CanCompute() const override;

private:
    // The body radius in AU: the bound body's, else the catalogue's, else 0.
    double GetBodyRadius();
    // The stream record after the class ID, checked, as read into locals.
    struct SStreamRecord
    {
        int32_t bodyID = 0;
        double elevation = 0.0;
        double latitude = 0.0;
        double longitude = 0.0;
        int32_t timeZoneSeconds = 0;
        bool daylightSaving = false;
        uint8_t surfaceMode = 0;
        bool hasScenery = false;
        LStr255 sceneryName;
    };
    static void ReadStreamRecord(LStream& stream, SStreamRecord& out);
    // Refreshes the cached distance and direction from the observer's surface direction when
    // the distance stays within the tolerance of the last full search; false otherwise.
    bool RecheckNearestPlace(const TCartesian& direction, double radiusAU);
    void SearchNearestPlace(TPlanetDescription* planet, double radiusAU);

    TLocationScenery* mScenery = nullptr; // not owned
    LStr255 mNearestFeatureText;
    int32_t mNearestPlaceStamp = 0;
    LStr255 mNearestCity;
    LStr255 mNearestCountry;
    double mNearestDistance = 0.0;
    double mNearestSearchDistance = 0.0;
    double mNearestDirection = 0.0;
    double mNearestElevation = 0.0;
    double mNearestTimeZone = 0.0;
    TCartesian mNearestVector;
    bool mNearestFound = false;
    bool mNearestSearched = false; // a full search ran since the place was last cleared
    bool mInTotalEclipse = false;
    int32_t mBodyID = 0;
    uint8_t mSurfaceMode = 0;
    TCartesian mAnchor{0.0, 0.0, 0.001};
    bool mDaylightSaving = false;
    TPolar mSurfacePoint{0.0, 0.0, 1.0};
    TCartesian mSurfaceOffset;
    bool mSurfaceOffsetValid = false;
    TSituationPlanet* mDynamicPlanet = nullptr; // not owned
    double mElevation = 3.0;
};

// A location on the body seen from close by (five radii up), and one on the body's parent high
// enough to see its orbit; a location on the Earth with the computer's zone.
TPlanetLocation* NewLocationAboveBody(TSituationPlanet& planet);
TPlanetLocation* NewLocationAboveParentBody(TSituationPlanet& planet);
TPlanetLocation* NewHomeLocationFromComputer();

// The offset (frame 5, AU) of a surface point at a distance from the body centre at an epoch.
void GetSurfacePointOffset(TSituationPlanet* planet, double distance, double epoch,
                           const TPolar& point, TCartesian& out, bool flattened);
// Light time in Julian centuries for a distance in AU (capped at 100 AU; 0 with it off).
double LightTimeCenturies(double distanceAU);
