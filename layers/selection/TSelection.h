#pragma once
// The base of everything a user can pick, find, track, list or read about on the sky: catalogue
// stars, bodies, constellations, spots, zoom boxes, indicators. It keeps the kind code, layer id,
// draw order, hit distance, stored name, the fade switch of its marker and label, the three
// tracking flags and the cached description, and answers through its virtual operations what the
// sky view, panels, browsers, documents and plug-ins ask of any picked object. Its records in
// streams and value lists are in SelectionRecords.h; its picking and labels in SelectionPicking.h
// and the label drawing of render/labels. A selection broadcasts message 10400 from its
// destructor before it releases anything. Main thread.

#include "layers/agents/TFadingBoolean.h"
#include "layers/selection/TMenuBuilderMixin.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LayerScene;
class LStream;
class LString;
class SelectionSituation;
class TFontFace;
class TInfoAtom;
class TLayer;
class TNameList;
class TValueList;
struct FPoint;
struct FSSpec;
struct RGBColor;
struct TCartesian;
struct TPolar;

// The rise, transit and set of an object for a situation's place and date (Julian dates; status
// 0 rises and sets, 1 no meaningful answer, 2 always up, 3 never rises, 4 rises only, 5 sets only).
struct SRiseTransitSet {
    double rise = 0.0;
    double transit = 0.0;
    double set = 0.0;
    int32_t status = 1;
};

// What one label of the label pass needs of a selection (GetLabelInfo).
struct SSelectionLabelInfo {
    std::string name;
    bool symbolInitial = false;
    float size = 0.0f;
    int16_t magnitudeCode = 0;
};

constexpr double kNoMagnitude = -9999.0;
constexpr float kNoApparentDiameter = -999.0f;
constexpr double kNoHitDistance = -999999.9;
// Rise and set counted at the object's own altitude.
constexpr double kObjectsOwnHorizon = -999999.9;
constexpr int32_t kNoConstellation = 100;

class TSelection : public LBroadcaster, public TMenuBuilderMixin
{
public:
    static constexpr OSType kClassID = FourCC("Sele");

    // Kind code, layer (handler) id and draw order; the fade switch starts off at once.
    TSelection(int16_t kindCode, int32_t layerID, int32_t drawOrder);
    TSelection(const TSelection& other);
    // The record form: kind 0, layer 0, draw order 9500, then the base part read from the stream,
    // or, with null, from the record being read (SelectionRecords.h).
    explicit TSelection(LStream* stream);
    TSelection& operator=(const TSelection&) = delete;
    ~TSelection() override;

    // ---- Identity and records ----
    virtual OSType GetClassID() const { return kClassID; }
    virtual TSelection* Clone() const = 0;
    // The class code, then the base part, then the subclass's fields.
    virtual void WriteStream(LStream& stream) const;
    // The base keys of record n (SelectionRecords.h), before the subclass's own.
    virtual void WriteValueList(TValueList& list, int32_t record) const;
    virtual bool IsSelectable(const void* context) const;

    // ---- Drawing and information (their owners give them bodies) ----
    virtual bool DrawInfoBlock(LayerScene* scene, const FPoint& point, int32_t corner, bool docked, double opacity);
    virtual bool DrawMarker(LayerScene* scene, const FPoint& point, float size, double opacity);
    // The object's information rows for the situation, appended to the list in the order of the
    // calls to FormatInfoField (the base list, then a subclass's own ids). The caller owns the rows
    // (DeleteInfoAtoms) and deletes them before the selection.
    virtual void AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& rows);
    // Appends at most one row for the field id; an id no class in the chain knows appends nothing.
    // An override answers its own ids and hands every other one to its base.
    virtual void FormatInfoField(uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows);
    // The value text of a field for the situation, computed now (the text is emptied first; an id
    // no class knows leaves it empty). Only a rise, transit or set row given as the caller gets its
    // status written.
    virtual void GetInfoFieldValue(int32_t fieldID, SelectionSituation* situation, LString& outText,
                                   TInfoAtom* row) const;

    // ---- Labels and window place ----
    // Offers the object's name to the scene's label pass as a one-name list.
    virtual void CollectName(LayerScene* scene, const RGBColor& colour);
    // Whether the object is shown in the situation at all (a body whose kind is switched off is
    // not); the name pass asks it.
    virtual bool IsShownIn(SelectionSituation* situation) const
    {
        (void)situation;
        return true;
    }
    virtual void TouchTexture() {}
    // The label font of the object's layer (null when its options have none); the program's
    // default label font when the situation has no such layer.
    virtual TFontFace* GetLabelFont(LayerScene* scene) const;
    // The label's width, ascent, part below the point and leading, and its origin; false (all 0)
    // when the object is not on screen.
    virtual bool GetLabelExtent(LayerScene* scene, int32_t& outWidth, int32_t& outAscent, int32_t& outBelow,
                                int32_t& outLeading, FPoint& outOrigin) const;
    // The window point (always written when the object can be projected) and the drawn size;
    // true when the point is on the visible side and within the label margin of the view.
    virtual bool GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const;
    // The angular width and height (radians) to frame the object with.
    virtual void GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const;

    // ---- Context menu and commands ----
    virtual TValueList* MakeDescriptionRecord() const { return nullptr; }
    virtual void AddContextMenuItems(LayerScene* scene, const FPoint& point, std::vector<TContextualMenuItem>& ioItems,
                                     bool flag);
    virtual bool ObeyCommand(LayerScene* scene, int32_t command);
    virtual void GoToObject(void* context) { (void)context; }
    // Asks the image layer, through the installed service, for an image of this object.
    virtual void AddToImageLayer(void* context);
    bool BuildContextMenu(void* menu, TContextPopupHelper* helper, const TContextualMenuItem& entry) override;

    // ---- Position ----
    virtual bool IsObject() const { return true; }
    // Whether the object exists at the situation's time (a craft outside its trajectory's span
    // does not); the hit test skips it then.
    virtual bool IsAliveAt(SelectionSituation* situation) const
    {
        (void)situation;
        return true;
    }
    // AU; -1.0 for no distance.
    virtual double GetDistance(SelectionSituation* situation) const;
    // Whether the object's disc (its apparent radius grown twice) reaches into the view.
    virtual bool ProjectToWindow(LayerScene* scene, FPoint& outPoint) const;
    // The position vector in frame 4 (equatorial of J2000) for the situation; zero for none.
    virtual void GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const = 0;
    // In a numbered frame through the situation's localizer; false (nothing written) without a
    // situation.
    virtual bool GetPosition(SelectionSituation* situation, int32_t frame, TPolar& outPosition) const;
    // The unit direction: the spatial position when there is one, else the native position.
    virtual void GetDirection(TCartesian& outDirection, SelectionSituation* situation) const;
    // The position in space (AU, heliocentric); false when the object has none.
    virtual bool Get3DPosition(TCartesian& outPosition, SelectionSituation* situation) const;
    virtual void GetLocationText(LString& outText, SelectionSituation* situation) const;

    // ---- Names and values ----
    virtual double GetMagnitude(SelectionSituation* situation) const;
    // The magnitude with whether it is one (anything but -9999.0, NaN included) and whether the
    // object is deep-sky (its type matches Gxxx or Nxxx).
    double GetMagnitudeWithFlags(SelectionSituation* situation, bool& outHasMagnitude, bool& outDeepSky) const;
    bool IsDeepSkyObject() const;
    // Radians; -999.0 for no known diameter.
    virtual float GetApparentDiameter(SelectionSituation* situation) const;
    // The name translated for labels; true when its first character is a Greek letter to be drawn
    // in the symbol face (the star selections; the base answers false).
    virtual bool GetLabelName(LString& outName, SelectionSituation* situation, bool spellOut) const;
    virtual void GetCatalogueDesignation(LString& outText) const;
    virtual void GetDisplayDesignation(LString& outText) const;
    // The stored name, or empty; subclasses derive a name when none is stored.
    virtual void GetName(LString& outName, SelectionSituation* situation) const;
    // The name lists show: the name translated in the category of 10107/54 (an empty name stays
    // empty). The sorting form may spell out what sorts badly (the star selections' Greek
    // letters); the base gives the same text in both forms.
    virtual void GetListName(LString& outName, SelectionSituation* situation, bool sorting) const;
    virtual void GetObjectName(LString& outName, SelectionSituation* situation) const;
    virtual double GetOrbitValue(SelectionSituation* situation) const;
    // The display name of the object's type, translated.
    virtual void GetTypeName(LString& outText) const;
    virtual OSType GetObjectType() const;
    virtual int16_t GetKindCode() const { return mKindCode; }
    virtual double GetIlluminatedPercent(SelectionSituation* situation) const;
    // The constellation holding the object (100 for none) through the installed lookup.
    virtual int32_t GetConstellation(SelectionSituation* situation) const;
    virtual int16_t GetBodyCode() const { return 0; }
    virtual bool IsSolarSystemBody() const { return false; }
    // A star of a star catalogue (a point: the view never zooms to frame it).
    virtual bool IsStar() const { return false; }
    // Metres; 1.0 and false when the object has no extent in space.
    virtual bool GetSpatialExtent(SelectionSituation* situation, double& outExtent) const;
    // The key of the object within its layer (labels and log enclosures use it).
    virtual uint32_t GetCatalogueIndex(SelectionSituation* situation) const = 0;
    // The display name of the object's layer handler; the text stays when there is none.
    virtual void GetSourceName(LString& ioText) const;
    virtual bool GetWebAddress(LString& outText) const;
    virtual int32_t QueryLogEnclosures(SelectionSituation* situation) const;
    virtual bool HasSurfaceFeatures(LayerScene* scene) const;
    virtual bool HasBodyCount(LayerScene* scene) const;
    virtual bool IsEqual(const TSelection& other) const = 0;

    // ---- Descriptions and named files ----
    // The description is the text file of the data folder's description sub-folder named after the
    // catalogue designation, else the object name; then after the object name. Looked up once (a
    // copy looks up again); a name that cannot name a file finds none.
    virtual bool HasDescription(SelectionSituation* situation);
    virtual void GetDescriptionText(SelectionSituation* situation, const char16_t*& outText, int32_t& outLength,
                                    bool preferLong);
    virtual void GetDescriptionTextC(SelectionSituation* situation, const char*& outText, int32_t& outLength);
    virtual bool HasNamedFile(SelectionSituation* situation);
    // The media file of the data folder's media sub-folder named as the description is: 0 found,
    // -43 not found (then the object name is tried), another code for a failed search.
    virtual int16_t FindNamedFile(FSSpec& outFile, SelectionSituation* situation);
    // Appends the heading, then the text (UTF-16 units), to the description (the narrow copy is
    // made again). A description above the file limit is left as it was.
    void AppendDescription(const char16_t* text, int32_t textLength, const char16_t* heading, int32_t headingLength);

    // ---- Rise, transit and set ----
    // Fills the template's "*" and "@1"-"@6" with the name and the rise, transit and set dates
    // and times; false, the template untouched, unless the object rises and sets (status 0).
    virtual bool GetRiseSetText(SelectionSituation* situation, LString& ioTemplate, bool quick) const;
    // The three times and their texts from the items of string list listID (1-3 the texts, 4, 5
    // and 7 for statuses 2, 3 and 1); true when at least one text shows a time. Without the rise
    // and set code the texts stay empty and the answer is false.
    virtual bool GetRiseTransitSetDetails(SelectionSituation* situation, int16_t listID, SRiseTransitSet& outTimes,
                                          LString& outRise, LString& outTransit, LString& outSet, bool timePattern,
                                          bool quick) const;
    // For the situation's place and date, counted at the horizon altitude (radians; -999999.9 for
    // the observer's horizon); quick lets an object fixed on the sky take the closed form. The
    // status (see SRiseTransitSet); 1 without the rise and set code.
    virtual int32_t ComputeRiseTransitSet(SelectionSituation* situation, SRiseTransitSet& outTimes,
                                          double horizonAltitude, bool quick) const;
    // Whether the object can be seen during the night after the situation's time.
    virtual bool CheckVisibility(SelectionSituation* situation) const;
    virtual bool IsFixedObject() const { return true; }

    // ---- Operations every kind shares ----
    // A fresh copy of the name (at most 255 characters); null leaves no name.
    void SetName(const LString* name);
    bool HasStoredName() const { return mName != nullptr; }
    void GetHorizontalPosition(TPolar& outPosition, SelectionSituation* situation) const;
    // Radians in [-pi, pi); false (untouched) when the observer does not stand on a body.
    bool GetHourAngle(SelectionSituation* situation, double& outHourAngle) const;
    // The window point of the native position; true when it lies inside the view (top and left
    // edges in, bottom and right out); outVisibleSide tells the projector's answer.
    bool LocateInView(LayerScene* scene, FPoint& outPoint, bool& outVisibleSide) const;
    TLayer* GetLayer(SelectionSituation* situation) const;
    void SetLayerOn(SelectionSituation* situation, bool on) const;
    // The label pass's questions: the label name (not spelled out), the window point and size,
    // and the magnitude in hundredths; the answer of GetScreenPosition.
    bool GetLabelInfo(LayerScene* scene, SSelectionLabelInfo& outInfo, FPoint& outPoint) const;
    // The name as text (GetName for the situation).
    std::string GetNameText(SelectionSituation* situation = nullptr) const;

    // A number no other selection of this run has had (a copy gets its own): caches keyed by an
    // object use it, since a new object may take a dead one's address.
    uint64_t GetSerialNumber() const { return mSerialNumber; }
    int32_t GetLayerID() const { return mLayerID; }
    int32_t GetDrawOrder() const { return mDrawOrder; }
    double GetHitDistance() const { return mHitDistance; }
    void SetHitDistance(double distance) { mHitDistance = distance; }
    bool CanAttachImage() const { return mCanAttachImage; }

    bool IsLocked() const { return mLocked; }
    void SetLocked(bool on) { mLocked = on; }
    bool IsKeptCentred() const { return mKeepCentred; }
    void SetKeepCentred(bool on) { mKeepCentred = on; }
    bool IsNoFollow() const { return mNoFollow; }
    void SetNoFollow(bool on) { mNoFollow = on; }

    TFadingBoolean& GetFade() { return mFade; }
    const TFadingBoolean& GetFade() const { return mFade; }

    // The record being read while CreateSelectionFromValueList runs (null and 0 otherwise).
    static const TValueList* sRecordList;
    static int32_t sRecordNumber;

protected:
    void SetLayerID(int32_t id) { mLayerID = id; }
    void SetDrawOrder(int32_t order) { mDrawOrder = order; }
    void SetCanAttachImage(bool on) { mCanAttachImage = on; }

private:
    void ReadBaseStream(LStream& stream);
    // The first name of a description or media file: the designation, else the object name.
    void GetFileBaseName(SelectionSituation* situation, LString& outName) const;
    void ReadBaseRecord(const TValueList& list, int32_t record);

    TFadingBoolean mFade;
    uint64_t mSerialNumber;
    bool mKeepCentred = false;
    bool mLocked = false;
    bool mNoFollow = false;
    bool mCanAttachImage = true;
    int16_t mKindCode = 0;
    double mHitDistance = kNoHitDistance;
    bool mDescriptionLookedUp = false;
    std::unique_ptr<char16_t[]> mDescription;
    int32_t mDescriptionLength = 0;
    std::unique_ptr<char[]> mDescriptionC;
    int32_t mDescriptionLengthC = 0;
    int32_t mDrawOrder = 9500;
    int32_t mLayerID = 0;
    std::unique_ptr<unsigned char[]> mName; // length-prefixed, or null
};

// The upper 16 bits of x in the high half and of y in the low half; z is not used.
uint32_t PackDirectionCode(int32_t x, int32_t y, int32_t z);
