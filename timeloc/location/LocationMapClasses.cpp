// The map views' classes in the class registry: one line per class.

#include "timeloc/location/LocationMapClasses.h"

#include "framework/resources/ClassRegistry.h"
#include "timeloc/location/TLocationMapView.h"
#include "timeloc/location/TSurfaceView.h"

void RegisterLocationMapClasses()
{
    RegisterClassID(TLocationMapView::kClassID, kClassFamilyPane, &TLocationMapView::CreateFromStream);
    RegisterClassID(TSurfaceView::kClassID, kClassFamilyPane, &TSurfaceView::CreateFromStream);
}
