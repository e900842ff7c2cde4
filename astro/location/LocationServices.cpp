// The installed implementations of the locations' upward interfaces.

#include "astro/location/LocationServices.h"

namespace location_services {
namespace {
TLocationEdition* sEdition = nullptr;
TLocationApplication* sApplication = nullptr;
TSceneryList* sSceneryList = nullptr;
TLocationSelectionFactory* sSelectionFactory = nullptr;
TLocationTextures* sTextures = nullptr;
TPlanetDescription* sCatalogue = nullptr;
} // namespace

void SetEdition(TLocationEdition* edition) { sEdition = edition; }
TLocationEdition* GetEdition() { return sEdition; }
bool HasAdvancedFeatures() { return sEdition != nullptr && sEdition->HasAdvancedFeatures(); }
bool AsksHomeLocationAtFirstRun()
{
    return sEdition == nullptr || sEdition->AsksHomeLocationAtFirstRun();
}
bool IsLightTimeOn() { return sEdition == nullptr || sEdition->IsLightTimeOn(); }

void SetApplication(TLocationApplication* application) { sApplication = application; }
TLocationApplication* GetApplication() { return sApplication; }

void SetSceneryList(TSceneryList* list) { sSceneryList = list; }
TSceneryList* GetSceneryList() { return sSceneryList; }

void SetSelectionFactory(TLocationSelectionFactory* factory) { sSelectionFactory = factory; }
TLocationSelectionFactory* GetSelectionFactory() { return sSelectionFactory; }

void SetTextures(TLocationTextures* textures) { sTextures = textures; }
TLocationTextures* GetTextures() { return sTextures; }

void SetPlanetCatalogue(TPlanetDescription* root) { sCatalogue = root; }
TPlanetDescription* GetPlanetCatalogue() { return sCatalogue; }

} // namespace location_services
