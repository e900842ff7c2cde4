#pragma once
// The application's part of the selections' services: the translator, the names of the layer
// handlers, the document being written, the program's default label font (size 9, plain, the
// default face), the constellation lookup and the web address opener; the figure files' star
// look-up by name; and the find's search situation, whose supercommander is the application.
// Installed once the translator exists and taken back at exit.

class LCommander;

void InstallSelectionServices(LCommander* application = nullptr);
void RemoveSelectionServices();
