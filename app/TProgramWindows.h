#pragma once
// The program's answers to what its windows ask of it, and what the quit task asks of the
// windows: the window that becomes active is the quit's next to close, a window being destroyed
// is forgotten, and the quit closes the front regular window while no modal question is up.

// Installs both (the window environment and the quit periodical's windows); called once the
// application object exists.
void InstallProgramWindows();
