// The date, time and location controls' classes in the class registry: one line per class.

#include "timeloc/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "timeloc/locdialog/LocationDialogClasses.h"
#include "timeloc/readouts/TFOVDisplay.h"
#include "timeloc/readouts/TGazeDirectionDisplay.h"
#include "timeloc/readouts/TLCDDisplay.h"
#include "timeloc/readouts/TLocationDisplay.h"
#include "timeloc/timeview/TEditTimeView.h"

void RegisterTimeLocClasses()
{
    RegisterClassID(TEditTimeView::kClassID, TEditTimeView::CreateFromStream);
    RegisterLocationDialogClasses();
    RegisterClassID(TLCDDisplay::kClassID, TLCDDisplay::CreateFromStream);
    RegisterClassID(TGazeDirectionDisplay::kClassID, TGazeDirectionDisplay::CreateFromStream);
    RegisterClassID(TLocationDisplay::kClassID, TLocationDisplay::CreateFromStream);
    RegisterClassID(TFOVDisplay::kClassID, TFOVDisplay::CreateFromStream);
}
