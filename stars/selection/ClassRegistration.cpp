#include "stars/selection/ClassRegistration.h"

#include "stars/selection/THTSelection.h"
#include "stars/selection/TExtraSolarPlanetSelection.h"

void RegisterStarsClasses()
{
    THTSelection::RegisterClass();
    TExtraSolarPlanetSelection::RegisterClass();
}
