#include "solarsystem/selection/PlanetSelectionServices.h"

#include "astro/location/LocationServices.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "platform/powerplant/LException.h"
#include "skyview/situation/SituationServices.h"
#include "solarsystem/selection/TPlanetSelection.h"

namespace {

// The observer location's selection: its body, with the observer's place as surface point and
// the location's mode.
class TPlanetLocationSelections : public TLocationSelectionFactory
{
public:
    TSelection* NewPlanetSelection(TPlanetDescription& planet, const TPolar& surfacePoint, double elevationMetres,
                                   uint8_t surfaceMode) override
    {
        auto* body = dynamic_cast<TStaticPlanet*>(&planet);
        if (body == nullptr)
            return nullptr;
        auto* selection = new TPlanetSelection(*body);
        selection->SetSurfacePoint(surfacePoint, elevationMetres);
        selection->SetLocationMode(surfaceMode);
        return selection;
    }
};

TPlanetLocationSelections sLocationSelections;
bool sInstalled = false;

TPlanetSelection* MakeSelectionOfBody(TDynamicPlanet& body)
{
    return static_cast<TPlanetSelection*>(NewBodySelection(&body));
}

TSelection* MakeSunSelection()
{
    try {
        return new TPlanetSelection(kSunIdentifier);
    } catch (const LException&) {
        return nullptr; // no database, or no Sun in it
    }
}

} // namespace

void InstallPlanetSelectionMakers()
{
    SituationServices& situations = GetSituationServices();
    situations.makeBodySelection = &NewBodySelection;
    situations.makeSunSelection = &MakeSunSelection;
    SetBodySelectionMaker(&MakeSelectionOfBody);
    location_services::SetSelectionFactory(&sLocationSelections);
    sInstalled = true;
}

void RemovePlanetSelectionMakers()
{
    SituationServices& situations = GetSituationServices();
    situations.makeBodySelection = nullptr;
    situations.makeSunSelection = nullptr;
    SetBodySelectionMaker(nullptr);
    location_services::SetSelectionFactory(nullptr);
    sInstalled = false;
}

bool ArePlanetSelectionMakersInstalled()
{
    return sInstalled;
}
