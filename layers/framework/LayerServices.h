#pragma once
// The program-wide services the layer machinery reaches above itself, each installed by the
// subsystem that owns it (null or the default until then): the translator, the object-type
// menu, the debug floater and the situation options' pair. Main thread.

#include "framework/draw/DebugReadout.h"
#include "platform/powerplant/FourCharCode.h"

#include <cstdint>

class LayerScene;
class LStr255;
class TLanguageTranslator;
class TOptions;
struct RGBColor;

// The program's language translator (none: texts stay untranslated).
void SetLayerTranslator(const TLanguageTranslator* translator);
const TLanguageTranslator* GetLayerTranslator();

// Marks an object type of the object-type menu as present: the registry keeps it offered, and
// the menu's registrar (installed with the menu) hears of it.
using ObjectTypeRegistrar = void (*)(OSType code);
void SetObjectTypeRegistrar(ObjectTypeRegistrar registrar);
void RegisterObjectType(OSType code);

// The debug text window while it is open: the framework's drawing statistics read-out, which
// the debug floater sets while it is open.
using LayerDebugFloater = DebugReadout;
void SetLayerDebugFloater(LayerDebugFloater* floater);
LayerDebugFloater* GetLayerDebugFloater();

// The program-wide pair of situation options (default, saved), kept by the sky view.
void SetSituationOptionsPair(TOptions* defaultOptions, TOptions* savedOptions);
void GetSituationOptionsPair(TOptions*& outDefault, TOptions*& outSaved);

// The scene of the front sky window (the sky view installs the query; none: null).
using CurrentLayerSceneQuery = LayerScene* (*)();
void SetCurrentLayerSceneQuery(CurrentLayerSceneQuery query);
LayerScene* GetCurrentLayerScene();
