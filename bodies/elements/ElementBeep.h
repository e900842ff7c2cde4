#pragma once
// The alert sound of the element sets (a refused two-line text). The media layer's own beep
// takes this place once it exists; tests install a recording routine.

using ElementBeepFunc = void (*)();

// Sounds the beep once through the installed routine.
void ElementBeep();
// Installs the routine (null restores the system beep) and gives the previous one.
ElementBeepFunc SetElementBeepFunc(ElementBeepFunc func);
