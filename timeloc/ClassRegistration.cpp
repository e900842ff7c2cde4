// The date, time and location controls' classes in the class registry: one line per class.

#include "timeloc/ClassRegistration.h"

#include "framework/resources/ClassRegistry.h"
#include "timeloc/fov/TFOVUnitDialog.h"
#include "timeloc/locdialog/LocationDialogClasses.h"
#include "timeloc/location/LocationMapClasses.h"
#include "timeloc/timestep/TTimeStepControl.h"
#include "timeloc/timestep/TTimeUnitDialog.h"
#include "timeloc/timewindows/TJulianDialog.h"
#include "timeloc/timewindows/TTimeWindow.h"
#include "timeloc/toolbar/TElevationIcon.h"
#include "timeloc/toolbar/TTimeController.h"
#include "timeloc/toolbar/TToolPopup.h"
#include "timeloc/toolbar/TZoomIcon.h"
#include "timeloc/readouts/TFOVDisplay.h"
#include "timeloc/readouts/TGazeDirectionDisplay.h"
#include "timeloc/readouts/TLCDDisplay.h"
#include "timeloc/readouts/TLocationDisplay.h"
#include "timeloc/timeview/TEditTimeView.h"

void RegisterTimeLocClasses()
{
    RegisterClassID(TEditTimeView::kClassID, TEditTimeView::CreateFromStream);
    RegisterLocationDialogClasses();
    RegisterLocationMapClasses();
    RegisterClassID(TTimeController::kClassID, TTimeController::CreateFromStream);
    RegisterClassID(TZoomIcon::kClassID, TZoomIcon::CreateFromStream);
    RegisterClassID(TElevationIcon::kClassID, TElevationIcon::CreateFromStream);
    RegisterClassID(TToolPopup::kClassID, TToolPopup::CreateFromStream);
    RegisterClassID(TJulianDialog::kClassID, TJulianDialog::CreateFromStream);
    RegisterClassID(TTimeWindow::kClassID, TTimeWindow::CreateFromStream);
    RegisterClassID(TTimeStepControl::kClassID, TTimeStepControl::CreateFromStream);
    RegisterClassID(TDiscreetOnlyTimeStepControl::kClassID, TDiscreetOnlyTimeStepControl::CreateFromStream);
    RegisterClassID(TTimeUnitDialog::kClassID, TTimeUnitDialog::CreateFromStream);
    RegisterClassID(TEditTimeUnitDialog::kClassID, TEditTimeUnitDialog::CreateFromStream);
    RegisterClassID(TLCDDisplay::kClassID, TLCDDisplay::CreateFromStream);
    RegisterClassID(TGazeDirectionDisplay::kClassID, TGazeDirectionDisplay::CreateFromStream);
    RegisterClassID(TLocationDisplay::kClassID, TLocationDisplay::CreateFromStream);
    RegisterClassID(TFOVDisplay::kClassID, TFOVDisplay::CreateFromStream);
    RegisterClassID(TFOVUnitDialog::kClassID, TFOVUnitDialog::CreateFromStream);
}
