#pragma once
// What the foundation's dialogs need of the window manager: the program's main window, and the
// bracket around a modal dialog (other windows disabled and timer tasks suspended, then the
// focus given back). The defaults do nothing; the framework installs its own.

#include "platform/win32/WinTypes.h"

struct ModalServices {
    HWND (*mainWindow)();
    void (*beginModal)();
    void (*endModal)();
};

const ModalServices& GetModalServices();
// Installs services (null restores the defaults); the caller keeps them alive.
void SetModalServices(const ModalServices* services);

// Brackets a modal dialog for its scope.
class StModalDialog {
public:
    StModalDialog() { GetModalServices().beginModal(); }
    ~StModalDialog() { GetModalServices().endModal(); }
    StModalDialog(const StModalDialog&) = delete;
    StModalDialog& operator=(const StModalDialog&) = delete;
};
