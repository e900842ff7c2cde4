#pragma once
// Finding selections through the layers: by name in one layer and across a situation's layers
// in search order, and the program's sorted list of search scopes.

#include "platform/powerplant/TArray.h"

class LString;
class SelectionSituation;
class TLayer;
class TSelection;
struct TDatabaseMenuItem;

// The first object of the layer whose whole name equals the text (trimmed, upper-cased; the
// layer's own comparison), through its name search and then its fallback; a new selection the
// caller owns, or null.
TSelection* FindObjectInLayer(TLayer& layer, const LString& name);
// The first searchable layer, in search order, that knows the name answers; null for a null
// situation or an unknown name.
TSelection* FindObjectByName(const LString& name, SelectionSituation* situation);

// Every handler's scopes, made once on first use and sorted by group, then name.
TArray<TDatabaseMenuItem*>* GetSearchScopeList();
