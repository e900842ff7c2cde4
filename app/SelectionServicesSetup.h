#pragma once
// The application's part of the selections' services: the translator, the names of the layer
// handlers, the document being written and the program's default label font (size 9, plain,
// the default face) and the web address opener, installed once the translator exists and taken
// back at exit.

void InstallSelectionServices();
void RemoveSelectionServices();
