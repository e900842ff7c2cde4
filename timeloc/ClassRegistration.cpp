// The date, time and location controls' classes in the class registry: one line per class.

#include "timeloc/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "timeloc/locdialog/LocationDialogClasses.h"
#include "timeloc/timeview/TEditTimeView.h"

void RegisterTimeLocClasses()
{
    RegisterClassID(TEditTimeView::kClassID, TEditTimeView::CreateFromStream);
    RegisterLocationDialogClasses();
}
