#include "stars/selection/ClassRegistration.h"

#include "stars/selection/THTSelection.h"

void RegisterStarsClasses()
{
    THTSelection::RegisterClass();
}
