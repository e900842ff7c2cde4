#include "timeloc/toolbar/TTimeController.h"

#include "astro/TFlowingTime.h"
#include "astro/TimeFlowServices.h"
#include "platform/powerplant/FourCharCode.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/toolbar/TimeToolbarServices.h"

namespace {

constexpr int32_t kBack = int32_t(FourCC("Back"));
constexpr int32_t kStop = int32_t(FourCC("Stop"));
constexpr int32_t kForward = int32_t(FourCC("Forw"));
constexpr int32_t kStepBack = int32_t(FourCC("sbac"));
constexpr int32_t kStepAhead = int32_t(FourCC("spla"));
constexpr int32_t kRealTime = int32_t(FourCC("Real"));

} // namespace

TimeToolbarServices& GetTimeToolbarServices()
{
    static TimeToolbarServices services;
    return services;
}

void PlayToolbarSound(int16_t soundId)
{
    if (GetTimeToolbarServices().playSound)
        GetTimeToolbarServices().playSound(soundId);
}

TTimeController::TTimeController(LStream* stream) : TChoiceButton(stream)
{
    if (TFlowingTime* shared = FindSharedFlowingTime())
        shared->AddListener(this);
}

LRegisteredObject* TTimeController::CreateFromStream(LStream* stream)
{
    return new TTimeController(stream);
}

TTimeController::~TTimeController() = default;

TScene* TTimeController::GetControllerScene() const
{
    return dynamic_cast<TScene*>(GetScene());
}

void TTimeController::SetScene(LayerScene* layerScene)
{
    TSceneAssociationMixin::SetScene(layerScene);
    if (TScene* scene = GetControllerScene())
        if (TSituation* situation = scene->GetSituation())
            situation->GetCurrentTime().AddListener(this);
    ShowSceneFlowMode();
}

void TTimeController::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() == msg_FlowModeChanged)
        ShowSceneFlowMode();
}

void TTimeController::ShowSceneFlowMode()
{
    TScene* scene = GetControllerScene();
    if (scene == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    ShowFlowMode(situation != nullptr ? situation->GetCurrentTime().GetFlowMode()
                                      : GetTimePreferences().defaultFlowMode);
}

void TTimeController::ShowFlowMode(uint8_t flowMode)
{
    const int32_t id = GetPaneID();
    switch (flowMode) {
    case kFlowBackward: SetValue(id == kBack ? 1 : 0); break;
    case kFlowStopped: SetValue(id == kStop ? 1 : 0); break;
    case kFlowForward: SetValue(id == kForward ? 1 : 0); break;
    default: break;
    }
}

void TTimeController::OnHotSpotReleased(int16_t)
{
    TScene* scene = GetControllerScene();
    if (scene == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    switch (GetPaneID()) {
    case kBack: PlayToolbarSound(9007); break;
    case kStop: PlayToolbarSound(9008); break;
    case kForward: PlayToolbarSound(9009); break;
    case kStepBack: if (situation != nullptr) PlayToolbarSound(9006); break;
    case kStepAhead: if (situation != nullptr) PlayToolbarSound(9010); break;
    case kRealTime: PlayToolbarSound(9011); break;
    default: break;
    }
    ApplyToSituation(situation);
}

void TTimeController::ApplyToSituation(TSituation* situation)
{
    if (situation == nullptr)
        return;
    TFlowingTime& time = situation->GetCurrentTime();
    switch (GetPaneID()) {
    case kBack: PostTimeFlowAction(situation, kFlowBackward, nullptr); break;
    case kStop: PostTimeFlowAction(situation, kFlowStopped, nullptr); break;
    case kForward: PostTimeFlowAction(situation, kFlowForward, nullptr); break;
    case kStepBack: {
        const double date = time.GetPreviousJulianDate();
        PostTimeFlowAction(situation, kFlowStopped, &date);
        break;
    }
    case kStepAhead: {
        const double date = time.GetNextJulianDate();
        PostTimeFlowAction(situation, kFlowStopped, &date);
        break;
    }
    default: break;
    }
}
