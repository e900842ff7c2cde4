#include "layers/framework/LayerServices.h"
#include "layers/FilledSlots.h"

#include "layers/selection/ObjectTypeMenu.h"
#include "layers/selection/ObjectTypes.h"

namespace {
const TLanguageTranslator* gTranslator = nullptr;
ObjectTypeRegistrar gObjectTypeRegistrar = nullptr;
TOptions* gDefaultSituationOptions = nullptr;
TOptions* gSavedSituationOptions = nullptr;
} // namespace

void SetLayerTranslator(const TLanguageTranslator* translator)
{
    gTranslator = translator;
}

const TLanguageTranslator* GetLayerTranslator()
{
    return gTranslator;
}

void SetObjectTypeRegistrar(ObjectTypeRegistrar registrar)
{
    gObjectTypeRegistrar = registrar;
}

void RegisterObjectType(OSType code)
{
    MarkObjectTypeOffered(code);
    EnableObjectTypeMenuItem(code);
    if (gObjectTypeRegistrar != nullptr)
        gObjectTypeRegistrar(code);
}

void SetLayerDebugFloater(LayerDebugFloater* floater)
{
    SetOpenDebugReadout(floater);
}

LayerDebugFloater* GetLayerDebugFloater()
{
    return GetOpenDebugReadout();
}

void SetSituationOptionsPair(TOptions* defaultOptions, TOptions* savedOptions)
{
    gDefaultSituationOptions = defaultOptions;
    gSavedSituationOptions = savedOptions;
}

void GetSituationOptionsPair(TOptions*& outDefault, TOptions*& outSaved)
{
    outDefault = gDefaultSituationOptions;
    outSaved = gSavedSituationOptions;
}

namespace {
CurrentLayerSceneQuery gCurrentSceneQuery = nullptr;
} // namespace

void SetCurrentLayerSceneQuery(CurrentLayerSceneQuery query)
{
    gCurrentSceneQuery = query;
}
bool IsCurrentLayerSceneQueryFilled() { return gCurrentSceneQuery != nullptr; }


LayerScene* GetCurrentLayerScene()
{
    return gCurrentSceneQuery != nullptr ? gCurrentSceneQuery() : nullptr;
}
