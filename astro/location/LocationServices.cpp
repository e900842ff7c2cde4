// The installed implementations of the locations' upward interfaces.

#include "astro/location/LocationServices.h"

#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"

#include <cmath>

namespace location_services {
namespace {
TLocationEdition* sEdition = nullptr;
TLocationApplication* sApplication = nullptr;
TSceneryList* sSceneryList = nullptr;
TLocationSelectionFactory* sSelectionFactory = nullptr;
TLocationTextures* sTextures = nullptr;
TPlanetDescription* sCatalogue = nullptr;
TSpaceshipHost* sSpaceshipHost = nullptr;
SLocationMotion sMotion;

double Usable(double factor)
{
    return std::isfinite(factor) && factor > 0.0 ? factor : 1.0;
}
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

void SetSpaceshipHost(TSpaceshipHost* host) { sSpaceshipHost = host; }
TSpaceshipHost* GetSpaceshipHost() { return sSpaceshipHost; }

void SetTextures(TLocationTextures* textures) { sTextures = textures; }
TLocationTextures* GetTextures() { return sTextures; }

TTextureHandle* GetProgramTexture(SProgramTexture& slot, int16_t listId, int16_t item)
{
    if (sTextures == nullptr)
        return nullptr;
    if (!slot.tried) {
        slot.tried = true;
        FSSpec spec{};
        // A failed search leaves the texture unloaded rather than loading whatever the file
        // specification names.
        if (FindStandardFile(1, LStr255(5001, 1), LStr255(listId, item), spec, false) == 0)
            slot.texture = sTextures->LoadTexture(spec);
        return slot.texture;
    }
    if (slot.texture != nullptr)
        sTextures->ReloadTexture(slot.texture);
    return slot.texture;
}

void SetPlanetCatalogue(TPlanetDescription* root) { sCatalogue = root; }
TPlanetDescription* GetPlanetCatalogue() { return sCatalogue; }

void SetMotion(const SLocationMotion& motion) { sMotion = motion; }
double GetTurnSpeed() { return Usable(sMotion.turnSpeed); }
double GetClimbFactor() { return Usable(sMotion.climbFactor); }
double GetDescentFactor() { return Usable(sMotion.descentFactor); }

} // namespace location_services
