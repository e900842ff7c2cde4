#include "timeloc/toolbar/TZoomIcon.h"

#include "layers/selection/TSelection.h"
#include "platform/powerplant/FourCharCode.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneActions.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/toolbar/TimeToolbarServices.h"
#include "ui/toolbars/TReadoutSource.h"

#include <cmath>

namespace {

constexpr int16_t kZoomInSound = 9014;
constexpr int16_t kZoomOutSound = 9015;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kZoomText = 6;
// The time a held step stands for: the press repeats every 2 ticks.
constexpr double kStepSeconds = 2.0 / 60.0;

} // namespace

TZoomIcon::TZoomIcon(LStream* stream) : TScenePushButton(stream)
{
    mZoomIn = GetUserValue() == 1;
}

LRegisteredObject* TZoomIcon::CreateFromStream(LStream* stream)
{
    return new TZoomIcon(stream);
}

TZoomIcon::~TZoomIcon() = default;

void TZoomIcon::OnCreationComplete()
{
    TScenePushButton::OnCreationComplete();
    mReadout = FindReadoutBeside(FourCC("fovD"), TReadoutSource::Kind::fieldOfView);
}

void TZoomIcon::OnTrackingStarted()
{
    TScene* scene = GetButtonScene();
    if (scene == nullptr)
        return;
    if (TProjector* projector = scene->GetProjectorPointer())
        projector->GetFieldOfView(mStartWidth, mStartHeight, false);
    // The press is one undo step of its own that keeps the field, the gaze and the object
    // followed of the moment before (a zoom box of its own would lock the field and steer the
    // view to a place it does not have). A zoom lock ends here, as the wheel ends it.
    scene->SetLockedObject(nullptr);
    if (TSituation* situation = scene->GetSituation()) {
        TPolar gaze;
        double width = 0.0, height = 0.0;
        if (TProjector* projector = scene->GetProjectorPointer()) {
            projector->GetFieldOfView(width, height, true);
            projector->GetGazeDirection(gaze);
            const TSelection* tracked = scene->GetTrackedObject();
            situation->SubmitActionWithKind(new TZoomAction(scene, width, height, gaze,
                                                            tracked != nullptr ? tracked->Clone() : nullptr,
                                                            kUndoTexts, kZoomText, true));
        }
    }
    PlayToolbarSound(mZoomIn ? kZoomInSound : kZoomOutSound);
}

double TZoomIcon::StepAmount(double frameSeconds)
{
    // The scene's zoom step is its speed x the average frame time x the amount, as a key held
    // over many frames wants. The button steps on its own clock (every 2 ticks, however slowly
    // frames come), so its step is the zoom rate (10070/50) over 2 ticks: 1 + 0.12 x 16 / 30.
    const SNavigationPreferences& preferences = GetSceneNavigationServices().preferences;
    const double amount = kStepSeconds / frameSeconds * preferences.zoomRate / preferences.zoomSpeed;
    return std::isfinite(amount) && amount > 0.0 ? amount : 1.0;
}

void TZoomIcon::PerformAction()
{
    if (TScene* scene = GetButtonScene())
        scene->ZoomByFactor(mZoomIn, StepAmount(scene->GetFrameSeconds()), true);
}

void TZoomIcon::AfterHeldAction()
{
    RefreshReadout();
}

void TZoomIcon::OnTrackingFinished()
{
    RefreshReadout();
}

void TZoomIcon::RefreshReadout()
{
    if (mReadout == nullptr)
        return;
    mReadout->UpdateText();
    if (auto* pane = dynamic_cast<LPane*>(mReadout))
        pane->Draw(nullptr);
}

void TZoomIcon::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_ZoomOutLimitReached: if (!mZoomIn) Disable(); break;
    case msg_ZoomOutLimitLeft: if (!mZoomIn) Enable(); break;
    case msg_ZoomInLimitReached: if (mZoomIn) Disable(); break;
    case msg_ZoomInLimitLeft: if (mZoomIn) Enable(); break;
    default: break;
    }
}
