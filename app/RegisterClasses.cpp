// The program's registration of its class ids, called once early in the application main.

#include "app/ClassRegistration.h"

#include "astro/ClassRegistration.h"
#include "bodies/ClassRegistration.h"
#include "framework/panes/ViewResources.h"

void RegisterClasses()
{
    RegisterFrameworkClasses();
    // Subsystem order: the astronomical core, the bodies, then the application's own.
    RegisterAstroClasses();
    RegisterBodiesClasses();
    RegisterAppClasses();
}
