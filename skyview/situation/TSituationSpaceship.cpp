// The spaceship mode of a situation: entering puts the view's options aside, lifts an observer
// on a body into space and turns the location into a spaceship looking where the view looked,
// without the menu shortcuts; leaving puts the options and the shortcuts back and leaves the
// observer at a fixed point where the ship was, following an object. The scene's side of it
// (gaze, projector switch, hit records, tracking, the animated rise) defaults to nothing here.

#include "skyview/situation/TSituation.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/TTimeStep.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LPane.h"
#include "layers/options/UOptions.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "skyview/situation/SituationServices.h"

#include <memory>

namespace {

constexpr MessageT msg_SpaceshipEntered = 21400;
constexpr MessageT msg_SpaceshipLeft = 21401;
constexpr int32_t kSettingsVersion = 33;
constexpr int32_t kSettingsStep = 1000;
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kShortestCrossFade = 0.01;
constexpr int16_t kSpaceshipSettingsList = 10040;
constexpr int16_t kSpaceshipSettingsItem = 3;

bool IsSpaceship(const TLocation* location)
{
    return location != nullptr && location->GetKind() == kLocationKindSpaceship;
}

} // namespace

// ---- The scene's side, until the scene gives its own ----

void TSituationScene::GetGazeMatrix(TMatrix& out) const { out = kIdentityMatrix; }
void TSituationScene::SetGazeVector(int32_t, const TCartesian&) {}
void TSituationScene::SetOrientationSwitch(bool) {}
TSelection* TSituationScene::CopyCentredObject() { return nullptr; }
void TSituationScene::SetTrackedObject(TSelection* object, bool, bool, bool) { delete object; }
const TSelection* TSituationScene::GetTrackedObject() const { return nullptr; }
void TSituationScene::FlyToElevation(TLocation& location, double metres)
{
    location.SetElevation(metres, true);
}

// ---- The mode ----

void TSituation::OrientationFromView(TSituationScene& scene, TMatrix& out)
{
    TMatrix location;
    mLocation->GetOrientationMatrix(location);
    TMatrix before;
    scene.GetGazeMatrix(before);
    scene.SetGazeVector(kFrameLocal, TCartesian(1.0, 0.0, 0.0));
    TMatrix after;
    scene.GetGazeMatrix(after);
    TMatrix back;
    back.SetTranspose(after);
    out = TMatrix(back, TMatrix(before, location));
}

bool TSituation::SetSpaceshipMode(bool on, bool animate)
{
    TSituationScene* scene = GetScene();
    if (scene == nullptr || mLocation == nullptr || on == IsSpaceship(mLocation))
        return false;
    const SituationServices& services = GetSituationServices();
    const double crossFade = services.preferences.crossFadeSeconds;
    if (on) {
        if (!services.makeSpaceshipLocation)
            return false; // no spaceship in this program: nothing changes
        mSpaceshipPending = false;
        mSavedSettings.reset();
        if (UOptions* manager = UOptions::GetProgramOptions()) {
            manager->StoreSituationAsDefaults(this);
            auto saved = std::make_unique<TFastHandleStream>(kSettingsStep);
            manager->WriteDefaultsToStream(*saved, kSettingsVersion);
            saved->SetMarker(0, streamFrom_Start);
            mSavedSettings = std::move(saved);
            // The ship's own settings, when the edition folder holds them.
            FSSpec settings{};
            if (FindProductFile(LStr255(kSpaceshipSettingsList, kSpaceshipSettingsItem), settings, false) == noErr &&
                manager->LoadDefaultsFile(settings, true))
                manager->ApplyDefaultsToSituation(this, true);
        }
        // Up from the ground first: twice the body's radius.
        if (auto* onBody = dynamic_cast<TPlanetLocation*>(mLocation))
            if (TSituationPlanet* body = onBody->GetDynamicPlanet()) {
                const double target = 2.0 * body->GetRadius() * kMetresPerAU;
                if (onBody->GetElevation() < target)
                    scene->FlyToElevation(*onBody, target);
            }
        mSpaceshipMode = true;
        scene->SetOrientationSwitch(true);
        TCartesian position;
        mLocation->GetPosition(kFrameOfDate, position);
        if (animate && crossFade > kShortestCrossFade)
            scene->StartCrossFade(crossFade);
        TTimeStep step;
        step.SetScaledMultiplier(1.0);
        mCurrentTime->SetTimeStep(step);
        TMatrix orientation;
        OrientationFromView(*scene, orientation);
        TCartesian where;
        mLocation->GetPosition(kFrameJ2000, where);
        TLocation* ship = services.makeSpaceshipLocation(where, orientation);
        if (ship == nullptr) {
            mSpaceshipMode = false;
            return false;
        }
        SetLocation(ship, false, false);
        ship->SetPosition(kFrameOfDate, position);
        if (auto* point = dynamic_cast<TStationaryLocation*>(ship))
            point->SetOrientationMatrix(orientation);
        scene->SetTrackedObject(nullptr, false, false, false);
        if (services.startSpaceship)
            services.startSpaceship(ship);
        if (services.switchShortcuts)
            services.switchShortcuts(true);
        BroadcastMessage(msg_SpaceshipEntered);
        return true;
    }

    mSpaceshipMode = false;
    TCartesian position;
    mLocation->GetPosition(kFrameOfDate, position);
    if (mSavedSettings) {
        if (UOptions* manager = UOptions::GetProgramOptions()) {
            mSavedSettings->SetMarker(0, streamFrom_Start);
            manager->ReadDefaultsFromStream(*mSavedSettings, kSettingsVersion);
            manager->ApplyDefaultsToSituation(this, true);
        }
        mSavedSettings.reset();
    }
    if (services.stopSpaceship)
        services.stopSpaceship(mLocation);
    if (animate && crossFade > kShortestCrossFade)
        scene->StartCrossFade(crossFade);
    // Follow what the view centres on, else the Sun.
    std::unique_ptr<TSelection> followed(scene->CopyCentredObject());
    if (!followed && services.makeSunSelection)
        followed.reset(services.makeSunSelection());
    TCartesian centre;
    const bool placed = followed && followed->Get3DPosition(centre, this);
    scene->SetTrackedObject(followed.release(), false, true, true);
    TMatrix orientation;
    OrientationFromView(*scene, orientation);
    auto* point = new TStationaryLocation;
    SetLocation(point, false, false);
    point->SetPosition(kFrameOfDate, position);
    // The elevation is then the distance from the followed object; without a position the
    // reference point stays the Sun.
    if (placed)
        point->SetReferencePoint(kFrameJ2000, centre);
    point->SetOrientationMatrix(orientation);
    mCurrentTime->SetFlowMode(kFlowForward);
    TLocationMessage changed(msg_LocationChanged, mLocation);
    BroadcastMessage(changed);
    TLocationMessage took(msg_SituationTookLocation, mLocation);
    BroadcastMessage(took);
    if (services.switchShortcuts)
        services.switchShortcuts(false);
    BroadcastMessage(msg_SpaceshipLeft);
    return true;
}

void TSituation::ToggleSpaceshipFromButton()
{
    auto* pane = dynamic_cast<LPane*>(GetScene());
    LPane* root = pane != nullptr ? pane->GetRootPane() : nullptr;
    if (root == nullptr || !SetSpaceshipMode(!mSpaceshipMode, true))
        return;
    if (auto* button = dynamic_cast<LControl*>(root->FindPaneByID(kSpaceshipButtonMessage)))
        button->SetValue(mSpaceshipMode ? 1 : 0);
}

void TSituation::AlignSpaceshipToView()
{
    TSituationScene* scene = GetScene();
    if (scene == nullptr || !IsSpaceship(mLocation))
        return;
    if (const TSelection* followed = scene->GetTrackedObject())
        if (followed->IsSolarSystemBody())
            scene->SetTrackedObject(nullptr, false, false, false);
    scene->SetOrientationSwitch(true);
    TCartesian position;
    mLocation->GetPosition(kFrameOfDate, position);
    TMatrix orientation;
    OrientationFromView(*scene, orientation);
    mLocation->SetPosition(kFrameOfDate, position);
    if (auto* point = dynamic_cast<TStationaryLocation*>(mLocation))
        point->SetOrientationMatrix(orientation);
}
