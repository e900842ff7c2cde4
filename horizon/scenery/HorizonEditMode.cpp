#include "horizon/scenery/HorizonEditMode.h"

#include "astro/location/TPlanetLocation.h"
#include "framework/product/TProduct.h"
#include "horizon/scenery/SceneryLookup.h"
#include "math/WholeNumbers.h"
#include "horizon/scenery/T3DHorizonDrawer.h"
#include "skyview/scene/HorizonEditMode.h"
#include "skyview/situation/TSituation.h"


namespace {

double gHoverDelay = 30.0;        // sixtieths of a second
int32_t gSavedHoverDelay = 0;     // kept while the mode is on

} // namespace

double GetHoverOverlayDelay()
{
    return gHoverDelay;
}

void SetHoverOverlayDelay(double sixtieths)
{
    gHoverDelay = sixtieths;
}

void SetHorizonEditMode(TSituation* situation, bool on)
{
    if (on == GetHorizonEditMode())
        return;
    StoreHorizonEditMode(on);
    if (on) {
        // The information of a node or picture under the pointer shows at once.
        gSavedHoverDelay = TruncateToWhole<int32_t>(gHoverDelay, 0);
        gHoverDelay = 0.0;
    } else {
        gHoverDelay = double(gSavedHoverDelay);
        if (situation != nullptr) {
            situation->SetSelection(nullptr);
            if (auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation()))
                if (T3DHorizonDrawer* drawer = GetHorizonDrawer(*location); drawer != nullptr && drawer->HasUnsavedChanges())
                    if (const TProduct* product = GetProduct(false); product != nullptr && product->CanSaveHorizonProfiles())
                        drawer->AskToSaveProfile(); // an edition that cannot save has nothing to ask
        }
    }
    if (situation != nullptr)
        situation->BroadcastChange(false);
}
