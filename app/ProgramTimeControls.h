#pragma once
// The time and tool controls in the running program: the mouse-tool commands (the shell's tool
// commands 7500-7507, the application's previous and next tool 4493/4494), the sounds of the
// time tool bar's buttons, and the program-wide lists the preferences carry (time units, zoom
// levels).

class TXApplication;

// Once per application, before the start-up.
void InstallTimeControls(TXApplication& application);
// The process-wide hooks go; the application's own slots go with it.
void RemoveTimeControls();
