#pragma once
// The observer: the place from which a situation sees the sky. It keeps the position (frame 4,
// AU), the orientation (frame 4 to the local horizon), a name, a time-zone offset and an
// update mark, is shared by reference counting, listens to its situation and recomputes itself
// lazily at the next read after a change.

#include "astro/location/TRetainReleaseMixin.h"
#include "foundation/strings/LString.h"
#include "math/SDateRec.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>

class LStream;
class TInfoAtom;
class TInfoTextTarget;
class TLocationAssociationMixin;
class TLocationFlightView;
class TLocationSituation;
class TLocationView;
class TSelection;
class TSituationPlanet;
class TTextureHandle;
class TValueList;
struct RGBColor;

// Location kinds (the kind byte).
enum : uint8_t
{
    kLocationKindNone = 0,
    kLocationKindPlanet = 1,
    kLocationKindStationary = 2,
    kLocationKindSpaceship = 3,
};

constexpr int16_t kLocationKeyList = 10089;   // value-list keys and kind words
constexpr int16_t kLocationRowLabels = 10172; // information row labels
constexpr int32_t kNoPanel = 0x7fff;

class TLocation : public LBroadcaster, public LListener, public TRetainReleaseMixin
{
public:
    TLocation();
    TLocation(const TLocation& source);
    // Reads the name by the program-wide stream version (gStreamVersion).
    explicit TLocation(LStream& stream);
    TLocation& operator=(const TLocation&) = delete;
    ~TLocation() override;

    virtual OSType GetClassID() const;

    // The persisted form.
    virtual bool ReadFromValueList(TValueList& list);
    virtual void WriteToValueList(TValueList& list);
    virtual void ReadFromStream(LStream& stream);
    virtual void WriteToStream(LStream& stream, int32_t version);

    virtual TLocation* Clone() const = 0;
    // Whether the list describes this kind of location (no kind word, or this kind's word).
    virtual bool AcceptsValueList(TValueList& list) = 0;
    virtual bool IsEqual(TLocation* other) = 0;
    virtual bool IsNearlyEqual(TLocation* other) = 0;
    virtual TSelection* NewSelection() = 0;
    virtual void DrawHUD(void* scene);

    virtual void GetOverviewPosition(TCartesian& out);
    virtual double GetOverviewElevation();
    virtual void GetReferenceToViewMatrix(TLocationView* view, TMatrix& out) = 0;
    virtual void GetUpDirection(TCartesian& out) = 0;
    virtual void SetUpDirection(const TCartesian& direction) = 0;
    virtual void GetReferencePoint(TCartesian& out, int32_t& outFrame) = 0;
    virtual void GetTitle(LString& ioTitle);
    virtual void GetName(LString& outName, bool forInfoRow);
    // Black sky and horizon, level 0x7fff; the two doubles are left alone.
    virtual void ComputeDaylightSky(RGBColor* sky, RGBColor* horizon, int16_t* level,
                                    double* shadowDepth, double* atmosphere);
    virtual bool IsOnEarth();
    virtual TSituationPlanet* GetDynamicPlanet();
    virtual int32_t GetBodyID();
    virtual bool HasAtmosphere();
    // The marker texture, loaded once from the data folder; null when it cannot be loaded.
    virtual TTextureHandle* GetLocationTexture();
    virtual double GetHorizonAltitude(bool sixfold);
    // 9501, 9600, 9601, 9602 and 9700 mark the location.
    void ListenToMessage(TMessage& message) override;
    virtual bool GetTargetAreas(void* scene, void* outBox, void* outFrame);
    virtual void ComputePosition(TCartesian& out) = 0;
    virtual void SetElevation(double metres, bool moveClock) = 0;
    virtual void SetElevationFromScene(double metres, TLocationView* view);
    virtual double GetMinimumElevation();
    virtual double GetElevation() = 0;
    virtual bool IsBelowSurface();
    virtual void ClampElevation(double& ioMetres) = 0;
    // Turns the observer's orientation about its roll axis (the forward axis, x) by the angle
    // (radians) and announces the change (9600); locations whose orientation follows a body do
    // not roll.
    virtual void Roll(double angle) { (void)angle; }
    // The location tool's trackball moves the observer in a frame of the location's own: the
    // matrix from that frame to the view's coordinates (the view's frame matrices; the matrix is
    // left as given when the location has no such frame) and the observer's unit position in
    // it. Setting the position keeps the observer's elevation. The base answers the pole and
    // does not move.
    virtual void GetDragFrame(TLocationView* view, TMatrix& ioFrame)
    {
        (void)view;
        (void)ioFrame;
    }
    virtual void GetDragPosition(TCartesian& out) { out = TCartesian(0.0, 0.0, 1.0); }
    virtual void SetDragPosition(const TCartesian& position) { (void)position; }

    // Information rows (7000, and with the advanced features 7100-7220).
    virtual void BuildInfoAtoms(TLocationSituation* situation, TArray<TInfoAtom*>& rows);
    virtual void NewInfoAtom(int16_t code, TLocationSituation* situation,
                             TArray<TInfoAtom*>& rows);
    virtual void GetInfoText(int16_t code, LString& outText);

    // Local time.
    virtual double GetLocalJulianDate();
    virtual double GetTimeZoneOffset();
    virtual void GetLocalDate(SDateRec& outDate);
    virtual double LocalDateToJulian(const SDateRec& date);
    virtual bool GetDaylightSaving(bool* outDaylight);
    virtual bool IsDaylightSaving();
    virtual void SetDaylightSaving(bool on);

    virtual void SetSituation(TLocationSituation* situation);
    // Writes the observer's lines of the on-screen information block; nothing here.
    virtual void WriteInfoLines(TInfoTextTarget& target);
    virtual TLocationSituation* GetSituation() const;
    virtual void MarkForUpdate();
    virtual void ClearUpdateMark();
    virtual void ComputeOrientation() = 0;
    virtual int32_t GetPanelID();

    void SetName(const LString& name);
    const LString& GetCustomName() const { return mName; }
    uint8_t GetKind() const { return mKind; }
    bool NeedsUpdate() const { return mNeedsUpdate; }

    // Brings the location up to date, then the position in the frame (frame 4 without a
    // situation, whatever was asked).
    void GetPosition(int32_t frame, TCartesian& out);
    // Stores the position, converted from the frame to frame 4 with the situation's frame
    // converter (unconverted without a situation), sends 9600 and marks the location. A vector
    // that is not finite is refused.
    void SetPosition(int32_t frame, const TCartesian& position);
    // The signed elevation change (metres) for one frame that lasted frameSeconds, at the speed
    // law of ComputeElevationSpeed; Shift four times faster, Control four times slower; at least
    // a centimetre. Below the surface a climb goes straight to 1 m and a descent does not move.
    // No frame (a time that is not a finite number, or negative): 0.
    double ComputeElevationStep(double frameSeconds, bool climbing);
    // Flies to the elevation (metres, at least 1), one frame of the view at a time, until it
    // is reached, a step no longer moves the observer or a key ends it (Space at the target).
    // Nothing for a target within a tenth of the elevation or one that is not a number.
    void FlyToElevation(TLocationFlightView& view, double target);
    void UpdateIfNeeded();
    double GetDistance();
    void GetOrientationMatrix(TMatrix& out);
    void ToLocalTime(double& ioJulianDate);
    // Stores the standard offset (seconds east of UT) and broadcasts 9710 when it changed.
    void SetTimeZoneSeconds(int32_t seconds);
    int32_t GetTimeZoneSeconds() const { return mTimeZoneSeconds; }

    void AddAssociation(TLocationAssociationMixin* association);
    void RemoveAssociation(TLocationAssociationMixin* association);
    int32_t CountAssociations() const { return mAssociations.GetCount(); }

protected:
    // Whether the update cycle can run (a situation is given); subclasses add their needs.
    virtual bool CanCompute() const;
    void BroadcastLocationMessage(MessageT message);
    // The program-wide stream version's name field.
    static void ReadStreamName(LStream& stream, LStr255& outName);
    static void WriteStreamName(LStream& stream, const LString& name, int32_t version);

    TArray<TLocationAssociationMixin*> mAssociations;
    LStr255 mName;
    uint8_t mKind = kLocationKindNone;
    bool mNeedsUpdate = true;
    TCartesian mPosition{0.0, 0.0, 1.0};
    double mDistance = 1.0;
    int32_t mTimeZoneSeconds = 0;
    TLocationSituation* mSituation = nullptr; // not owned
    TMatrix mOrientation{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};

private:
    bool mUpdating = false;
};
