// The default view taken from a sky view.

#include "app/DefaultViewStore.h"

#include "app/PreferenceServices.h"
#include "app/documents/TNocturoDoc.h"
#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/options/UOptions.h"
#include "math/Points.h"
#include "prefs/TPreferences.h"
#include "skyview/scene/SceneToolState.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TBaseWindow.h"
#include "skyview/window/TSceneScroller.h"

namespace {

constexpr uint8_t kDefaultsFileMode = 2;
constexpr int16_t kDomeRequestKeys = 10193;
constexpr int16_t kDefaultViewRequest = 10;
constexpr int16_t kDefaultViewRequestValue = 2;

void StoreWindowSettings(TBaseWindow& window, TPreferences& preferences)
{
    if (auto* scroller = dynamic_cast<TSceneScroller*>(window.FindPaneByID(FourCC("ScSc"))))
        preferences.mShowScrollBars = scroller->AreBarsShown();
    if (LPane* toolBar = window.GetButtonBar())
        preferences.mPrefA31 = toolBar->IsVisible();
}

void StoreWindowFrame(TBaseWindow& window, TPreferences& preferences)
{
    TRect16 standard;
    if (window.IsAtStandardBounds(standard)) {
        preferences.mPlacementOn = false;
        return;
    }
    const TRect16 frame = window.GetContentBounds();
    preferences.mPlacementOn = true;
    preferences.mPlacement.mTop = frame.top;
    preferences.mPlacement.mLeft = frame.left;
    preferences.mPlacement.mBottom = frame.bottom;
    preferences.mPlacement.mRight = frame.right;
    preferences.mPlacement.mFlag1 = true;
    preferences.mPlacement.mFlag2 = false;
}

} // namespace

void StoreDefaultView(TSituation& situation, TPreferences& preferences)
{
    const SituationServices& services = GetSituationServices();
    const TFlowingTime& time = situation.GetCurrentTime();
    preferences.mTimeStep = time.GetTimeStep();
    preferences.mDefaultFlowMode = time.GetFlowMode();
    preferences.mPrefA37 = situation.GetLocalizer().GetOrientationMode();

    auto* scene = dynamic_cast<TScene*>(situation.GetScene());
    if (scene != nullptr && services.currentScene && services.currentScene() != nullptr)
        preferences.mPrefA38 = scene->GetFlipCommand();
    auto* document = services.findDocument ? dynamic_cast<TNocturoDoc*>(services.findDocument(&situation)) : nullptr;
    auto* window = scene != nullptr ? dynamic_cast<TBaseWindow*>(scene->GetOwnerWindow()) : nullptr;
    if (document != nullptr && window != nullptr)
        StoreWindowSettings(*window, preferences);
    preferences.mSceneMode = GetSceneToolState().GetTool();

    if (UOptions* manager = UOptions::GetProgramOptions()) {
        manager->StoreSituationAsDefaults(&situation);
        manager->WriteDefaultsFiles(kDefaultsFileMode);
    }
    if (document != nullptr && services.hasDomeNetworking && services.hasDomeNetworking()) {
        TValueList request;
        request.SetShortRes(kDomeRequestKeys, kDefaultViewRequest, kDefaultViewRequestValue, false);
        SendDomeRequest(document->FindView(), request, false);
    }
    if (window != nullptr)
        StoreWindowFrame(*window, preferences);
    PublishPreferences(preferences);
}
