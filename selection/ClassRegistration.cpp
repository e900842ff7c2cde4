#include "selection/ClassRegistration.h"

#include "selection/goto/TGotoDialog.h"

void RegisterSelectionClasses()
{
    RegisterGotoDialogClasses();
}
