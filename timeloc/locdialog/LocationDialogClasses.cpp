// The location dialog's classes in the class registry: one line per class.

#include "timeloc/locdialog/LocationDialogClasses.h"

#include "framework/resources/ClassRegistry.h"
#include "timeloc/locdialog/TLocationDialog.h"
#include "timeloc/locdialog/TPlanetPopup.h"
#include "timeloc/location/TLDPlanetFields.h"
#include "timeloc/location/TLDStationaryFields.h"
#include "timeloc/location/TLocationBrowser.h"
#include "timeloc/location/TLocationListView.h"
#include "timeloc/location/TPostalCodeView.h"

void RegisterLocationDialogClasses()
{
    RegisterClassID(TLocationDialog::kClassID, kClassFamilyPane, &TLocationDialog::CreateFromStream);
    RegisterClassID(TPlanetPopup::kClassID, kClassFamilyPane, &TPlanetPopup::CreateFromStream);
    RegisterClassID(TLDPlanetFields::kClassID, kClassFamilyPane, &TLDPlanetFields::CreateFromStream);
    RegisterClassID(TLDStationaryFields::kClassID, kClassFamilyPane, &TLDStationaryFields::CreateFromStream);
    RegisterClassID(TLocationListView::kClassID, kClassFamilyPane, &TLocationListView::CreateFromStream);
    RegisterClassID(TLocationBrowser::kClassID, kClassFamilyPane, &TLocationBrowser::CreateFromStream);
    RegisterClassID(TPostalCodeView::kClassID, kClassFamilyPane, &TPostalCodeView::CreateFromStream);
}
