#pragma once
// Making a sky view the default view of new sky windows: the user accepted command 4507's
// question. The situation's time step and flow mode, its orientation, the flip of the scene that
// shows it, the window's scroll bars, tool bar and frame, and the current mouse tool go into the
// preferences; the situation's options and layers' options become the default options and are
// saved; dome peers are told.

class TPreferences;
class TSituation;

void StoreDefaultView(TSituation& situation, TPreferences& preferences);
