#include "solarsystem/selection/TPlanetSelection.h"

#include "astro/TLocalizer.h"
#include "astro/location/StreamVersion.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "astro/TTime.h"
#include "foundation/streams/LStream.h"
#include "foundation/text/ObjectNameHash.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/ObjectTypes.h"
#include "layers/selection/SelectionRecords.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LException.h"
#include "render/projection/TProjector.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Items of string list 10107 under which a planet selection's record is kept.
constexpr int16_t kBodyNameItem = 15;
constexpr int16_t kObjectNameItem = 31;
constexpr int16_t kHasSurfacePointItem = 44;
constexpr int16_t kHeightItem = 45;
constexpr int16_t kLatitudeItem = 46;
constexpr int16_t kLongitudeItem = 47;
constexpr int16_t kLocationModeItem = 49;
constexpr int16_t kBodyKindItem = 52;

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kAUPerMetre = 6.684587124055793e-12;
// Identifiers up to this one are their own catalogue key.
constexpr uint32_t kLastSelfKeyedIdentifier = 38;
// The version up to which stream and value-list records may carry the old identifiers below.
constexpr int32_t kLastLegacyIdentifierVersion = 20;
// A body drawn this many pixels across or less shows no surface point.
constexpr double kLeastSurfacePointDiameter = 105.0;
// Room for a label running beside its body, at drawing scale 1.
constexpr double kLabelMarginHorizontal = 1000.0;
constexpr double kLabelMarginVertical = 300.0;
// A body is framed by six visible radii, and not at all from within two radii.
constexpr double kFramingRadii = 6.0;
constexpr double kNoFramingRadii = 2.0;

struct SLegacyIdentifier {
    int32_t identifier;
    const char* name;
};
constexpr SLegacyIdentifier kLegacyIdentifiers[] = {
    {2333655, "Hale-Bopp"},
    {2434710, "Mir"},
    {2454994, "Halley"},
};

LStr255 Key(int16_t item, int32_t record)
{
    return MakeIndexedKey(kSelectionRecordKeys, item, record);
}

bool SameBytes(const LString& a, const LString& b)
{
    return LString::CompareBytes(a.Chars(), b.Chars(), a.Length(), b.Length()) == 0;
}

TStaticPlanet* DatabaseBody(int32_t identifier)
{
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    return root != nullptr ? dynamic_cast<TStaticPlanet*>(root->FindByID(identifier)) : nullptr;
}

int16_t CodeOfDatabaseBody(int32_t identifier)
{
    TStaticPlanet* body = DatabaseBody(identifier);
    ThrowIfNil(body);
    return body->GetSelectionType();
}

// The stream must still hold count bytes: a record cut short is refused, not read as zeros.
void RequireBytes(LStream& stream, int32_t count)
{
    if (stream.GetLength() - stream.GetMarker() < count)
        ThrowError(err_ReadPastEnd);
}

SelectionSituation* SituationOf(LayerScene* scene)
{
    return scene != nullptr ? scene->GetSelectionSituation() : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Identity

TPlanetSelection::TPlanetSelection(TStaticPlanet& body)
    : TSelection(body.GetSelectionType(), kLayerID, kDrawOrder), mBodyIdentifier(body.GetIdentifier()),
      mObjectCode(body.GetSelectionType())
{
    SetCanAttachImage(false);
}

TPlanetSelection::TPlanetSelection(int32_t bodyIdentifier)
    : TSelection(CodeOfDatabaseBody(bodyIdentifier), kLayerID, kDrawOrder), mBodyIdentifier(bodyIdentifier),
      mObjectCode(CodeOfDatabaseBody(bodyIdentifier))
{
    SetCanAttachImage(false);
}

TPlanetSelection::TPlanetSelection(const TPlanetSelection& other)
    : TSelection(other), TBodySelection(other), TSurfacePointSelection(other),
      mBodyIdentifier(other.mBodyIdentifier), mObjectCode(other.mObjectCode), mSurfacePoint(other.mSurfacePoint),
      mHasSurfacePoint(other.mHasSurfacePoint), mLocationMode(other.mLocationMode)
{
    SetLayerID(kLayerID);
    SetCanAttachImage(false);
}

TPlanetSelection::TPlanetSelection(LStream* stream) : TSelection(stream)
{
    SetLayerID(kLayerID);
    SetDrawOrder(kDrawOrder);
    SetCanAttachImage(false);
    if (stream != nullptr)
        ReadPlanetStream(*stream);
    else if (sRecordList != nullptr)
        ReadPlanetRecord(*sRecordList, sRecordNumber);
    else
        ThrowError(err_AssertFailed);
}

void TPlanetSelection::RegisterClass()
{
    RegisterSelectionClass<TPlanetSelection>();
}

TSelection* NewBodySelection(TDynamicPlanet* body)
{
    TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
    return description != nullptr ? new TPlanetSelection(*description) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Records

void TPlanetSelection::WriteStream(LStream& stream) const
{
    TSelection::WriteStream(stream);
    if (gStreamVersion <= kOldestStreamVersion) {
        stream.WriteSInt8(int8_t(uint8_t(uint32_t(mBodyIdentifier) & 0xFFu)));
        return;
    }
    stream.WriteSInt32(mBodyIdentifier);
    stream.WriteBool(mHasSurfacePoint);
    stream.WriteDouble(mSurfacePoint.radius);
    stream.WriteDouble(mSurfacePoint.latitude);
    stream.WriteDouble(mSurfacePoint.longitude);
    stream.WriteSInt32(mLocationMode);
}

void TPlanetSelection::ReadPlanetStream(LStream& stream)
{
    if (gStreamVersion <= kOldestStreamVersion) {
        RequireBytes(stream, 1);
        mBodyIdentifier = stream.ReadSInt8();
    } else {
        RequireBytes(stream, 4 + 1 + 3 * 8 + 4);
        mBodyIdentifier = stream.ReadSInt32();
        mHasSurfacePoint = stream.ReadUInt8() != 0;
        mSurfacePoint.radius = stream.ReadDouble();
        mSurfacePoint.latitude = stream.ReadDouble();
        mSurfacePoint.longitude = stream.ReadDouble();
        mLocationMode = uint8_t(uint32_t(stream.ReadSInt32()) & 0xFFu);
        // The whole record is read: a point that is no number refuses it, the stream in step.
        if (!std::isfinite(mSurfacePoint.radius) || !std::isfinite(mSurfacePoint.latitude) ||
            !std::isfinite(mSurfacePoint.longitude))
            ThrowError(err_AssertFailed);
    }
    CompleteReading(LStr255());
}

void TPlanetSelection::WriteValueList(TValueList& list, int32_t record) const
{
    TSelection::WriteValueList(list, record);
    TStaticPlanet* body = GetStaticPlanet(nullptr);
    LStr255 name;
    if (body != nullptr)
        body->GetName(name);
    list.SetString(Key(kBodyNameItem, record), name, false);
    if (body != nullptr)
        list.SetLong(Key(kBodyKindItem, record), body->GetKind(), false);
    list.SetBool(Key(kHasSurfacePointItem, record), mHasSurfacePoint, false);
    list.SetDouble(Key(kHeightItem, record), mSurfacePoint.radius, 1, 18, false);
    list.SetDouble(Key(kLatitudeItem, record), mSurfacePoint.latitude * kDegreesPerRadian, 1, 18, false);
    list.SetDouble(Key(kLongitudeItem, record), mSurfacePoint.longitude * kDegreesPerRadian, 1, 18, false);
    list.SetLong(Key(kLocationModeItem, record), mLocationMode, false);
    LStr255 objectName;
    GetObjectName(objectName, nullptr);
    list.SetString(Key(kObjectNameItem, record), objectName, false);
}

void TPlanetSelection::ReadPlanetRecord(const TValueList& list, int32_t record)
{
    LStr255 name;
    if (!list.GetString(Key(kBodyNameItem, record), name) || name.Length() == 0)
        ThrowError(err_AssertFailed);
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    if (root == nullptr)
        ThrowError(err_AssertFailed);
    int32_t kind = 0;
    TStaticPlanet* body = nullptr;
    if (list.GetLong(Key(kBodyKindItem, record), kind))
        body = root->FindByNameAndKind(name, kind); // byte for byte, case included
    else
        body = root->FindByName(name, true);
    if (body == nullptr)
        ThrowError(err_AssertFailed);
    mBodyIdentifier = body->GetIdentifier();

    bool flag = false;
    if (list.GetBool(Key(kHasSurfacePointItem, record), flag))
        mHasSurfacePoint = flag;
    double value = 0.0;
    if (list.GetDouble(Key(kHeightItem, record), value))
        mSurfacePoint.radius = value;
    if (list.GetDouble(Key(kLatitudeItem, record), value))
        mSurfacePoint.latitude = value * kRadiansPerDegree;
    if (list.GetDouble(Key(kLongitudeItem, record), value))
        mSurfacePoint.longitude = value * kRadiansPerDegree;
    if (!std::isfinite(mSurfacePoint.radius) || !std::isfinite(mSurfacePoint.latitude) ||
        !std::isfinite(mSurfacePoint.longitude))
        ThrowError(err_AssertFailed);
    int32_t mode = 0;
    if (list.GetLong(Key(kLocationModeItem, record), mode))
        mLocationMode = uint8_t(uint32_t(mode) & 0xFFu);

    LStr255 storedName;
    list.GetString(Key(kObjectNameItem, record), storedName);
    CompleteReading(storedName);
}

void TPlanetSelection::CompleteReading(const LString& storedName)
{
    LStr255 name(storedName);
    if (gStreamVersion <= kLastLegacyIdentifierVersion && name.Length() == 0)
        for (const SLegacyIdentifier& legacy : kLegacyIdentifiers)
            if (legacy.identifier == mBodyIdentifier)
                name.AssignCString(legacy.name);
    TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
    if (root != nullptr && name.Length() > 0) {
        LStr255 current;
        GetObjectName(current, nullptr);
        if (!SameBytes(current, name))
            if (TStaticPlanet* named = root->FindByName(name, true))
                mBodyIdentifier = named->GetIdentifier();
    }
    TStaticPlanet* body = GetStaticPlanet(nullptr);
    ThrowIfNil(body);
    mObjectCode = body->GetSelectionType();
}

// ---------------------------------------------------------------------------------------------
// The lookups

TDynamicPlanet* TPlanetSelection::GetDynamicPlanet(SelectionSituation* situation) const
{
    const uint64_t generation = GetBodyTreeGeneration();
    if (situation == mCachedSituation && generation == mCachedGeneration && situation != nullptr)
        return mCachedBody;
    auto* owner = dynamic_cast<TSituation*>(situation);
    if (owner == nullptr)
        return nullptr;
    ++mTreeSearches;
    TDynamicPlanet* root = owner->GetRootBody();
    TDynamicPlanet* body = root != nullptr ? root->FindDynamicByID(mBodyIdentifier) : nullptr;
    if (body == nullptr)
        return nullptr;
    mCachedSituation = situation;
    mCachedGeneration = generation;
    mCachedBody = body;
    return body;
}

TStaticPlanet* TPlanetSelection::GetStaticPlanet(SelectionSituation* situation) const
{
    if (situation != nullptr)
        if (TDynamicPlanet* body = GetDynamicPlanet(situation))
            if (TStaticPlanet* description = body->GetStaticPlanet())
                return description;
    return DatabaseBody(mBodyIdentifier);
}

TSituation* TPlanetSelection::SituationOfScene(LayerScene* scene) const
{
    return dynamic_cast<TSituation*>(SituationOf(scene));
}

// ---------------------------------------------------------------------------------------------
// Labels and window place

TFontFace* TPlanetSelection::GetLabelFont(LayerScene* scene) const
{
    SelectionSituation* situation = SituationOf(scene);
    TStaticPlanet* body = GetStaticPlanet(situation);
    const int32_t kind = body != nullptr ? body->GetKind() : 0;
    if (kind == kBodyComet || kind == kBodySatellite || kind == kBodyAsteroid || kind == kBodySpacecraft)
        if (auto* layer = dynamic_cast<TPlanetLayer*>(GetLayer(situation)))
            return layer->GetLabelFontOfKind(kind);
    return TSelection::GetLabelFont(scene);
}

bool TPlanetSelection::GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const
{
    auto* bodyScene = dynamic_cast<TBodyScene*>(scene);
    TDynamicPlanet* body = GetDynamicPlanet(SituationOf(scene));
    if (body == nullptr || bodyScene == nullptr)
        return false;
    FPoint point;
    if (!body->IsOnScreen(*bodyScene, point)) {
        outPoint = point;
        return false;
    }
    outSize = float(body->GetPixelDiameter() / 2.0);
    const double scale = scene->GetDrawingScale();
    FRect around(point.v, point.h, point.v, point.h);
    around.Inset(-float(kLabelMarginVertical * scale), -float(kLabelMarginHorizontal * scale));
    FRect frame;
    bodyScene->GetLocalFrameF(frame);
    FRect common;
    around.SetIntersection(frame, common);
    outPoint = point;
    return common.bottom > common.top && common.right > common.left;
}

void TPlanetSelection::GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const
{
    TDynamicPlanet* body = GetDynamicPlanet(SituationOf(scene));
    if (body == nullptr)
        return;
    body->UpdateApparentPosition(0.0);
    const double distance = body->GetObserverDistance();
    const double radius = body->GetRadius();
    if (!(distance > 0.0) || kNoFramingRadii * radius > distance)
        return;
    double visible = radius;
    const TStaticPlanet* description = body->GetDescription();
    if (description != nullptr && description->GetKind() == kBodyComet)
        visible = std::max(radius, body->ComputeComaRadius());
    outWidth = outHeight = kFramingRadii * visible / distance;
}

// ---------------------------------------------------------------------------------------------
// Position

bool TPlanetSelection::IsAliveAt(SelectionSituation* situation) const
{
    auto* owner = dynamic_cast<TSituation*>(situation);
    const auto* trajectory = dynamic_cast<const TStaticXYZPlanet*>(GetStaticPlanet(situation));
    return owner == nullptr || trajectory == nullptr || trajectory->IsAlive(owner->GetTime().GetCenturies());
}

double TPlanetSelection::GetDistance(SelectionSituation* situation) const
{
    TCartesian scratch;
    GetNativePosition(situation, scratch);
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    return body != nullptr ? body->GetObserverDistance() * kMetresPerAU : -1.0;
}

void TPlanetSelection::GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return;
    body->UpdateApparentPosition(0.0);
    TCartesian ofDate = body->GetDirection();
    ofDate.Scale(body->GetObserverDistance());
    situation->GetLocalizer().ConvertVector(kFrameOfDate, kFrameJ2000, ofDate, outPosition);
    outPosition.Normalize();
}

bool TPlanetSelection::Get3DPosition(TCartesian& outPosition, SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return false;
    body->UpdateApparentPosition(0.0);
    TCartesian position;
    body->GetPositionAt(position, 0.0, nullptr);
    if (mHasSurfacePoint) {
        TCartesian offset;
        GetSurfacePointOffset(body, body->GetRadius() + mSurfacePoint.radius * kAUPerMetre, body->GetComputeTime(),
                              mSurfacePoint, offset, true);
        position.x += offset.x;
        position.y += offset.y;
        position.z += offset.z;
    }
    situation->GetLocalizer().ConvertVector(kFrameOfDate, kFrameJ2000, position, outPosition);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Names, codes and values

double TPlanetSelection::GetMagnitude(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return kNoMagnitude;
    body->UpdateApparentPosition(0.0);
    uint8_t eclipse = 0;
    return body->ComputeMagnitude(eclipse) / 100.0;
}

float TPlanetSelection::GetApparentDiameter(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return kNoApparentDiameter;
    body->UpdateApparentPosition(0.0);
    return float(2.0 * body->GetAngularRadius(body->GetObserverDistance(), 1.0));
}

void TPlanetSelection::GetName(LString& outName, SelectionSituation* situation) const
{
    TSelection::GetName(outName, situation);
    if (outName.Length() > 0)
        return;
    if (TStaticPlanet* body = GetStaticPlanet(situation))
        body->GetDisplayName(outName);
}

void TPlanetSelection::GetObjectName(LString& outName, SelectionSituation* situation) const
{
    outName.AssignCString("");
    if (TStaticPlanet* body = GetStaticPlanet(situation))
        body->GetName(outName);
}

double TPlanetSelection::GetOrbitValue(SelectionSituation* situation) const
{
    TStaticPlanet* body = GetStaticPlanet(situation);
    TKeplerianElements* elements = body != nullptr ? body->GetElements() : nullptr;
    return elements != nullptr ? elements->GetSemiMajorAxis() : 0.0;
}

OSType TPlanetSelection::GetObjectType() const
{
    TStaticPlanet* body = GetStaticPlanet(nullptr);
    return body != nullptr ? body->GetTypeCode() : kAnyObjectType;
}

int16_t TPlanetSelection::GetBodyNumber() const
{
    TStaticPlanet* body = GetStaticPlanet(nullptr);
    return body != nullptr ? body->GetReportedSelectionType() : int16_t(-1);
}

double TPlanetSelection::GetIlluminatedPercent(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return 0.0;
    body->UpdateApparentPosition(0.0);
    return body->GetIlluminatedPercent();
}

uint32_t TPlanetSelection::GetCatalogueIndex(SelectionSituation* situation) const
{
    if (uint32_t(mBodyIdentifier) <= kLastSelfKeyedIdentifier)
        return uint32_t(mBodyIdentifier);
    TStaticPlanet* body = GetStaticPlanet(situation);
    if (body == nullptr)
        return uint32_t(mBodyIdentifier); // gone from the database: still unique while it lives
    LStr255 name;
    GetObjectName(name, situation);
    char text[256] = {};
    name.CopyToCString(text);
    return HashObjectName(text) + uint32_t(body->GetKind());
}

bool TPlanetSelection::HasSurfaceFeatures(LayerScene* scene) const
{
    if (scene == nullptr)
        return false;
    TStaticPlanet* body = GetStaticPlanet(SituationOf(scene));
    if (body == nullptr)
        return false;
    if (!body->AreSurfaceFeaturesLoaded())
        body->LoadSurfaceFeatures();
    return body->SurfaceFeatures().GetCount() > 0;
}

bool TPlanetSelection::HasSurfaceOutlines(LayerScene* scene) const
{
    if (scene == nullptr)
        return false;
    TStaticPlanet* body = GetStaticPlanet(SituationOf(scene));
    return body != nullptr && !body->SurfaceOutlines().empty();
}

bool TPlanetSelection::IsEqual(const TSelection& other) const
{
    const auto* planet = dynamic_cast<const TPlanetSelection*>(&other);
    return planet != nullptr && planet->mBodyIdentifier == mBodyIdentifier &&
           planet->mHasSurfacePoint == mHasSurfacePoint && planet->mSurfacePoint.longitude == mSurfacePoint.longitude &&
           planet->mSurfacePoint.latitude == mSurfacePoint.latitude &&
           planet->mSurfacePoint.radius == mSurfacePoint.radius;
}

// ---------------------------------------------------------------------------------------------
// The body against its parent

bool TPlanetSelection::IsBehindParent(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return false;
    body->UpdateApparentPosition(0.0);
    return body->IsBehindParent();
}

bool TPlanetSelection::IsInFrontOfParent(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return false;
    body->UpdateApparentPosition(0.0);
    return body->IsInFrontOfParent();
}

bool TPlanetSelection::IsEclipsed(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return false;
    body->UpdateApparentPosition(0.0);
    return body->IsEclipsed();
}

bool TPlanetSelection::IsInParentShadow(SelectionSituation* situation) const
{
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return false;
    body->UpdateApparentPosition(0.0);
    return body->ComputeParentShadow();
}

// ---------------------------------------------------------------------------------------------
// The surface point

bool TPlanetSelection::GetSurfacePointAt(LayerScene* scene, float v, float h, TPolar& outPoint)
{
    outPoint = TPolar(0.0, 0.0, 1.0);
    auto* bodyScene = dynamic_cast<TBodyScene*>(scene);
    TDynamicPlanet* body = GetDynamicPlanet(SituationOf(scene));
    if (body == nullptr || bodyScene == nullptr)
        return false;
    if (!(body->GetApparentDiameterPixels(*bodyScene) > kLeastSurfacePointDiameter))
        return false;
    // The ray through the point against the body as this scene draws it.
    TBodyScene* drawing = body->GetDrawScene();
    body->SetDrawScene(bodyScene);
    TCartesian hit;
    const bool found = body->WindowPointToSurface(FPoint{v, h}, hit, false);
    body->SetDrawScene(drawing);
    const double length = hit.Length();
    if (!found || !(length > 0.0))
        return false;
    double longitude = std::atan2(hit.y, hit.x);
    if (longitude < 0.0)
        longitude += 2.0 * std::numbers::pi;
    outPoint = TPolar(longitude, std::asin(std::clamp(hit.z / length, -1.0, 1.0)), length);
    return true;
}

void TPlanetSelection::SetSurfacePoint(const TPolar& point, double heightMetres)
{
    mSurfacePoint = point;
    mSurfacePoint.radius = heightMetres;
    mHasSurfacePoint = true;
}

void TPlanetSelection::SetClickedPoint(const TPolar& point, double heightMetres)
{
    SetSurfacePoint(point, heightMetres);
    mLandingPoint = true;
}
