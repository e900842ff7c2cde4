#include "layers/framework/LayerServices.h"

namespace {
const TLanguageTranslator* gTranslator = nullptr;
ObjectTypeRegistrar gObjectTypeRegistrar = nullptr;
LayerDebugFloater* gDebugFloater = nullptr;
EditionLetterQuery gEditionLetterQuery = nullptr;
TOptions* gDefaultSituationOptions = nullptr;
TOptions* gSavedSituationOptions = nullptr;
FontFaceApplier gFontFaceApplier = nullptr;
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
    if (gObjectTypeRegistrar != nullptr)
        gObjectTypeRegistrar(code);
}

void SetLayerDebugFloater(LayerDebugFloater* floater)
{
    gDebugFloater = floater;
}

LayerDebugFloater* GetLayerDebugFloater()
{
    return gDebugFloater;
}

void SetEditionLetterQuery(EditionLetterQuery query)
{
    gEditionLetterQuery = query;
}

char GetLayerEditionLetter()
{
    return gEditionLetterQuery != nullptr ? gEditionLetterQuery() : char(0);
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

void SetFontFaceApplier(FontFaceApplier applier)
{
    gFontFaceApplier = applier;
}

void ApplyFontFace(const FontFaceValue& face, double scale)
{
    if (gFontFaceApplier != nullptr)
        gFontFaceApplier(face, scale);
}
