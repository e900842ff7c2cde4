// The field groups' program-wide hooks and the automatic-time-zone preference.

#include "timeloc/location/LocationFieldServices.h"

namespace {
bool sUseComputerTimeZone = true;
}

LocationFieldServices& GetLocationFieldServices()
{
    static LocationFieldServices services;
    return services;
}

bool UseComputerTimeZone() { return sUseComputerTimeZone; }

void SetUseComputerTimeZone(bool on) { sUseComputerTimeZone = on; }
