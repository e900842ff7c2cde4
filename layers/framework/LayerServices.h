#pragma once
// The program-wide services the layer machinery reaches above itself, each installed by the
// subsystem that owns it (null or the default until then): the translator, the object-type
// menu, the debug floater, the edition letter, the situation options' pair and the drawing
// port's label font. Main thread.

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

class LStr255;
class TLanguageTranslator;
class TOptions;
struct FontFaceValue;
struct RGBColor;

// The program's language translator (none: texts stay untranslated).
void SetLayerTranslator(const TLanguageTranslator* translator);
const TLanguageTranslator* GetLayerTranslator();

// Marks an object type of the object-type menu as present (the selections install it).
using ObjectTypeRegistrar = void (*)(OSType code);
void SetObjectTypeRegistrar(ObjectTypeRegistrar registrar);
void RegisterObjectType(OSType code);

// The debug text window while it is open.
class LayerDebugFloater
{
public:
    virtual ~LayerDebugFloater() = default;
    virtual void AddHeading(const LStr255& heading) = 0;
    virtual void AddLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) = 0;
};
void SetLayerDebugFloater(LayerDebugFloater* floater);
LayerDebugFloater* GetLayerDebugFloater();

// The running edition's letter; the edition profile installs its query (none: 0, the base
// profile's answer for the layer menus).
using EditionLetterQuery = char (*)();
void SetEditionLetterQuery(EditionLetterQuery query);
char GetLayerEditionLetter();

// The program-wide pair of situation options (default, saved), kept by the sky view.
void SetSituationOptionsPair(TOptions* defaultOptions, TOptions* savedOptions);
void GetSituationOptionsPair(TOptions*& outDefault, TOptions*& outSaved);

// Makes a font face the drawing port's font with its size times the scale (the drawing port
// installs it).
using FontFaceApplier = void (*)(const FontFaceValue& face, double scale);
void SetFontFaceApplier(FontFaceApplier applier);
void ApplyFontFace(const FontFaceValue& face, double scale);
