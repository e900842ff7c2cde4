#include "skyview/situation/TFadeSelectionAgent.h"

#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionMessage.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>

TFadeSelectionAgent::TFadeSelectionAgent(TSituation& situation, TSelection& object, bool fadeIn)
    : TAgent(&situation), mSituation(situation), mObject(&object), mFadeIn(fadeIn),
      mStartLevel(object.GetFade().GetLevel())
{
    object.AddListener(this);
    mStopwatch.Start();
}

TFadeSelectionAgent::~TFadeSelectionAgent()
{
    if (mObject != nullptr)
        mObject->RemoveListener(this);
}

bool TFadeSelectionAgent::AppliesTo(const TAgent* other) const
{
    const auto* fade = dynamic_cast<const TFadeSelectionAgent*>(other);
    return fade != nullptr && fade->mObject != nullptr && mObject != nullptr &&
           (fade->mObject == mObject || fade->mObject->IsEqual(*mObject));
}

void TFadeSelectionAgent::Step()
{
    if (mObject == nullptr) {
        RemoveSelf();
        return;
    }
    const double fraction = mStopwatch.ElapsedSeconds() / kFadeSeconds;
    const double level = mFadeIn ? mStartLevel + fraction : mStartLevel - fraction;
    if (!(level > 0.0 && level < 1.0)) {
        Finish();
        return;
    }
    mObject->GetFade().SetLevel(level);
}

void TFadeSelectionAgent::Finish()
{
    TSelection* object = mObject;
    if (object == nullptr) {
        RemoveSelf();
        return;
    }
    object->GetFade().SetLevel(mFadeIn ? 1.0 : 0.0);
    object->RemoveListener(this);
    mObject = nullptr;
    TSituation& situation = mSituation;
    const bool fadeIn = mFadeIn;
    RemoveSelf(); // this agent is gone from here on
    if (!fadeIn)
        situation.RemoveFadedSelection(object);
}

void TFadeSelectionAgent::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != msg_SelectionDying)
        return;
    if (static_cast<TSelectionMessage&>(message).GetSelection() != mObject)
        return;
    mObject = nullptr;
    RemoveSelf();
}
