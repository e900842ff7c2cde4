#pragma once
// The program's answers to what its windows ask of it, and what the quit task asks of the
// windows: the window that becomes active is the quit's next to close, a window being destroyed
// is forgotten, and the quit closes the front regular window while no modal question is up.
// Also the program's Window menu and its single dialogs, which fill the application's window
// slots.

class LWindow;
class TPreferenceDialog;
class TWindowMenu;
class TXApplication;

// Installs both (the window environment and the quit periodical's windows); called once the
// application object exists.
void InstallProgramWindows();

// Fills the application's window slots from the window manager and the Window menu: a
// Window-menu command's window and bringing it forward, the front regular window, the front
// document's native window (the front regular window with a Window-menu entry), and the closing
// of the single dialogs. The Window menu takes its commands from the application's counter.
void InstallWindowNeighbours(TXApplication& application);

// The program's Window menu (its fixed items are counted once the menu bar exists).
TWindowMenu& GetProgramWindowMenu();
// A window that wants its Window-menu entry (a document's); it leaves the menu when destroyed.
void AddToWindowMenu(LWindow* window);

// The single dialogs, each null while closed: the find dialog, and the preferences dialogs of
// this machine and of the dome peers. Their classes set them; a destroyed window is forgotten.
extern LWindow* gFindDialog;
extern TPreferenceDialog* gPreferenceDialog;
extern TPreferenceDialog* gDomePreferenceDialog;
