#include "skyview/scene/SceneActions.h"

#include "layers/selection/TSelection.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

TScrollAction::TScrollAction(TScene* scene, const TPolar& gaze, TSelection* tracked,
                             int16_t listId, int16_t index, bool alreadyDone)
    : TToggler(listId, index, alreadyDone), mScene(scene), mGaze(gaze), mTracked(tracked)
{
}

TScrollAction::~TScrollAction()
{
    delete mTracked;
}

void TScrollAction::Toggle()
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    TProjector& projector = mScene->GetProjector();
    TPolar now;
    projector.GetDirection(now);
    TSelection* trackedNow = mScene->GetTrackedObject();
    TSelection* copyNow = trackedNow != nullptr ? trackedNow->Clone() : nullptr;
    projector.SetDirection(mGaze, true);
    mScene->SetTrackedObject(mTracked);
    mTracked = copyNow;
    mGaze = now;
    mScene->ForceRedraw();
}

TZoomAction::TZoomAction(TScene* scene, double width, double height, int16_t listId,
                         int16_t index, bool alreadyDone)
    : TToggler(listId, index, alreadyDone), mScene(scene), mWidth(width), mHeight(height)
{
}

void TZoomAction::Toggle()
{
    if (mScene == nullptr || mScene->GetProjectorPointer() == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    mScene->GetProjector().GetFieldOfView(width, height, false);
    mScene->SetFieldOfViewNow(mWidth, mHeight);
    mWidth = width;
    mHeight = height;
}
