#pragma once
// The light-pollution panel's source list on the program's own controls: a data browser
// (pane 21409) of one row per distant source, rebuilt whenever the background's list changes,
// the add button's new source in its dialog and the remove button's request to the selected row.

// Puts the list, the add and the remove into the background's services.
void InstallBackgroundSourceList();
