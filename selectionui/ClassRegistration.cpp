#include "selectionui/ClassRegistration.h"

#include "selectionui/find/TFindPanel.h"

void RegisterSelectionUIClasses()
{
    RegisterFindPanelClasses();
}
