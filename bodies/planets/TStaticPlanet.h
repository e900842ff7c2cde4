#pragma once
// The catalogue description of one solar-system body, shared by every document: its names,
// kind, physical and rotation data and orbital element set, as a node of the catalogue tree
// under the Sun. Every change made through a setter is broadcast to the body's listeners.
// Units: AU, solar masses, radians, Julian centuries from J2000.0, magnitudes in hundredths.

#include "bodies/catalogue/TFamilyObject.h"
#include "bodies/planets/BodyServices.h"
#include "bodies/planets/TCityItem.h"
#include "astro/location/PlanetDescription.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/strings/LString.h"
#include "math/TPolar.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"

#include <memory>

class TKeplerianElements;
class TMipMappedTiledImage;
class TLanguageTranslator;
class TTime;
class TValueList;
class cOrbit;
struct FSSpec;

// Messages of a catalogue body (null parameter).
enum : MessageT {
    msg_BodyElementsChanged = 10303,
    msg_BodyNameChanged = 10304,
    msg_BodyDestroyed = 10305,
    msg_BodyRadiusChanged = 10306,
    msg_BodyMagnitudeChanged = 10307,
    msg_BodyPoleChanged = 10308,
    msg_BodyRotationRateChanged = 10309,
    msg_BodyPrimeMeridianChanged = 10310,
    msg_BodyColourChanged = 10311,
    msg_BodyUserChildAdded = 10313,
    msg_BodyDeleted = 10314,
    msg_BodyKindChanged = 10315,
    msg_BodyChildKindChanged = 10316,
};

// Body kinds.
enum : int32_t {
    kBodyPlanet = 1,
    kBodyComet = 2,
    kBodyMoon = 3,
    kBodySatellite = 4,
    kBodyAsteroid = 5,
    kBodyOtherSmall = 6,
    kBodySun = 7,
    kBodySpacecraft = 8,
};
// The kind that stands for every kind in searches of the tree.
constexpr int32_t AnyBodyKind = 2147483646;

// Raised by the record reader for an element-set class no one registered.
constexpr int32_t kUnknownElementSetError = -4208;
// The longest body name a record holds.
constexpr uint8_t kMaxRecordNameLength = 39;

// Identifiers the code relies on.
constexpr int32_t kSunIdentifier = 1;
constexpr int32_t kEarthIdentifier = 4;

constexpr double kMinBodyRadius = 6.684587124055793e-12; // 1 m in AU
constexpr double kUnknownRotationRate = -9999.0;

class TStaticPlanet : public TFamilyObject, public LBroadcaster, public TPlanetDescription {
public:
    TStaticPlanet(int32_t identifier, int32_t parentIdentifier);
    // Reads one body record of the planet data file from the marker on (behind the record's
    // type byte and length) and leaves the marker behind its end word. A record cut short
    // raises the stream's error (-19); an element-set class no one registered raises
    // kUnknownElementSetError.
    explicit TStaticPlanet(LStream& stream);
    ~TStaticPlanet() override;

    // Writes the body record at the marker: the data-block position and length go in
    // unchanged (0 and 0 for a user body). The body must have an element set. The name is cut
    // to 39 characters and the bytes behind it are zero.
    virtual void WriteToStream(LStream& stream, int32_t dataPosition, int32_t dataLength) const;

    // The last step of every constructor: expanded state, empty name, outlines and textures.
    void CompleteSetUp();
    // Copies the body's data (not its listeners, satellite orbit, outlines, textures or
    // places) into target; an element set as a clone, when this body has one.
    virtual void CopyTo(TStaticPlanet& target) const;
    virtual bool IsUserBody() const { return false; }
    // The rotation rate (radians per century) at t; -9999 when unknown.
    virtual double GetRotationRate(double t) const;
    virtual TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation);

    // ---- The tree ----
    void AddChild(TFamilyObject* child) override;
    TStaticPlanet* GetParentBody() const;
    bool IsMajorMoon() const;
    // The kind the user may add under this body: 2 under the Sun, 4 under the Earth, 3 under
    // another planet, 0 under anything else.
    int32_t GetDefaultChildKind() const;
    // The per-situation bodies of this body and its descendants, in pre-order.
    void MakeDynamicPlanets(TArray<TDynamicPlanet*>& list, TBodySituation* situation);
    void AddToAllSituations(int32_t parentIdentifier);

    // ---- Derived quantities and setters ----
    void ElementsChanged();
    void SetName(const unsigned char* name);
    void SetTranslatedName(const unsigned char* name);
    void SetRadius(double radius);
    void SetAbsoluteMagnitude(int16_t magnitude);
    void SetPole(double declination, double rightAscension);
    void SetRotationRate(double rate);
    void SetPrimeMeridian(double angle);
    void SetColour(const RGBColor& colour);
    void MarkDeleted();
    void SetKind(int32_t kind);
    void UpdateShadowLength();
    OSType GetTypeCode() const;
    void EnableObjectTypeMenuItems() const;
    // The pole (right ascension as longitude, declination as latitude, J2000.0 equator) at t.
    TPolar GetPoleDirection(double t) const;
    double GetRotationPeriodHours(double t) const;
    double GetSynodicDayHours(double t) const;
    // Turns the body like a moon locked to its orbit at the time: rate from the period, pole
    // from the orbit plane. Nothing without a time or an element set; broadcasts nothing.
    void SetSynchronousRotation(TTime* time);

    // ---- Names ----
    void GetName(unsigned char outName[256]) const;
    void GetDisplayName(unsigned char outName[256]) const;
    void GetName(LString& outName) const override;
    // The body's surface map among the program's body images (BodyImageSets.cpp): the image of
    // the body's own name, else the generic map (10042/8 for craft and other objects, 10042/22
    // for the rest); null when neither is there.
    TMipMappedTiledImage* GetMapImage() const;
    void GetDisplayName(LString& outName) const override;
    const unsigned char* GetNamePtr() const { return mName.get(); }
    void AddTranslations(const TLanguageTranslator& translator);
    // Case-insensitive (Windows-1252 upper-casing) search in pre-order: the whole name when
    // exact, its beginning otherwise.
    TStaticPlanet* FindByName(const LString& text, bool exact) override;
    // Exact byte-for-byte search of a kind (AnyBodyKind: any); sets text's comparison to the
    // byte-wise one.
    TStaticPlanet* FindByNameAndKind(LString& text, int32_t kind);

    // ---- Flags and queries of the tree ----
    void WriteExpandedFlags(TValueList& list) const;
    void ReadExpandedFlags(const TValueList& list);
    bool HasEditedBodies() const;
    void CollectEditedBodies(TArray<TStaticPlanet*>* deletions,
                             TArray<TStaticPlanet*>* edited);

    // ---- What the location code reads ----
    int32_t GetIdentifier() const override { return TFamilyObject::GetIdentifier(); }
    // The semi-major axis of the element set; false without one.
    bool GetSemiMajorAxis(double& outAU) const override;
    TStaticPlanet* FindPlanetByID(int32_t identifier) override;
    // No body has named places yet: both searches answer "none".
    bool FindSurfaceFeaturePosition(const LString& firstName, const LString& secondName,
                                    double& outLatitude, double& outLongitude) override;
    bool FindNearestSurfaceFeature(const TPolar& direction, LString& outFirstName,
                                   LString& outSecondName, double& outDistanceKm,
                                   double& outPositionAngle, double& outRecordValue,
                                   TCartesian& outVector, LString& outThirdText) override;

    // ---- Places ----
    // Empties the surface features, marks them loaded and reads the body's files: the data
    // folder's first, then the program folder's.
    void LoadSurfaceFeatures();
    // Appends the places of one surface-feature file; raises the file's opening error. Lines
    // left out are told once for the file, on standard error with the file's path.
    void ReadSurfaceFeatureFile(const FSSpec& file);
    // Appends the places of the lines of a surface-feature text (tab-separated: name, second
    // name, latitude and longitude in degrees, then on the Earth the time zone in hours — a
    // written 0 is a zone, an empty or unreadable field takes the position's — three ignored
    // columns and the text; elsewhere the text). A line whose place is off the surface
    // is left out and the rest read; answers how many were left out.
    int32_t ReadSurfaceFeatureLines(LStream& lines);
    // The first place whose two names equal, else the last whose name equals; radians.
    bool FindSurfaceFeatureByName(const LString& name, const LString& secondName,
                                  double& outLatitude, double& outLongitude);
    // The shown flag of an outline (false when there is none); outOutline, when given and the
    // outline exists, receives it.
    bool IsSurfaceOutlineShown(const LString& group, const LString& name,
                               TSurfaceOutline* outOutline = nullptr);
    // Sets the flag; a change broadcasts 10675 through the current situation.
    void SetSurfaceOutlineShown(const LString& group, const LString& name, bool shown);

    // Marked places: equal names (the second not tested when the one asked for is empty) and
    // nearly equal vectors.
    bool FindMarkedLocation(const LString& name, const LString& secondName,
                            const TCartesian& vector, TCityItem** outPlace = nullptr);
    void AddMarkedLocation(const LString& name, const LString& secondName,
                           const TCartesian& vector, double value, bool apply);
    bool RemoveMarkedLocation(const LString& name, const LString& secondName,
                              const TCartesian& vector, bool apply);
    // The places as value-list group n; false (nothing written) when there are none.
    bool WriteMarkedLocations(TValueList& list, int32_t group) const;
    // Adds the places of group n from the highest entry down, at most as many as the list holds
    // entries; missing entries and places whose coordinates are not finite are passed over.
    void ReadMarkedLocations(const TValueList& list, int32_t group, int32_t count);

    void ClearSurfaceFeatures();
    void ClearMarkedLocations();
    TArray<TCityItem>& SurfaceFeatures() { return mSurfaceFeatures; }
    TArray<TCityItem>& MarkedLocations() { return mMarkedLocations; }

    // ---- The element set ----
    TKeplerianElements* GetElements() const { return mElements.get(); }
    // Takes ownership (null removes the set); derived values are not refreshed (ElementsChanged).
    void AdoptElements(TKeplerianElements* elements);
    cOrbit* GetSatelliteOrbit() const { return mSatelliteOrbit.get(); }
    void AdoptSatelliteOrbit(cOrbit* orbit);

    // ---- Fields (read by the situations and the location code) ----
    int32_t GetKind() const override { return mKind; }
    TPlanetDescription* GetParentDescription() const override { return GetParentBody(); }
    double GetRadius() const override { return mRadius; }
    double GetFlattening() const override { return mFlattening; }
    void SetFlattening(double flattening) { mFlattening = flattening; }
    double GetMass() const { return mMass; }
    void SetMass(double mass) { mMass = mass; }
    double GetPrimeMeridianAtEpoch() const { return mPrimeMeridianAtEpoch; }
    double GetStoredRotationRate() const { return mRotationRate; }
    double GetPoleRightAscension() const { return mPoleRightAscension; }
    double GetPoleDeclination() const { return mPoleDeclination; }
    double GetPoleRightAscensionRate() const { return mPoleRightAscensionRate; }
    double GetPoleDeclinationRate() const { return mPoleDeclinationRate; }
    void SetPoleRates(double rightAscensionRate, double declinationRate);
    double GetSystemRadius() const { return mSystemRadius; }
    double GetShadowLength() const { return mShadowLength; }
    double GetMinLightTime() const { return mMinLightTime; }
    void SetMinLightTime(double lightTime) { mMinLightTime = lightTime; }
    double GetPerihelionAngularRate() const { return mPerihelionAngularRate; }
    int16_t GetAbsoluteMagnitude() const { return mAbsoluteMagnitude; }
    int16_t GetOppositionMagnitude() const { return mOppositionMagnitude; }
    void SetOppositionMagnitude(int16_t magnitude) { mOppositionMagnitude = magnitude; }
    double GetCometMagnitudeSlope() const { return mCometMagnitudeSlope; }
    void SetCometMagnitudeSlope(double slope) { mCometMagnitudeSlope = slope; }
    double GetPositionReuseInterval() const { return mPositionReuseInterval; }
    void SetPositionReuseInterval(double interval) { mPositionReuseInterval = interval; }
    const RGBColor& GetColour() const { return mColour; }
    void SetBodyColour(const RGBColor& colour) { mColour = colour; }
    const RGBColor& GetDisplayColour() const { return mDisplayColour; }
    const RGBColor& GetSecondColour() const { return mSecondColour; }
    void SetSecondColour(const RGBColor& colour) { mSecondColour = colour; }
    int16_t GetSelectionType() const { return mSelectionType; }
    int16_t GetReportedSelectionType() const { return mReportedSelectionType; }
    void SetSelectionTypes(int16_t selectionType, int16_t reportedSelectionType);
    int32_t GetUserChildCount() const { return mUserChildCount; }
    void SetUserChildCount(int32_t count) { mUserChildCount = count; }
    bool IsExpandedInTree() const { return mExpandedInTree; }
    void SetExpandedInTree(bool expanded) { mExpandedInTree = expanded; }
    bool IsDeleted() const { return mDeleted; }
    void SetDeleted(bool deleted) { mDeleted = deleted; }
    bool IsDeletionUnsaved() const { return mDeletionUnsaved; }
    void SetDeletionUnsaved(bool unsaved) { mDeletionUnsaved = unsaved; }
    bool IsEditedUnsaved() const { return mEditedUnsaved; }
    void SetEditedUnsaved(bool unsaved) { mEditedUnsaved = unsaved; }
    bool IsListed() const { return mIsListed; }
    void SetListed(bool listed) { mIsListed = listed; }
    int32_t GetRecordValue1() const { return mRecordValue1; }
    int32_t GetRecordValue2() const { return mRecordValue2; }
    void SetRecordValues(int32_t value1, int32_t value2);
    const unsigned char* GetListText1() const { return mListText1.get(); }
    const unsigned char* GetListText2() const { return mListText2.get(); }
    void SetListTexts(const unsigned char* text1, const unsigned char* text2);
    const LStr255& GetTextureKind() const { return mTextureKind; }
    bool HasTextureFolderImage() const { return mHasTextureFolderImage; }
    bool AreSurfaceFeaturesLoaded() const { return mSurfaceFeaturesLoaded; }
    void SetSurfaceFeaturesLoaded(bool loaded) { mSurfaceFeaturesLoaded = loaded; }
    TSurfaceOutlineMap& SurfaceOutlines() { return mSurfaceOutlines; }
    bool WasModelTried() const { return mModelTried; }
    double GetModelScale() const { return mModelScale; }
    // Looks for the body's model ("<name>.3ds" in the program folder's models folder, then the
    // data folder's, then the generic model of its kind) and loads it through the model maker;
    // a file that cannot be read is reported once and leaves the body without a model.
    bool LoadModel();
    // Whether the body is drawn as a model; the first ask while OpenGL is ready loads it.
    bool HasModel();
    bool HasImportedModel() { return HasModel() && mModelImported; }
    bool IsModelGeneric() const { return mModelGeneric; }
    // The loaded model; null when there is none.
    TBodyModel* GetModel() const { return mModel.get(); }

    // The program-wide body counter: the serial the next body receives.
    static int32_t GetBodyCounter();
    // The catalogue's root (the Sun), which user bodies made without a parent take as theirs.
    // Setting it also hands it to the location code as the catalogue it searches.
    static TStaticPlanet* GetCatalogueRoot();
    static void SetCatalogueRoot(TStaticPlanet* root);

protected:
    static int32_t TakeNextSerial();
    void AssignSerial(int32_t serial) { SetSerial(serial); }
    // Sets the kind without a message (constructors).
    void StoreKind(int32_t kind) { mKind = kind; }
    void StoreRadius(double radius) { mRadius = radius; }
    void StoreMagnitudes(int16_t absolute, int16_t opposition);
    void StorePole(double rightAscension, double declination);
    void StoreRotation(double primeMeridian, double rate);
    void StoreSystemRadius(double radius) { mSystemRadius = radius; }
    void StoreDisplayColour(const RGBColor& colour) { mDisplayColour = colour; }
    void BroadcastBodyMessage(MessageT message);

private:
    using PString = std::unique_ptr<unsigned char[]>;
    static PString CopyPString(const unsigned char* text);
    // The perihelion distance of the body's set; NaN without one.
    double PerihelionDistance() const;

    int32_t mUserChildCount = 0;
    RGBColor mColour;
    RGBColor mSecondColour;
    RGBColor mDisplayColour;
    bool mHasTextureFolderImage = false;
    LStr255 mTextureKind;
    int16_t mReportedSelectionType = 0;
    TSurfaceOutlineMap mSurfaceOutlines;
    int32_t mRecordValue1 = 0;
    int32_t mRecordValue2 = 0;
    int32_t mKind = 0;
    PString mName;
    PString mTranslatedName;
    bool mExpandedInTree = false;
    double mMass = 0.0;
    double mMinLightTime = 0.0;
    double mPerihelionAngularRate = 0.0;
    int16_t mOppositionMagnitude = 0;
    double mCometMagnitudeSlope = 7.5;
    double mPoleRightAscensionRate = 0.0;
    double mPoleDeclinationRate = 0.0;
    double mFlattening = 0.0;
    double mPositionReuseInterval = 0.0;
    double mSystemRadius = 0.0;
    std::unique_ptr<TKeplerianElements> mElements;
    std::unique_ptr<cOrbit> mSatelliteOrbit;
    PString mListText1;
    PString mListText2;
    bool mEditedUnsaved = false;
    bool mIsListed = false;
    bool mModelTried = false;
    bool mModelImported = false;
    bool mModelGeneric = false;
    double mModelScale = 1.0;
    std::unique_ptr<TBodyModel> mModel;
    double mPrimeMeridianAtEpoch = 0.0;
    double mRotationRate = 0.0;
    double mPoleRightAscension = 0.0;
    double mPoleDeclination = 0.0;
    int16_t mAbsoluteMagnitude = 0;
    int16_t mSelectionType = 0;
    double mRadius = 0.0;
    bool mDeleted = false;
    bool mDeletionUnsaved = false;
    double mShadowLength = 0.0;
    TArray<TCityItem> mMarkedLocations;
    TArray<TCityItem> mSurfaceFeatures;
    bool mSurfaceFeaturesLoaded = false;
};

// Whether an image file can serve as a body texture: its width and height between 25 and 4000
// pixels. An image that opens but does not fit sounds the beep twice.
bool IsUsableTextureImage(const FSSpec& file);

// A time-zone offset in whole seconds for a place on the Earth (only its longitude and latitude
// count): the longitude's zone, or the zone of a place of the default location's body within
// 800 km when there is one.
int32_t EstimateTimeZoneOffset(const TPolar& place);

// A body's place list, by the body's name: the built-in list of the data folder, or with
// userList the user's list (which lies below the user folder when the program's own folder
// cannot be written), whose folder is made when missing only with create: reading the lists
// leaves the folders as they are. 0 when the file exists; fnfErr when not, the user's list then
// naming the file to create.
OSErr FindPlaceFile(const LString& bodyName, FSSpec& outSpec, bool userList, bool create = false);
