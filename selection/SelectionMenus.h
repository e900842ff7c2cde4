#pragma once
// What selections put into the sky view's context menu and what the chosen commands do: the
// spot's own menu on empty sky (centring on it and the main display switches) and the commands
// of selections (centring, the display switches handed to the situation). Installed into the
// selection services by InstallSelectionMenus.

#include <cstdint>
#include <vector>

class LayerScene;
class TSelection;
class TSituation;
struct TContextualMenuItem;

// The spot's entries: 1003, then (except in the editions 'k' and 'i') the switches 5001, 5002,
// 5040, 5204, 5201, 6011 with texts for the way they will go, and 5015, 5016 with their marks. A
// switch whose status query names nothing (5001, 5002), or whose options are missing, is left out.
void AddSpotMenuItems(TSelection& spot, LayerScene* scene, std::vector<TContextualMenuItem>& ioItems);
// The same for the situation (null: 1003 alone).
void AddSpotMenuItemsFor(TSelection& spot, TSituation* situation, std::vector<TContextualMenuItem>& ioItems);
// The entries of any selection: 1003 (checked and greyed while tracked), 1005, and for objects
// outside the editions 'i' and 'k' the switch of the object's layer (1060). Entries whose
// neighbours do not exist yet (the info panel, graph, planner, indicators, image layer,
// ephemeris, web information) are left out.
void AddSelectionMenuItems(TSelection& object, LayerScene* scene, std::vector<TContextualMenuItem>& ioItems,
                           bool outsideSkyView);
// Carries out a selection command; false for a command not obeyed here.
bool ObeySelectionCommand(TSelection& object, LayerScene* scene, int32_t command);

void InstallSelectionMenus();
void RemoveSelectionMenus();
