// The astronomical core's classes in the class registry: one line per class.

#include "astro/ClassRegistration.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "astro/location/TViewWithLocation.h"
#include "framework/resources/ClassCreator.h"

void RegisterAstroClasses()
{
    RegisterClassID(TPlanetLocation::kClassID, kClassFamilyLocation,
                    CreateRecordFromStream<TPlanetLocation, TLocation>);
    RegisterClassID(TStationaryLocation::kClassID, kClassFamilyLocation,
                    CreateRecordFromStream<TStationaryLocation, TLocation>);
    RegisterClassID(TSpaceShipLocation::kClassID, kClassFamilyLocation,
                    CreateRecordFromStream<TSpaceShipLocation, TLocation>);
    RegisterClassID(TViewWithLocation::kClassID, kClassFamilyPane, &TViewWithLocation::CreateFromStream);
    RegisterClassID(TFlowingTime::kClassID, kClassFamilyTime, CreateRecordFromStream<TFlowingTime, TTime>);
}
