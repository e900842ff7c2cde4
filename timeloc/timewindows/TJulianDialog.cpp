#include "timeloc/timewindows/TJulianDialog.h"

#include "astro/TFlowingTime.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/FourCharCode.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "ui/controls/TFloatField.h"

WindowPlacement gJulianDialogPlacement;

namespace {
WindowPlacement* sPlacementStore = nullptr; // not owned

constexpr MessageT msg_OK = 900;
constexpr MessageT msg_Cancel = 901;

} // namespace

WindowPlacement& JulianDialogPlacement() { return sPlacementStore != nullptr ? *sPlacementStore : gJulianDialogPlacement; }

void SetJulianDialogPlacementStore(WindowPlacement* store) { sPlacementStore = store; }

TJulianDialog::TJulianDialog(LStream* stream) : LDialogBox(stream) {}

LRegisteredObject* TJulianDialog::CreateFromStream(LStream* stream)
{
    return new TJulianDialog(stream);
}

TJulianDialog::~TJulianDialog() = default;

TJulianDialog* TJulianDialog::Open(TScene* scene)
{
    LWindow* made = LWindow::CreateFromResource(kViewID, nullptr);
    auto* dialog = dynamic_cast<TJulianDialog*>(made);
    if (dialog == nullptr || scene == nullptr) {
        // Without a sky view the dialog would stay, hidden and never closed.
        delete made;
        return nullptr;
    }
    LinkListenerToBroadcasters(dialog, dialog, kViewID);
    dialog->SetOwnerWindow(scene->GetOwnerWindow());
    dialog->SetScene(scene);
    dialog->MoveWindowTo(JulianDialogPlacement().mTop, JulianDialogPlacement().mLeft);
    dialog->Show();
    if (dialog->mJulianField != nullptr) {
        LCommander::SwitchTarget(dialog->mJulianField);
        dialog->mJulianField->SelectAllAndFocus();
    }
    return dialog;
}

void TJulianDialog::SetScene(LayerScene* layerScene)
{
    TSceneAssociationMixin::SetScene(layerScene);
    auto* scene = dynamic_cast<TScene*>(layerScene);
    if (scene == nullptr) {
        mSituation = nullptr;
        return;
    }
    mSituation = scene->GetSituation();
    LCommander::SwitchTarget(this);
    mJulianField = dynamic_cast<TFloatField*>(FindPaneByID(int32_t(FourCC("JulD"))));
    if (mJulianField == nullptr)
        return;
    if (mSituation != nullptr)
        mJulianField->SetFloatValue(mSituation->GetCurrentTime().GetJulianDate());
}

void TJulianDialog::ReceiveMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_OK:
        // A text that is no finite number gives the field's last value (with its beep); the time
        // clamps the date to the edition's range.
        if (mJulianField != nullptr && mSituation != nullptr)
            TTime::PostSetTimeAction(mSituation, mJulianField->GetFloatValue(), false);
        RememberPlaceAndClose();
        return;
    case msg_Cancel:
        RememberPlaceAndClose();
        return;
    default:
        return;
    }
}

void TJulianDialog::RememberPlaceAndClose()
{
    const TRect16 place = GetContainerScreenRect();
    WindowPlacement& placement = JulianDialogPlacement();
    placement.mTop = place.top;
    placement.mLeft = place.left;
    placement.mBottom = place.bottom;
    placement.mRight = place.right;
    placement.mFlag1 = false;
    AttemptClose(); // deletes the dialog: nothing follows
}
