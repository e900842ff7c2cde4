// The horizon options' menu commands: 5001 shows or hides the horizon (leaving the edit mode
// first) as one undoable change, 5000 switches the edit mode, 5005 opens the options panel,
// 4900 and 4901 save the location's edited horizon profile.
#include "horizon/options/THorizonOptions.h"

#include "astro/location/TPlanetLocation.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"
#include "horizon/scenery/HorizonEditMode.h"
#include "horizon/scenery/SceneryLookup.h"
#include "horizon/scenery/T3DHorizonDrawer.h"
#include "skyview/scene/HorizonEditMode.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"

#include <memory>

namespace {

constexpr int16_t kCommandTexts = 10175;
constexpr int16_t kShowHorizonText = 13;
constexpr int16_t kHideHorizonText = 14;
constexpr int16_t kShowUndoTexts = 28;
constexpr int16_t kHideUndoTexts = 29;
constexpr int16_t kPresentKey = 3;
constexpr int16_t kOnKey = 1;
constexpr char kLumenEdition = 'y';

bool StandsOnBody(TSituation* situation)
{
    return situation != nullptr && situation->GetLocation() != nullptr &&
           situation->GetLocation()->GetKind() == kLocationKindPlanet;
}

TPlanetLocation* PlanetLocationOf(TSituation* situation)
{
    return situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
}

T3DHorizonDrawer* DrawerOf(TSituation* situation)
{
    TPlanetLocation* location = PlanetLocationOf(situation);
    return location != nullptr ? GetHorizonDrawer(*location) : nullptr;
}

bool IsLumenEdition()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr && product->GetEditionLetter() == kLumenEdition;
}

} // namespace

void THorizonOptions::FindCommandStatus(LayerSituation* layerSituation, int32_t command, bool& outEnabled,
                                        bool& outUsesMark, uint16_t& outMark, LStr255& outName)
{
    auto* situation = dynamic_cast<TSituation*>(layerSituation);
    const bool on = mEnabled.GetState();
    switch (command) {
    case kHorizonCommand: {
        outEnabled = false;
        outUsesMark = false;
        int16_t item = on ? kHideHorizonText : kShowHorizonText;
        if (IsLumenEdition()) {
            // This edition's menu can show the horizon but not hide it.
            outEnabled = !on;
            item = kShowHorizonText;
        } else {
            outEnabled = StandsOnBody(situation);
        }
        outName = LStr255(kCommandTexts, item);
        outMark = on ? kCheckMark : 0;
        return;
    }
    case kOptionsCommand:
        outEnabled = StandsOnBody(situation);
        outUsesMark = false;
        return;
    case kEditModeCommand: {
        outEnabled = false;
        outUsesMark = true;
        outMark = GetHorizonEditMode() ? kCheckMark : 0;
        if (mHorizonKind == kScenery && DrawerOf(situation) != nullptr)
            outEnabled = !situation->GetOptions().IsWhiteSky() && StandsOnBody(situation);
        return;
    }
    case kSaveProfileCommand: {
        outEnabled = false;
        outUsesMark = false;
        const TProduct* product = GetProduct(false);
        const T3DHorizonDrawer* drawer = DrawerOf(situation);
        // An edition that cannot write profiles offers no save: the edits stay marked unsaved.
        outEnabled = drawer != nullptr && drawer->HasUnsavedChanges() && product != nullptr &&
                     product->CanSaveHorizonProfiles();
        return;
    }
    case kSaveProfileAsCommand: {
        outUsesMark = false;
        const TProduct* product = GetProduct(false);
        outEnabled = PlanetLocationOf(situation) != nullptr && product != nullptr &&
                     product->CanSaveHorizonProfiles();
        return;
    }
    default:
        TLabelOptions::FindCommandStatus(layerSituation, command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
}

bool THorizonOptions::ObeyCommand(LayerSituation* layerSituation, int32_t command)
{
    auto* situation = dynamic_cast<TSituation*>(layerSituation);
    switch (command) {
    case kHorizonCommand: {
        if (situation == nullptr)
            return true;
        SetHorizonEditMode(situation, false);
        const bool on = mEnabled.GetState();
        auto values = std::make_unique<TValueList>(true, 2);
        values->SetBool(MakeKey(TOptions::kKeyList, kPresentKey), true, false);
        values->SetBool(MakeKey(TOptions::kKeyList, kOnKey), !on, false);
        LStr255 undoText;
        LStr255 redoText;
        MakeUndoTexts(on ? kHideUndoTexts : kShowUndoTexts, undoText, redoText);
        situation->ApplyValuesUndoable(std::move(values), undoText, redoText);
        return true;
    }
    case kEditModeCommand:
        if (situation != nullptr)
            SetHorizonEditMode(situation, !GetHorizonEditMode());
        return true;
    case kSaveProfileCommand:
        if (T3DHorizonDrawer* drawer = DrawerOf(situation); drawer != nullptr && drawer->HasUnsavedChanges())
            drawer->SaveProfile();
        return true;
    case kSaveProfileAsCommand:
        if (T3DHorizonDrawer* drawer = DrawerOf(situation))
            drawer->SaveProfileAs();
        return true;
    default:
        return TLabelOptions::ObeyCommand(layerSituation, command);
    }
}
