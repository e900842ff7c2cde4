#include "skyview/situation/TSituationBodies.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "bodies/draw/BodyDisplay.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/agents/TAgent.h"
#include "layers/agents/TAgentList.h"
#include "layers/agents/TFadingBoolean.h"
#include "layers/framework/TLayer.h"
#include "math/TCartesian.h"
#include "math/TTimer.h"
#include "skyview/situation/TSituation.h"

namespace {

// Fades the orbit and path switches of the situation's bodies towards their states in real
// time, a full swing in the fading switches' time; the scene redraws while it runs. It walks the
// tree each step rather than holding switches, so a body deleted meanwhile leaves nothing behind.
// One at a time: a new one takes the place of the one running.
class TBodySwitchFadeAgent : public TAgent
{
public:
    explicit TBodySwitchFadeAgent(TSituation& situation) : TAgent(&situation), mSituation(situation)
    {
        mStopwatch.Start();
    }
    bool AppliesTo(const TAgent* other) const override
    {
        return dynamic_cast<const TBodySwitchFadeAgent*>(other) != nullptr;
    }
    void Step() override
    {
        double step = mStopwatch.ElapsedSeconds() / TFadingBoolean::kDefaultFadeTime;
        mStopwatch.Start();
        if (!(step >= 0.0))
            step = 0.0;
        TDynamicPlanet* root = mSituation.GetRootBody();
        if (root == nullptr || !root->AdvanceSwitchFades(step))
            RemoveSelf();
    }
    void Finish() override
    {
        if (TDynamicPlanet* root = mSituation.GetRootBody())
            (void)root->AdvanceSwitchFades(1.0);
        RemoveSelf();
    }

private:
    TSituation& mSituation;
    TTimer mStopwatch;
};

} // namespace

TTime& TSituationBodies::GetTime()
{
    return mSituation.GetTime();
}

TLocalizer* TSituationBodies::GetLocalizer()
{
    return &mSituation.GetLocalizer();
}

TBodyObserver* TSituationBodies::GetObserver()
{
    return mSituation.GetLocation() != nullptr ? this : nullptr;
}

TDynamicPlanet* TSituationBodies::GetSolarSystemRoot()
{
    return mSituation.GetRootBody();
}

void TSituationBodies::SetSolarSystemRoot(TDynamicPlanet* root)
{
    if (root == nullptr)
        (void)mSituation.ReleaseRootBody(); // the root is going: only forget it
    else
        mSituation.SetRootBody(root);
}

void TSituationBodies::BroadcastChange(bool recomputed)
{
    if (recomputed)
        ++mStamp;
    mSituation.BroadcastChange(recomputed);
}

TDynamicPlanet* TSituationBodies::FindPlanet(int32_t identifier)
{
    TDynamicPlanet* root = mSituation.GetRootBody();
    return root != nullptr ? root->FindDynamicByID(identifier) : nullptr;
}

TCartesian TSituationBodies::GetAberrationOfDate()
{
    TCartesian ofDate = mSituation.GetAberrationVector();
    mSituation.GetLocalizer().J2000ToDate(ofDate);
    return ofDate;
}

void TSituationBodies::GetPosition(TCartesian& out)
{
    if (TLocation* location = mSituation.GetLocation())
        location->GetPosition(kFrameOfDate, out);
    else
        out = TCartesian();
}

int32_t TSituationBodies::GetBodyID()
{
    TLocation* location = mSituation.GetLocation();
    return location != nullptr ? location->GetBodyID() : 0;
}

bool TSituationBodies::IsOnEarth()
{
    TLocation* location = mSituation.GetLocation();
    return location != nullptr && location->IsOnEarth();
}

double TSituationBodies::GetElevation()
{
    TLocation* location = mSituation.GetLocation();
    return location != nullptr ? location->GetElevation() : 0.0;
}

double TSituationBodies::ToLocalTime(double julianDate)
{
    if (TLocation* location = mSituation.GetLocation())
        location->ToLocalTime(julianDate);
    return julianDate;
}

TBodyDisplay* TSituationBodies::GetBodyDisplay()
{
    return dynamic_cast<TBodyDisplay*>(mSituation.GetPlanetLayer());
}

THorizonSettings* TSituationBodies::GetHorizonSettings()
{
    const TBodyDisplay* display = GetBodyDisplay();
    return display != nullptr ? display->GetHorizonSettings() : nullptr;
}

bool TSituationBodies::StartFade()
{
    if (!GetSmoothTransitions())
        return false;
    mSituation.GetAgents().AddAgent(new TBodySwitchFadeAgent(mSituation));
    return true;
}

int32_t TSituationBodies::GetMaxTrailPoints()
{
    constexpr int32_t kUnlimitedPoints = 2147483645;
    const TBodyDisplay* display = GetBodyDisplay();
    if (display == nullptr)
        return 1000;
    if (display->GetPlanetSettings().unlimitedPaths)
        return kUnlimitedPoints;
    return display->GetHandlerSettings().pathLengthLimit;
}
