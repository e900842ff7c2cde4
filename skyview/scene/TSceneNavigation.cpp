// The sky view's step-by-step navigation: a zoom step, a scroll step (by a fraction of the field
// of view, or as a grab of the sky), the looks toward the compass points and the zenith, the
// centring on an object, the numbered view files and the question that settles a mirrored view
// against a bright all-sky image. A run of zoom steps, or of scroll steps, is one undoable step.

#include "astro/TLocalizer.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/text/Clamps.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "framework/windows/LWindow.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TPolar.h"
#include "platform/quicktime/Files.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneActions.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/THideHorizonBeforeCenteringCompletion.h"
#include "skyview/situation/TSituation.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cmath>
#include <memory>

namespace {

constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kScrollText = 67;
constexpr int16_t kLookText = 53;
constexpr double kLookAltitude = 25.0 * 0.017453292519943295;
constexpr double kZenithAltitude = 1.5707963267948966 - 1e-5;
constexpr double kCommandScrollFactor = 0.2;
constexpr double kGrabPixels = 40.0;
constexpr double kJoystickGrabPixels = 20.0;
constexpr double kJoystickScrollPercent = 1.25;
constexpr int32_t kHorizonFrame = 1;

int32_t ViewFrame(TSituation* situation)
{
    return situation != nullptr ? situation->GetLocalizer().GetOrientationFrame() : kHorizonFrame;
}

} // namespace

// The last action submitted to the situation is a step of this kind, still done and on top of the
// undo stack: the step joins it. An undo, or any other action, ends the run.
bool TScene::ContinuesViewRun(OSType kind) const
{
    if (mSituation == nullptr || mSituation->GetLastActionKind() != kind)
        return false;
    TMultiUndoer* undoer = mSituation->GetUndoer();
    if (undoer == nullptr)
        return true;
    const auto* top = dynamic_cast<const TToggler*>(undoer->GetActionAt(undoer->GetCurrent()));
    return top != nullptr && top->GetKind() == kind && undoer->GetCurrent() == undoer->CountActions();
}

void TScene::DrawStepNow()
{
    mPortUpdateMode = 1;
    ForceRedraw();
    DrawNowOnce();
}

void TScene::ApplyZoomStep(bool zoomIn, double amount, bool allowLock)
{
    ZoomByFactor(zoomIn, amount, allowLock);
}

void TScene::ZoomStep(int32_t command, double amount)
{
    if (mProjector == nullptr)
        return;
    PostZoomRunAction();
    ApplyZoomStep(command != 6101, amount, true);
    DrawStepNow();
}

void TScene::ScrollStep(int32_t command, double percent)
{
    if (mProjector == nullptr)
        return;
    if (mSituation != nullptr && !ContinuesViewRun(TScrollAction::kKind)) {
        TPolar gaze;
        mProjector->GetGazeDirection(gaze);
        TSelection* tracked = mTrackedObject != nullptr ? mTrackedObject->Clone() : nullptr;
        mSituation->SubmitActionWithKind(new TScrollAction(this, gaze, tracked, kUndoTexts, kScrollText, true));
    }
    ScrollByFraction(command, percent);
    DrawStepNow();
}

void TScene::ScrollByFraction(int32_t command, double percent)
{
    if (mProjector == nullptr)
        return;
    SetTrackedObject(nullptr);
    // A step that is not a number moves nothing; above two fields of view it moves two.
    double step = std::isnan(percent) ? 0.0 : percent / 100.0;
    ClampDouble(&step, 0.0, 2.0);
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, false);
    double latitude = 0.0;
    double longitude = 0.0;
    switch (command) {
    case 6107: latitude = height * step; break;
    case 6108: latitude = -height * step; break;
    case 6109: longitude = -width * step; break;
    case 6110: longitude = width * step; break;
    default: break;
    }
    const bool control = IsControlKeyDown();
    if (control) {
        latitude *= kCommandScrollFactor;
        longitude *= kCommandScrollFactor;
    }
    TPolar gaze;
    mProjector->GetDirection(gaze);
    gaze.longitude += longitude;
    gaze.latitude += latitude;
    gaze.radius = 1.0;
    auto* spot = new TSpotSelection(gaze, ViewFrame(mSituation), -1.0, -1.0);
    if (control) {
        CentreOnObject(spot, true, GetSceneCommandServices().preferences.centringLocks, false, false, true,
                       kUndoTexts, kLookText);
        return;
    }
    // The view goes there at once; a scroll that locks keeps following the spot.
    mProjector->SetDirection(gaze, true);
    if (GetSceneNavigationServices().preferences.locksAfterViewStep)
        SetTrackedObject(spot, true, false, false);
    else
        delete spot;
    ForceRedraw();
}

void TScene::GrabScrollStep(int32_t command, double amount)
{
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    const FPoint start{float(width / 2), float(height / 2)};
    const double pixels = std::isfinite(amount) ? std::trunc(kGrabPixels * amount) : 0.0;
    FPoint end = start;
    switch (command) {
    case 6107: end.v = float(start.v + pixels); break;
    case 6108: end.v = float(start.v - pixels); break;
    case 6109: end.h = float(start.h - pixels); break;
    case 6110: end.h = float(start.h + pixels); break;
    default: return;
    }
    ApplyGrab(start, end);
    DrawStepNow();
}

bool TScene::SteerByJoystick()
{
    TProduct* product = GetProduct(false);
    if (product == nullptr || product->GetEditionLetter() != 'i')
        return false;
    auto axis = [this](int32_t number) {
        const double value = mJoystick.GetAxis(number);
        return std::isfinite(value) ? value : 0.0;
    };
    const double vertical = axis(2);
    const double horizontal = axis(1);
    if (IsShiftKeyDown()) {
        int16_t width = 0;
        int16_t height = 0;
        GetFrameSize(width, height);
        const FPoint start{float(width / 2), float(height / 2)};
        FPoint end = start;
        if (vertical != 0.0)
            end.v = float(start.v + std::trunc(-kJoystickGrabPixels * vertical));
        if (horizontal != 0.0)
            end.h = float(start.h + std::trunc(-kJoystickGrabPixels * horizontal));
        if (vertical != 0.0 || horizontal != 0.0)
            ApplyGrab(start, end);
        return true;
    }
    if (vertical < 0.0)
        ScrollStep(6108, kJoystickScrollPercent);
    else if (vertical > 0.0)
        ScrollStep(6107, kJoystickScrollPercent);
    if (horizontal < 0.0)
        ScrollStep(6110, kJoystickScrollPercent);
    else if (horizontal > 0.0)
        ScrollStep(6109, kJoystickScrollPercent);
    return true;
}

// Turns the view so that the sky under the start point comes under the end point.
void TScene::ApplyGrab(const FPoint& start, const FPoint& end)
{
    if (mProjector == nullptr)
        return;
    const int32_t frame = ViewFrame(mSituation);
    TCartesian from;
    TCartesian to;
    if (!mProjector->WindowToSky(frame, start, from) || !mProjector->WindowToSky(frame, end, to))
        return;
    const TPolar a(from);
    const TPolar b(to);
    SetTrackedObject(nullptr);
    TPolar gaze;
    mProjector->GetDirection(gaze);
    gaze.longitude += a.longitude - b.longitude;
    gaze.latitude += a.latitude - b.latitude;
    mProjector->SetDirection(gaze, true);
    ForceRedraw();
}

void TScene::LookToward(int32_t command)
{
    if (mProjector == nullptr)
        return;
    TPolar direction(0.0, kLookAltitude, 1.0);
    // The program's azimuth is the horizon frame's longitude turned the other way.
    switch (command) {
    case 6111: direction.longitude = 0.0; break;
    case 6112: direction.longitude = M_PI; break;
    case 6113: direction.longitude = 1.5 * M_PI; break;
    case 6114: direction.longitude = 0.5 * M_PI; break;
    case 6124: {
        TCartesian gaze;
        mProjector->GetGazeVector(kHorizonFrame, gaze);
        direction.longitude = TPolar(gaze).longitude;
        direction.latitude = kZenithAltitude;
        break;
    }
    default: return;
    }
    CentreOnObject(new TSpotSelection(direction, kHorizonFrame, -1.0, -1.0), true,
                   GetSceneCommandServices().preferences.centringLocks, false, false, true, kUndoTexts, kLookText);
    DrawStepNow();
}

bool TScene::WantsZoomToObject(const TSelection& object) const
{
    // A star is a point: the view keeps its field for it.
    if (mProjector == nullptr || object.IsStar())
        return false;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    double objectWidth = width;
    double objectHeight = height;
    object.GetAngularSize(const_cast<TScene*>(this), objectWidth, objectHeight);
    // Only an object far larger than the view (ten times its area) makes the view zoom out.
    return width * height > 0.0 && (objectWidth * objectHeight) / (width * height) > kAutomaticZoomAreaRatio;
}

void TScene::CentreOnObject(TSelection* object, bool zoom, bool centring, bool select, bool explainBelowHorizon,
                            bool undoable, int16_t listId, int16_t item)
{
    std::unique_ptr<TSelection> owned(object);
    if (owned == nullptr || mSituation == nullptr || mProjector == nullptr)
        return;
    if (!zoom)
        zoom = WantsZoomToObject(*owned);
    // An object below the horizon is explained first; the answer to the alert centres it.
    if (explainBelowHorizon && mSituation->IsBelowHorizon(owned.get())) {
        THideHorizonBeforeCenteringCompletion::Explain(*this, *owned, item, zoom, centring, select, undoable);
        return;
    }
    if (LWindow* window = GetOwnerWindow())
        window->Select();
    if (undoable && !select) {
        // The step before the centring comes back with undo: the gaze, the tracked object and,
        // when the view zooms to the object, the field of view.
        TPolar gaze;
        mProjector->GetGazeDirection(gaze);
        TSelection* tracked = mTrackedObject != nullptr ? mTrackedObject->Clone() : nullptr;
        if (zoom) {
            double width = 0.0;
            double height = 0.0;
            mProjector->GetFieldOfView(width, height, true);
            mSituation->PostAction(new TZoomAction(this, width, height, gaze, tracked, listId, item, true));
        } else {
            mSituation->PostAction(new TScrollAction(this, gaze, tracked, listId, item, true));
        }
    }
    if (select) {
        GoToObject(owned.release(), zoom ? 1 : 0, centring, true, true, false, false, undoable, listId, item);
        return;
    }
    // The scene follows the object, gliding to it with centring, and frames it with zoom.
    SetTrackedObject(owned.release(), zoom, centring, false);
    ForceRedraw();
}

void TScene::GoToNumberedView(int number)
{
    if (mSituation == nullptr || number < 0 || number > 9)
        return;
    int16_t volume = 0;
    int32_t folder = 0;
    LStr255 path;
    if (!LocateSubfolderRes(kDataFolder, 5001, 26, false, volume, folder, path))
        return;
    const std::string wanted = std::to_string(number) + LStr255(10063, 3).ToStdString();
    TFileFinder finder;
    FSSpec file{};
    bool isFolder = false;
    for (int16_t index = 1; finder.FindNextFile(index, volume, folder, path, file, false, isFolder); ++index) {
        if (isFolder)
            continue;
        char name[256] = {};
        if (FSSpecToNativePathName(&file, name, sizeof name, kFSSpecNameOnly) != noErr || wanted != name)
            continue;
        try {
            std::unique_ptr<TValueList> list(TValueList::NewFromFile(file, true));
            if (list == nullptr)
                continue;
            list->mState = true;
            list->SetDoubleRes(10086, 21, GetSceneNavigationServices().preferences.crossFadeSeconds, 1, 18, false);
            mSituation->ApplyValues(list, true, true, true);
            return;
        } catch (...) {
            // An entry that cannot be read as a value list: the walk goes on.
        }
    }
}

bool TScene::ConfirmAllSkyImageCompatibility(bool forLayer, bool forMirror)
{
    if (mSkipAllSkyCheck)
        return true;
    // Without an all-sky image layer there is nothing to settle.
    const SceneNavigationServices& services = GetSceneNavigationServices();
    return !services.confirmAllSkyImage || services.confirmAllSkyImage(*this, forLayer, forMirror);
}
