#pragma once
// What the foundation's image and dialog routines get from the framework: the drawing port's
// current world and its CopyBits, the program's main window, and the bracket around a modal
// dialog (the other windows disabled and the timer tasks held back, then the focus given back).
// The program installs them at start-up.

void InstallFoundationServices();
// Puts the foundation's defaults back.
void RemoveFoundationServices();
