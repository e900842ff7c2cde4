#include "timeloc/toolbar/TZoomIcon.h"

#include "platform/powerplant/FourCharCode.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "timeloc/toolbar/TimeToolbarServices.h"
#include "ui/toolbars/TReadoutSource.h"

namespace {

constexpr int16_t kZoomInSound = 9014;
constexpr int16_t kZoomOutSound = 9015;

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
    mReadout = nullptr;
    LView* super = GetSuperView();
    LPane* pane = super != nullptr ? super->FindPaneByID(int32_t(FourCC("fovD"))) : nullptr;
    auto* readout = dynamic_cast<TReadoutSource*>(pane);
    if (readout != nullptr && readout->GetReadoutKind() == TReadoutSource::Kind::fieldOfView)
        mReadout = readout;
}

void TZoomIcon::OnTrackingStarted()
{
    TScene* scene = GetButtonScene();
    if (scene == nullptr)
        return;
    if (TProjector* projector = scene->GetProjectorPointer())
        projector->GetFieldOfView(mStartWidth, mStartHeight, false);
    // The press is the sky view's zoom run: its undo step keeps the field, the gaze and the object
    // followed of the moment before (a zoom box of its own would lock the field and steer the
    // view to a place it does not have). A zoom lock ends here, as the wheel ends it.
    scene->SetLockedObject(nullptr);
    scene->PostZoomRunAction();
    PlayToolbarSound(mZoomIn ? kZoomInSound : kZoomOutSound);
}

void TZoomIcon::PerformAction()
{
    if (TScene* scene = GetButtonScene())
        scene->ZoomByFactor(mZoomIn, 1.0, true);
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
