#include "skyview/situation/SearchSituation.h"

#include "astro/TFlowingTime.h"
#include "layers/selection/TSearchQuery.h"
#include "skyview/situation/TSituation.h"

#include <memory>

namespace {

std::unique_ptr<TSituation> sSearchSituation;

TSituation* AsSituation(SelectionSituation* situation)
{
    return dynamic_cast<TSituation*>(situation);
}

} // namespace

void InstallSearchSituation(LCommander* application)
{
    SetSearchSituationMaker([application]() -> SelectionSituation* {
        if (!sSearchSituation)
            sSearchSituation = std::make_unique<TSituation>(application, true);
        return sSearchSituation.get();
    });
    SearchSituationClock clock;
    clock.getJulianDate = [](SelectionSituation* situation) {
        TSituation* concrete = AsSituation(situation);
        return concrete != nullptr ? concrete->GetCurrentTime().GetJulianDate() : 0.0;
    };
    clock.setJulianDate = [](SelectionSituation* situation, double julianDate) {
        if (TSituation* concrete = AsSituation(situation))
            concrete->GetCurrentTime().SetJulianDate(julianDate);
    };
    SetSearchSituationClock(std::move(clock));
}

void RemoveSearchSituation()
{
    SetSearchSituationMaker(nullptr);
    SetSearchSituationClock(SearchSituationClock());
    sSearchSituation.reset();
}
