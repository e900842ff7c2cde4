#include "horizon/scenery/SceneryLookup.h"

#include "astro/location/TPlanetLocation.h"
#include "foundation/strings/LString.h"
#include "horizon/scenery/TScenery3File.h"

namespace {

constexpr int16_t kNames = 10068;
constexpr int16_t kDefaultSceneryName = 3;

} // namespace

T3DHorizonDrawer* GetHorizonDrawer(const TPlanetLocation& location, bool* isDefault)
{
    auto* file = dynamic_cast<TScenery3File*>(location.GetScenery());
    if (isDefault != nullptr)
        *isDefault = false;
    if (file == nullptr)
        return nullptr;
    if (isDefault != nullptr) {
        LStr255 name;
        file->GetDisplayName(name, true);
        const LStr255 fallback(kNames, kDefaultSceneryName);
        *isDefault = LString::CompareBytes(name.Chars(), fallback.Chars(), name.Length(), fallback.Length()) == 0;
    }
    return file->GetDrawer();
}
