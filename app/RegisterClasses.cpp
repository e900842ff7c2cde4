// The program's registration of its class ids, called once early in the application main.

#include "app/ClassRegistration.h"

#include "astro/ClassRegistration.h"
#include "bodies/ClassRegistration.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "guides/ClassRegistration.h"
#include "horizon/ClassRegistration.h"
#include "render/ClassRegistration.h"
#include "selection/ClassRegistration.h"
#include "selectionui/ClassRegistration.h"
#include "skyview/ClassRegistration.h"
#include "solarsystem/ClassRegistration.h"
#include "stars/selection/ClassRegistration.h"
#include "timeloc/ClassRegistration.h"
#include "ui/ClassRegistration.h"
#include "userdata/ClassRegistration.h"

void RegisterClasses()
{
    RegisterFrameworkClasses();
    RegisterFrameworkControlClasses();
    // Subsystem order: the astronomical core, the rendering base, the bodies, the sky view, the
    // solar system, the stars, the guides, the selections, the frame of controls, the date, time
    // and location controls, the horizons, then the application's own.
    RegisterAstroClasses();
    RegisterRenderClasses();
    RegisterBodiesClasses();
    RegisterSkyviewClasses();
    RegisterSolarSystemClasses();
    RegisterStarsClasses();
    RegisterUserDataClasses();
    RegisterGuidesClasses();
    RegisterSelectionClasses();
    RegisterUIClasses();
    RegisterSelectionUIClasses();
    RegisterTimeLocClasses();
    RegisterHorizonClasses();
    RegisterAppClasses();
}
