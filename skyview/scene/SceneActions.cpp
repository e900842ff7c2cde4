#include "skyview/scene/SceneActions.h"

#include "layers/selection/TSelection.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

namespace {
constexpr int32_t kHorizonFrame = 1;
}

TScrollAction::TScrollAction(TScene* scene, const TPolar& direction, TSelection* tracked,
                             int16_t listId, int16_t index, bool alreadyDone)
    : TToggler(listId, index, alreadyDone), mScene(scene), mDirection(direction), mTrackedCopy(tracked)
{
}

TScrollAction::~TScrollAction()
{
    delete mTrackedCopy;
}

void TScrollAction::Toggle()
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    TProjector& projector = mScene->GetProjector();
    TPolar now;
    projector.GetGazeDirection(now);
    TSelection* trackedNow = mScene->GetTrackedObject();
    TSelection* copyNow = trackedNow != nullptr ? trackedNow->Clone() : nullptr;
    TSelection* held = mTrackedCopy;
    mTrackedCopy = nullptr;
    mScene->SetTrackedObject(held, false, false, false);
    // An object tracked again decides the view itself.
    if (held == nullptr)
        projector.SetGazePolar(kHorizonFrame, mDirection, true);
    if (TSituation* situation = mScene->GetSituation())
        situation->BroadcastChange(false);
    mTrackedCopy = copyNow;
    mDirection = now;
    mScene->ForceRedraw();
}

TZoomAction::TZoomAction(TScene* scene, double width, double height, const TPolar& direction,
                         TSelection* tracked, int16_t listId, int16_t index, bool alreadyDone)
    : TScrollAction(scene, direction, tracked, listId, index, alreadyDone), mZoomScene(scene), mFOVWidth(width),
      mFOVHeight(height)
{
}

void TZoomAction::Toggle()
{
    if (mZoomScene == nullptr || mZoomScene->GetProjectorPointer() == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    mZoomScene->GetProjector().GetFieldOfView(width, height, true);
    TScrollAction::Toggle();
    mZoomScene->GetProjector().SetFieldOfView(mFOVWidth, mFOVHeight, true);
    mFOVWidth = width;
    mFOVHeight = height;
    mZoomScene->ForceRedraw();
}
