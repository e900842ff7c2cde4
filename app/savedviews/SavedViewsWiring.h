#pragma once
// The saved views' place in the program: the start-up makes the one Go menu and builds it, the
// documents hand it their Go commands and their refresh, and quitting deletes it.

class TXApplication;

void InstallSavedViews(TXApplication& application);
// The quit's step: the panel's summary reader and pending opener, then the Go menu and its
// records go (the menu bar keeps its own menus).
void DeleteGoMenu();
