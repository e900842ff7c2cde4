// The planet selection's commands: the display switches, the go-to, the trajectory start, the
// feature marks, the Sun and Moon display settings and the chart; every other number goes to the
// selection base.
#include "solarsystem/selection/TPlanetSelection.h"

#include "astro/TTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kZoomUndoItem = 6;
constexpr int16_t kCentreUndoItem = 8;
constexpr int16_t kSunUndoItem = 16;
constexpr int16_t kPlanetUndoItem = 17;
constexpr int16_t kBodyUndoItem = 18;
constexpr int16_t kOwnBodyUndoItem = 27;
constexpr int16_t kHomeViewUndoItem = 46;
constexpr int16_t kSwitchesUndoItem = 73;

// The situation's keys of a list of display switches.
constexpr int16_t kSituationKeys = 10087;
constexpr int16_t kSwitchesKeyItem = 17;
constexpr int16_t kResetSwitchesKeyItem = 15;

constexpr double kLandingHeightMetres = 3.0;
constexpr double kRadiiAboveBody = 4.0;
constexpr double kLeastProbeHeightMetres = 15.0;
// A field of view this wide (width plus height) or wider is kept by a go-to.
constexpr double kKeptFieldOfViewSum = 5.0 * std::numbers::pi / 6.0;
constexpr double kLatitudeNudge = 0.02;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kFiveSecondsInDays = 5.787037037037037e-05;
constexpr MessageT msg_TimeSet = 9700;

enum : int32_t {
    kOrbitCommand = 1007,
    kHorizonPathCommand = 1008,
    kSkyPathCommand = 1009,
    kGoThereCommand = 1010,
    kEclipticCommand = 1015,
    kGlareNeverCommand = 1042,
    kGlareWithDaylightCommand = 1043,
    kGlareAlwaysCommand = 1044,
    kLensFlareCommand = 1045,
    kMoonSizeCommand = 1046,
    kMapLinkCommand = 1062,
    kTrajectoryStartCommand = 1063,
    kMarkFeatureCommand = 1064,
    kUnmarkFeatureCommand = 1065,
    kChartCommand = 1066,
    kSituationEclipticCommand = 5040,
};

enum : int32_t { kSwitchOrbit, kSwitchSkyPath, kSwitchHorizonPath };

constexpr int32_t kSunBody = 1;

// The handler's display settings changed: every scene draws again.
void RefreshAllScenes()
{
    TScene::RedrawAllScenes(false);
}

} // namespace

bool TPlanetSelection::ObeyCommand(LayerScene* scene, int32_t command)
{
    TPlanetLH* handler = TPlanetLH::GetProgramHandler();
    switch (command) {
    case kOrbitCommand:
        ToggleOrbit(scene);
        return true;
    case kHorizonPathCommand:
        ToggleHorizonPath(scene);
        return true;
    case kSkyPathCommand:
        ToggleSkyPath(scene);
        return true;
    case kGoThereCommand:
        GoToObject(dynamic_cast<TScene*>(scene));
        return true;
    case kEclipticCommand:
        if (TSituation* situation = SituationOfScene(scene))
            situation->DoCommand(kSituationEclipticCommand, nullptr);
        return true;
    case kGlareNeverCommand:
    case kGlareWithDaylightCommand:
    case kGlareAlwaysCommand: {
        const int32_t mode = command == kGlareNeverCommand ? 1 : command == kGlareAlwaysCommand ? 2 : 3;
        if (handler != nullptr && handler->GetSettings().glowMode != mode) {
            handler->GetSettings().glowMode = mode;
            RefreshAllScenes();
        }
        return true;
    }
    case kLensFlareCommand:
        if (handler != nullptr) {
            handler->GetSettings().lensFlare = !handler->GetSettings().lensFlare;
            RefreshAllScenes();
        }
        return true;
    case kMoonSizeCommand:
        if (handler != nullptr) {
            handler->GetSettings().moonEnlargement = !handler->GetSettings().moonEnlargement;
            RefreshAllScenes();
        }
        return true;
    case kMapLinkCommand:
        OpenMapLink(scene);
        return true;
    case kTrajectoryStartCommand:
        GoToTrajectoryStart(scene);
        return true;
    case kMarkFeatureCommand:
        MarkNearestSurfaceFeature(scene);
        return true;
    case kUnmarkFeatureCommand:
        UnmarkNearestSurfaceFeature(scene);
        return true;
    case kChartCommand:
        // Centred and no longer followed; the print of the chart waits for the document's
        // print command to be reachable from here.
        if (auto* sky = dynamic_cast<TScene*>(scene)) {
            sky->CentreOnObject(Clone(), false, GetSceneCommandServices().preferences.centringLocks, false, true,
                                true, kUndoTexts, kCentreUndoItem);
            sky->StopTracking();
        }
        return true;
    default:
        return TSelection::ObeyCommand(scene, command);
    }
}

// ---------------------------------------------------------------------------------------------
// The display switches

void TPlanetSelection::ToggleOrbit(LayerScene* scene)
{
    ToggleDisplaySwitch(scene, kSwitchOrbit);
}

void TPlanetSelection::ToggleHorizonPath(LayerScene* scene)
{
    ToggleDisplaySwitch(scene, kSwitchHorizonPath);
}

void TPlanetSelection::ToggleSkyPath(LayerScene* scene)
{
    ToggleDisplaySwitch(scene, kSwitchSkyPath);
}

void TPlanetSelection::ToggleDisplaySwitch(LayerScene* scene, int32_t which)
{
    TSituation* situation = SituationOfScene(scene);
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return;
    auto list = std::make_unique<TValueList>(true, 2);
    list->SetBoolRes(kSituationKeys, kSwitchesKeyItem, true, false);
    list->SetBoolRes(kSituationKeys, kResetSwitchesKeyItem, false, false);
    // The switches' states, not the levels of fades in progress.
    bool orbit = body->GetOrbitSwitch().IsOn();
    bool skyPath = body->IsPathShown(false);
    bool horizonPath = body->IsLocalPathShown(false);
    if (which == kSwitchOrbit)
        orbit = !orbit;
    else if (which == kSwitchSkyPath)
        skyPath = !skyPath;
    else
        horizonPath = !horizonPath;
    body->WriteOrbitSettings(*list, orbit, skyPath, horizonPath);
    situation->ApplyValuesUndoableByIds(list, kUndoTexts, kSwitchesUndoItem, false, false, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Going to the body

void TPlanetSelection::GoToObject(void* context)
{
    auto* scene = static_cast<TScene*>(context);
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    TDynamicPlanet* body = GetDynamicPlanet(situation);
    if (body == nullptr)
        return; // a body of no tree of this situation: nothing to stand on
    TStaticPlanet* catalogue = GetStaticPlanet(situation);
    TLocation* current = situation->GetLocation();

    // 1-3: the new place on the body and the point the observer takes there.
    auto* location = new TPlanetLocation(mBodyIdentifier);
    TPolar point(location->GetLongitude(), location->GetLatitude(), 0.0);
    const bool landing = mLandingPoint;
    if (mHasSurfacePoint || landing)
        point = mSurfacePoint;
    else if (auto* onBody = dynamic_cast<TPlanetLocation*>(current)) {
        point.longitude = onBody->GetLongitude();
        point.latitude = onBody->GetLatitude();
    }
    location->UpdateSurfacePosition(mLocationMode, nullptr);
    location->SetLongitude(point.longitude, true, true, true);
    location->SetLatitude(point.latitude, true, true);

    // 5: the height.
    double height = 0.0;
    if (landing)
        height = kLandingHeightMetres;
    else if (mHasSurfacePoint)
        height = mSurfacePoint.radius;
    else
        height = kRadiiAboveBody * body->GetRadius() * kMetresPerAU;
    if (!landing && catalogue != nullptr && catalogue->GetKind() == kBodySpacecraft && height < kLeastProbeHeightMetres)
        height = kLeastProbeHeightMetres;
    location->SetElevation(height, false);
    // 6: a landing is used once.
    if (landing) {
        mLandingPoint = false;
        mHasSurfacePoint = false;
    }

    // 7: the undo text.
    int16_t undoItem = kBodyUndoItem;
    const TDynamicPlanet* parent = body->GetParentBody();
    if (mBodyIdentifier == kSunBody)
        undoItem = kSunUndoItem;
    else if (parent != nullptr && parent->GetIdentifier() == kSunBody)
        undoItem = kPlanetUndoItem;
    else if (current != nullptr && current->GetBodyID() == mBodyIdentifier)
        undoItem = kOwnBodyUndoItem;
    if (location->GetBodyID() == kEarthIdentifier) {
        try {
            std::unique_ptr<TPlanetLocation> home(GetDefaultPlanetLocation());
            if (home->GetElevation() == location->GetElevation() && home->GetLongitude() == point.longitude &&
                home->GetLatitude() == point.latitude)
                undoItem = kHomeViewUndoItem;
        } catch (const LException&) {
            // no home location: the item stays
        }
    }

    // 8: a narrow view comes back to the automatic field of view.
    double width = 0.0, heightAngle = 0.0;
    scene->GetProjector().GetFieldOfView(width, heightAngle, false);
    if (width + heightAngle < kKeptFieldOfViewSum)
        scene->SetFieldOfViewUndoable(-1.0, -1.0, width, heightAngle, kUndoTexts, kZoomUndoItem);

    // 9: above the ground, the view follows the point under the observer, a little off the nadir.
    std::unique_ptr<TPlanetSelection> below;
    const double elevation = location->GetElevation();
    if (elevation > 0.0) {
        below = std::make_unique<TPlanetSelection>(*this);
        TPolar under(location->GetLongitude(), location->GetLatitude(), 0.0);
        under.latitude += under.latitude > 0.0 ? -kLatitudeNudge : kLatitudeNudge;
        below->SetSurfacePoint(under, kLandingHeightMetres);
    }
    // 10: a ship leaves its mode for the flight and takes it up again at the end.
    if (situation->IsSpaceshipMode() && elevation > kLandingHeightMetres) {
        situation->SetSpaceshipReentryPending(true);
        situation->SetSpaceshipMode(false, false);
    }
    // 11: one undoable change (the situation takes the location).
    situation->ApplyLocation(location, true, true, below.get(), below != nullptr, true, kUndoTexts, undoItem);
}

void TPlanetSelection::GoToTrajectoryStart(LayerScene* scene)
{
    TSituation* situation = SituationOfScene(scene);
    if (situation == nullptr)
        return;
    const auto* trajectory = dynamic_cast<const TStaticXYZPlanet*>(GetStaticPlanet(situation));
    if (trajectory == nullptr)
        return;
    const double start = trajectory->GetLifetimeStart();
    if (!std::isfinite(start) || start == 0.0)
        return;
    situation->GetTime().SetJulianDate(start * kDaysPerCentury + kJ2000 + kFiveSecondsInDays);
    BroadcastMessage(msg_TimeSet);
}

// ---------------------------------------------------------------------------------------------
// Named surface features

bool TPlanetSelection::FindNearestFeature(TStaticPlanet& body, LString& outName, LString& outSecondName,
                                          TCartesian& outDirection) const
{
    double distance = 0.0, angle = 0.0, value = 0.0;
    LStr255 text;
    return body.FindNearestSurfaceFeature(mSurfacePoint, outName, outSecondName, distance, angle, value,
                                          outDirection, text);
}

void TPlanetSelection::MarkNearestSurfaceFeature(LayerScene* scene)
{
    TStaticPlanet* body = GetStaticPlanet(SituationOfScene(scene));
    LStr255 name, secondName;
    TCartesian direction;
    if (body == nullptr || !FindNearestFeature(*body, name, secondName, direction))
        return;
    if (!body->FindMarkedLocation(name, secondName, direction))
        body->AddMarkedLocation(name, secondName, direction, 0.0, true);
}

void TPlanetSelection::UnmarkNearestSurfaceFeature(LayerScene* scene)
{
    TStaticPlanet* body = GetStaticPlanet(SituationOfScene(scene));
    LStr255 name, secondName;
    TCartesian direction;
    if (body == nullptr || !FindNearestFeature(*body, name, secondName, direction))
        return;
    body->RemoveMarkedLocation(name, secondName, direction, true);
}
