#include "timeloc/toolbar/TScenePushButton.h"

#include "framework/windows/LWindow.h"
#include "platform/win32/WinGdi.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

TScenePushButton::TScenePushButton(LStream* stream) : TChoiceButton(stream)
{
    mNextActionTick = Now() + kFirstActionDelay;
}

TScenePushButton::~TScenePushButton() = default;

TReadoutSource* TScenePushButton::FindReadoutBeside(OSType paneID, TReadoutSource::Kind kind) const
{
    LView* super = GetSuperView();
    LPane* pane = super != nullptr ? super->FindPaneByID(int32_t(paneID)) : nullptr;
    auto* readout = dynamic_cast<TReadoutSource*>(pane);
    if (readout == nullptr || readout->GetReadoutKind() != kind)
        return nullptr;
    return readout;
}

TScene* TScenePushButton::GetButtonScene() const
{
    return dynamic_cast<TScene*>(GetScene());
}

void TScenePushButton::OnEnabled()
{
    LControl::OnEnabled();
    Refresh();
}

void TScenePushButton::OnDisabled()
{
    LControl::OnDisabled();
    Refresh();
}

bool TScenePushButton::TrackHotSpot(int16_t hotSpot, const TPoint16& point, uint16_t modifiers)
{
    mNextActionTick = Now() + kFirstActionDelay;
    TScene* scene = GetButtonScene();
    if (scene == nullptr)
        return false;
    OnTrackingStarted();
    if (!scene->BeginImmediateDraw())
        return false;
    mActionCount = 0;
    PrepareDrawing();
    bool inside = false;
    try {
        // The framework's loop, not the base button's: its held repeat is not used here.
        inside = LControl::TrackHotSpot(hotSpot, point, modifiers);
    } catch (...) {
        scene->SetPortUpdateMode(1);
        scene->EndImmediateDraw();
        throw;
    }
    if (TSituation* situation = scene->GetSituation())
        situation->SetModified(true);
    scene->EndImmediateDraw();
    if (mActionCount == 0) {
        PerformAction();
        scene->ForceRedraw();
    } else if (mActionCount > 1) {
        scene->ForceRedraw();
    }
    OnTrackingFinished();
    scene->SetPortUpdateMode(1);
    PrepareDrawing();
    return inside;
}

void TScenePushButton::ShowHotSpotFeedback(int16_t hotSpot, bool inside, bool wasInside)
{
    TScene* scene = GetButtonScene();
    if (scene == nullptr)
        return;
    ZBaseButton::ShowHotSpotFeedback(hotSpot, inside, wasInside);
    if (!inside || !IsEnabledAndVisible() || Now() < mNextActionTick)
        return;
    mNextActionTick = Now() + kRepeatTicks;
    PerformAction();
    AfterHeldAction();
    scene->SetPortUpdateMode(mActionCount == 0 ? 1 : 2);
    scene->Draw(nullptr, true, true);
    GdiFlush();
    if (GetOwnerWindow() != scene->GetOwnerWindow())
        UpdateNow();
    if (mActionCount < INT16_MAX)
        ++mActionCount;
    PrepareDrawing();
    BroadcastValueMessage();
}
