#pragma once
// The fades of selected objects: a newly selected copy fades in, a deselected one fades out and
// is then taken out of the situation's fading list. Each moves the object's fading switch level
// over one second, whatever the switch's own fade time, and ends when the object goes (10400).

#include "layers/agents/TAgent.h"
#include "math/TTimer.h"
#include "platform/powerplant/LListener.h"

class TSelection;
class TSituation;

class TFadeSelectionAgent : public TAgent, public LListener
{
public:
    static constexpr double kFadeSeconds = 1.0;

    TFadeSelectionAgent(TSituation& situation, TSelection& object, bool fadeIn);
    ~TFadeSelectionAgent() override;

    // Another selection fade of an equal object (either direction) takes this one's place.
    bool AppliesTo(const TAgent* other) const override;
    void Step() override;
    void Finish() override;
    void ListenToMessage(TMessage& message) override;

    const TSelection* GetObject() const { return mObject; }
    bool IsFadeIn() const { return mFadeIn; }

private:
    TSituation& mSituation;
    TSelection* mObject; // not owned; null once it went
    bool mFadeIn;
    double mStartLevel;
    TTimer mStopwatch;
};

class TFadeSelectionOnAgent : public TFadeSelectionAgent
{
public:
    TFadeSelectionOnAgent(TSituation& situation, TSelection& object)
        : TFadeSelectionAgent(situation, object, true)
    {
    }
};

class TFadeSelectionOffAgent : public TFadeSelectionAgent
{
public:
    TFadeSelectionOffAgent(TSituation& situation, TSelection& object)
        : TFadeSelectionAgent(situation, object, false)
    {
    }
};
