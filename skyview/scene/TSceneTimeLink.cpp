#include "skyview/scene/TSceneTimeLink.h"

#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>

TSceneTimeLink& TSceneTimeLink::Get()
{
    static TSceneTimeLink link;
    return link;
}

TFlowingTime& TSceneTimeLink::GetSharedFlowingTime()
{
    return TSituation::GetSharedTime();
}

TFlowingTime* TSceneTimeLink::GetCurrentSceneTime()
{
    TScene* scene = TScene::GetCurrentScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    return situation != nullptr ? &situation->GetCurrentTime() : nullptr;
}

std::vector<TFlowingTime*> TSceneTimeLink::SwitchSceneTimes(bool linked)
{
    std::vector<TSituation*> situations;
    for (TScene* scene : TScene::GetSceneList())
        if (TSituation* situation = scene->GetSituation();
            situation != nullptr && std::find(situations.begin(), situations.end(), situation) == situations.end())
            situations.push_back(situation);
    std::vector<TFlowingTime*> ownTimes;
    for (TSituation* situation : situations) {
        situation->UseSharedTime(linked);
        ownTimes.push_back(&situation->GetOwnTime());
    }
    return ownTimes;
}
