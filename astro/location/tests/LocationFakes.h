#pragma once
// Stand-ins for the code above the astronomical core that locations talk to: bodies of a
// situation and of the catalogue, a situation with a real time object and frame converter, a
// scenery list, the edition and the application. Small and explicit, so each test shows what
// it gives the location.

#include "astro/LocalizerSituation.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocation.h"
#include "astro/location/TLocationMessage.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace location_test {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kEarthRadiusMetres = 6378140.0;

// A listed place: names, coordinates in degrees, and its record value (the zone in seconds).
struct SPlace
{
    std::string name;
    std::string country;
    double latitudeDegrees;
    double longitudeDegrees;
    double zoneSeconds;
};

class FakeDescription : public TPlanetDescription
{
public:
    FakeDescription(int32_t id, const char* name, double radiusMetres, double flattening = 0.0,
                    int32_t kind = 1)
        : mID(id), mName(name), mRadius(radiusMetres / kMetresPerAU), mFlattening(flattening),
          mKind(kind)
    {
    }
    int32_t GetIdentifier() const override { return mID; }
    double GetRadius() const override { return mRadius; }
    double GetFlattening() const override { return mFlattening; }
    int32_t GetKind() const override { return mKind; }
    TPlanetDescription* GetParentDescription() const override { return mParent; }
    bool GetSemiMajorAxis(double& outAU) const override
    {
        if (mSemiMajorAxis <= 0.0)
            return false;
        outAU = mSemiMajorAxis;
        return true;
    }
    void GetName(LString& outName) const override
    {
        if (!mName.empty())
            outName.AssignCString(mName.c_str());
    }
    void GetDisplayName(LString& outName) const override { GetName(outName); }
    TPlanetDescription* FindByName(const LString& name, bool wholeName) override
    {
        LStr255 mine(mName.c_str());
        LStr255 wanted(name);
        mine.MakeUpper();
        wanted.MakeUpper();
        const bool matches = wholeName ? mine == wanted
                                       : mine.BeginsWith(wanted.Chars(), wanted.Length());
        if (!mName.empty() && matches)
            return this;
        for (FakeDescription* child : mChildren)
            if (TPlanetDescription* found = child->FindByName(name, wholeName))
                return found;
        return nullptr;
    }
    TPlanetDescription* FindPlanetByID(int32_t identifier) override
    {
        if (identifier == mID)
            return this;
        for (FakeDescription* child : mChildren)
            if (TPlanetDescription* found = child->FindPlanetByID(identifier))
                return found;
        return nullptr;
    }
    bool FindSurfaceFeaturePosition(const LString& first, const LString& second,
                                    double& outLatitude, double& outLongitude) override
    {
        const SPlace* remembered = nullptr;
        for (const SPlace& place : mPlaces) {
            if (LStr255(place.name.c_str()) != first)
                continue;
            remembered = &place;
            if (LStr255(place.country.c_str()) == second)
                break;
        }
        if (remembered == nullptr)
            return false;
        outLatitude = remembered->latitudeDegrees * 0.017453292519943295;
        outLongitude = NormalizeAngle(remembered->longitudeDegrees * 0.017453292519943295);
        return true;
    }
    // The nearest place by the largest scalar product in the direction's hemisphere, the
    // distance along the surface in km.
    bool FindNearestSurfaceFeature(const TPolar& direction, LString& outFirst, LString& outSecond,
                                   double& outDistanceKm, double& outPositionAngle,
                                   double& outRecordValue, TCartesian& outVector,
                                   LString& outThird) override
    {
        ++mSearches;
        outFirst.AssignCString("");
        outSecond.AssignCString("");
        outDistanceKm = 0.0;
        outRecordValue = 0.0;
        const TCartesian d(TPolar(direction.longitude, direction.latitude, 1.0));
        const SPlace* best = nullptr;
        double bestDot = 0.0;
        TCartesian bestVector;
        for (const SPlace& place : mPlaces) {
            const TCartesian v(TPolar(place.longitudeDegrees * 0.017453292519943295,
                                      place.latitudeDegrees * 0.017453292519943295, 1.0));
            const double dot = d.Dot(v);
            if (dot > bestDot) {
                bestDot = dot;
                best = &place;
                bestVector = v;
            }
        }
        if (best == nullptr)
            return false;
        outFirst.AssignCString(best->name.c_str());
        outSecond.AssignCString(best->country.c_str());
        outThird.AssignCString("");
        outRecordValue = best->zoneSeconds;
        outVector = bestVector;
        TCartesian cross;
        cross.SetCross(d, bestVector);
        outDistanceKm = mRadius * std::asin(std::fmin(cross.Length(), 1.0)) * 149597870.66;
        outPositionAngle = ComputePositionAngle(bestVector, d);
        return true;
    }

    int32_t mID;
    std::string mName;
    double mRadius;
    double mFlattening;
    int32_t mKind;
    double mSemiMajorAxis = 0.0;
    std::vector<FakeDescription*> mChildren;
    std::vector<SPlace> mPlaces;
    FakeDescription* mParent = nullptr;
    int mSearches = 0; // full searches of the place list
};

// A body of a situation: centre fixed at (1 AU, 0, 0) of frame 5 and a z rotation linear in the
// epoch (one turn a day).
class FakeBody : public TSituationPlanet, public LBroadcaster
{
public:
    explicit FakeBody(FakeDescription& description, FakeBody* parent = nullptr)
        : mDescription(&description), mParent(parent)
    {
    }
    ~FakeBody() override
    {
        TPlanetMessage message(msg_PlanetDying, this);
        BroadcastMessage(message);
    }
    int32_t GetIdentifier() const override { return mDescription->mID; }
    TPlanetDescription* GetStaticPlanet() override { return mDescription; }
    TSituationPlanet* GetParentPlanet() override { return mParent; }
    double GetRadius() override { return mDescription->mRadius; }
    void ToFlattenedSurface(TCartesian& v) override
    {
        const TPolar p(v);
        const double f = mDescription->mFlattening;
        const double s = std::sin(p.latitude);
        const double c = 1.0 / std::sqrt(1.0 + (f - 2.0) * f * s * s);
        v = TCartesian(p.radius * c * std::cos(p.latitude) * std::cos(p.longitude),
                       p.radius * c * std::cos(p.latitude) * std::sin(p.longitude),
                       p.radius * (1.0 - f) * (1.0 - f) * c * s);
    }
    // Body-fixed to frame 5: a turn by the angle about z.
    void GetRotationMatrixAt(TMatrix& out, double epoch) override
    {
        ++mRotationCalls;
        out = TMatrix(-RotationAngle(epoch), uint8_t(0));
    }
    void GetPositionAt(TCartesian& out, double, const double* epoch) override
    {
        ++mPositionCalls;
        if (epoch != nullptr)
            mLastEpoch = *epoch;
        out = mCentre;
    }
    void GetOrientationMatrix(double epoch, const TPolar& point, TMatrix& out) override
    {
        TMatrix bodyFixed;
        GetRotationMatrixAt(bodyFixed, epoch);
        TMatrix transposed;
        transposed.SetTranspose(bodyFixed);
        const TMatrix turn(point.longitude, uint8_t(0));
        const TMatrix tilt(point.latitude - nc::kHalfPi, uint8_t(1));
        const TMatrix flip(-1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0);
        out = TMatrix(flip, TMatrix(tilt, TMatrix(turn, transposed)));
    }
    void GetPosition(TCartesian& out) override { out = mCentre; }
    LBroadcaster& GetBroadcaster() override { return *this; }
    double GetRotationAngle(double epoch, double offset) override
    {
        return NormalizeAngle(RotationAngle(epoch) + offset);
    }
    void GetRelativePosition(TCartesian& out, const double*) override { out = mFromParent; }
    bool GetPointOnParent(TPolar& outPoint, double& outAltitudeMetres) override
    {
        outPoint = mPointOnParent;
        outAltitudeMetres = mAltitudeOverParent;
        return mParent != nullptr;
    }

    double RotationAngle(double epoch) const { return epoch * 36525.0 * nc::kTwoPi; }

    FakeDescription* mDescription;
    FakeBody* mParent;
    TCartesian mCentre{1.0, 0.0, 0.0};
    TCartesian mFromParent{1.0, 0.0, 0.0};
    TPolar mPointOnParent{0.0, 0.0, 1.0};
    double mAltitudeOverParent = 0.0;
    double mLastEpoch = 0.0;
    int mRotationCalls = 0;
    int mPositionCalls = 0;
};

// A situation with the real time object and frame converter. It hands its location over in the
// sound order (pointer cleared, SetSituation(null), release) unless told to use the order that
// calls back first.
class FakeSituation : public TLocationSituation, public TLocalizerSituation, public LListener
{
public:
    FakeSituation() : mLocalizer(this) { mTime.AddListener(this); }
    ~FakeSituation() override { SetLocation(nullptr); }

    TTime& GetTime() override { return mTime; }
    TLocalizer& GetLocalizer() override { return mLocalizer; }
    LBroadcaster& GetBroadcaster() override { return mBroadcaster; }
    TLocation* GetLocation() override { return mLocation; }
    void SetLocation(TLocation* location) override
    {
        ++mSetLocationCalls;
        TLocation* old = mLocation;
        if (old != nullptr) {
            old->RemoveListener(this);
            if (mCallBackFirst) {
                old->SetSituation(nullptr);
                mLocation = nullptr;
            } else {
                mLocation = nullptr;
                old->SetSituation(nullptr);
            }
            old->Release();
        }
        mLocation = location;
        if (location != nullptr) {
            location->SetSituation(this);
            location->AddListener(this);
            location->MarkForUpdate();
        }
    }
    TSituationPlanet* FindPlanet(int32_t identifier) override
    {
        for (FakeBody* body : mBodies)
            if (body->GetIdentifier() == identifier)
                return body;
        return nullptr;
    }
    TSituationPlanet* FindPlanetByName(const LString& name) override
    {
        TSituationPlanet* found = nullptr;
        for (FakeBody* body : mBodies)
            if (LStr255(body->mDescription->mName.c_str()) == name)
                found = body;
        return found != nullptr ? found : FindPlanet(4);
    }
    bool IsGeometricHorizonShown() override { return mHorizonShown; }
    int32_t GetChangeCounter() const override { return mChangeCounter; }

    // The frame converter's side.
    void GetOrientationMatrix(TMatrix& out) override
    {
        if (mLocation != nullptr)
            mLocation->GetOrientationMatrix(out);
        else
            out = TMatrix(0.0, uint8_t(0));
    }
    bool IsInSpaceView() const override { return false; }
    void SetHorizonEditMode(bool) override {}
    void ApplyValuesUndoable(std::unique_ptr<TValueList>, int16_t, int16_t) override {}
    int32_t GetOrientationPreference() const override { return cmd_OrientLocal; }

    // The time's and the location's messages go on to the situation's listeners.
    void ListenToMessage(TMessage& message) override
    {
        const MessageT code = message.GetMessage();
        if (code == msg_TimeChanging || code == msg_TimeChanged ||
            (code >= msg_LocationChanged && code <= msg_ElevationChanged) ||
            code == msg_TimeChangedOnSmallBody)
            mBroadcaster.BroadcastMessage(code);
    }

    LBroadcaster mBroadcaster;
    TTime mTime;
    TLocalizer mLocalizer;
    TLocation* mLocation = nullptr; // one reference held
    std::vector<FakeBody*> mBodies;
    bool mCallBackFirst = false;
    bool mHorizonShown = true;
    int mSetLocationCalls = 0;
    int32_t mChangeCounter = 1;
};

// Records the numbers of the messages it hears.
class MessageLog : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { mCodes.push_back(message.GetMessage()); }
    int Count(MessageT code) const
    {
        int n = 0;
        for (MessageT c : mCodes)
            n += c == code;
        return n;
    }
    std::vector<MessageT> mCodes;
};

class FakeScenery : public TLocationScenery
{
public:
    explicit FakeScenery(const char* name) : mName(name) {}
    void GetDisplayName(LString& outName, bool) const override
    {
        outName.AssignCString(mName.c_str());
    }
    std::string mName;
};

class FakeSceneryList : public TSceneryList
{
public:
    TLocationScenery* FindFileByName(const LString& name) override
    {
        for (FakeScenery& scenery : mFiles)
            if (LStr255(scenery.mName.c_str()) == name)
                return &scenery;
        return nullptr;
    }
    std::vector<FakeScenery> mFiles;
};

class FakeEdition : public TLocationEdition
{
public:
    bool HasAdvancedFeatures() const override { return mAdvanced; }
    bool AsksHomeLocationAtFirstRun() const override { return mAsks; }
    bool IsLightTimeOn() const override { return mLightTime; }
    bool mAdvanced = true;
    bool mAsks = true;
    bool mLightTime = true;
};

} // namespace location_test
