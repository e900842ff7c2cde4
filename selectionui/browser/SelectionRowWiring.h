#pragma once
// Fills the selection rows' services with what the program has: the object's context menu
// (the sky view's context popup in list-row form, or its plug-in items alone). The graph hooks
// stay empty until a graph view exists: graph preview then does nothing.

void InstallSelectionRowServices();
void RemoveSelectionRowServices();
