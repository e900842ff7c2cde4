// The picture view's and the map views' classes in the class registry: one line per class.

#include "timeloc/location/LocationMapClasses.h"

#include "framework/resources/ClassRegistry.h"
#include "timeloc/location/TLocationMapView.h"
#include "timeloc/location/TSurfaceView.h"
#include "timeloc/picture/TQTImageView.h"

void RegisterLocationMapClasses()
{
    RegisterClassID(TQTImageView::kClassID, kClassFamilyPane, &TQTImageView::CreateFromStream);
    RegisterClassID(TLocationMapView::kClassID, kClassFamilyPane, &TLocationMapView::CreateFromStream);
    RegisterClassID(TSurfaceView::kClassID, kClassFamilyPane, &TSurfaceView::CreateFromStream);
}
