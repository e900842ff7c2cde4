#include "skyview/undo/TToggler.h"

TToggler::UndoHook TToggler::sUndoHook = nullptr;

void TToggler::UndoSelf()
{
    Toggle();
    if (sUndoHook != nullptr)
        sUndoHook();
}
