#pragma once
// The windows' linked time as the sky views carry it out: the situations' shared flowing time,
// the current sky view's time, and switching every sky view's situation to the shared time or
// back to its own. The program installs it (SetTimeLinkHost) at start-up.

#include "astro/TFlowingTime.h"

class TSceneTimeLink : public TTimeLinkHost
{
public:
    TFlowingTime& GetSharedFlowingTime() override;
    TFlowingTime* GetCurrentSceneTime() override;
    std::vector<TFlowingTime*> SwitchSceneTimes(bool linked) override;

    static TSceneTimeLink& Get();
};
