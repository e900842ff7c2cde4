// The framework's registration of its class ids. The order is the framework's: a later
// registration of the same id by the program replaces the creator. Classes built elsewhere add
// their ids here at their place in the order.

#include "framework/panes/ViewResources.h"

#include "framework/panes/LButton.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/panes/LTextButton.h"
#include "framework/panes/LView.h"

void RegisterFrameworkClasses()
{
    RegisterClassID(LButton::kClassID, LButton::CreateFromStream);
    RegisterClassID(LPane::kClassID, LPane::CreateFromStream);
    RegisterClassID(LPlaceHolder::kClassID, LPlaceHolder::CreateFromStream);
    RegisterClassID(LView::kClassID, LView::CreateFromStream);
    RegisterClassID(LCicnButton::kClassID, LCicnButton::CreateFromStream);
    RegisterClassID(LIconPane::kClassID, LIconPane::CreateFromStream);
    RegisterClassID(LTextButton::kClassID, LTextButton::CreateFromStream);
    RegisterClassID(LToggleButton::kClassID, LToggleButton::CreateFromStream);
    RegisterClassID(TRadioButton::kClassID, TRadioButton::CreateFromStream);
}
