#include "timeloc/timewindows/TTimeWindow.h"

#include "astro/TFlowingTime.h"
#include "framework/panes/LControl.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timewindows/TJulianDialog.h"

namespace {
LControl* SharedTimeBox(LWindow& window)
{
    return dynamic_cast<LControl*>(window.FindPaneByID(int32_t(msg_SharedTimeBox)));
}
} // namespace

TTimeWindow::TTimeWindow(LStream* stream) : LWindow(stream) { TSituation::GetSharedTime().AddListener(this); }

LRegisteredObject* TTimeWindow::CreateFromStream(LStream* stream) { return new TTimeWindow(stream); }

TTimeWindow::~TTimeWindow() { TSituation::GetSharedTime().RemoveListener(this); }

void TTimeWindow::OnCreationComplete()
{
    LWindow::OnCreationComplete();
    LControl* box = SharedTimeBox(*this);
    if (box == nullptr)
        return;
    // Set before the window listens: it hears nothing of its own setting.
    box->SetValue(AreTimesLinked() ? 1 : 0);
    box->AddListener(this);
}

void TTimeWindow::ShowSharedTime()
{
    // A changed value comes back as 'Sync', which then finds the shared time already so.
    if (LControl* box = SharedTimeBox(*this))
        box->SetValue(AreTimesLinked() ? 1 : 0);
}

void TTimeWindow::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_TimesLinkChanged:
        ShowSharedTime();
        return;
    case msg_TieToCurrentScene:
        SetScene(TScene::GetCurrentScene());
        return;
    case msg_OpenJulianDialog:
        if (auto* scene = dynamic_cast<TScene*>(GetScene()))
            TJulianDialog::Open(scene);
        return;
    case msg_SharedTimeBox:
        if (LControl* box = SharedTimeBox(*this))
            SetTimesLinked(box->GetValue() == 1);
        return;
    default:
        return;
    }
}

void TTimeWindow::SetScene(LayerScene* scene)
{
    TSceneAssociationMixin::SetScene(scene);
    for (LPane* pane : GetSubPanes())
        if (auto* aware = dynamic_cast<TSceneAssociationMixin*>(pane))
            aware->SetScene(scene);
}
