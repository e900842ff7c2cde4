#pragma once
// The interface themes and the frame of controls in the running program: the application's
// answers to the themes, the framework's theme services and interface images taken from the
// current theme, the start-up steps and command that find, choose and switch the theme, and the
// preferences the tab strip and the tool bars read.

class TXApplication;

// Once per application, before the start-up.
void InstallProgramThemes(TXApplication& application);
