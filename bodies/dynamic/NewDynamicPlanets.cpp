// Which per-situation body each kind of catalogue body makes.

#include "bodies/dynamic/TDynamicChaprontPlanet.h"
#include "bodies/dynamic/TDynamicEarth.h"
#include "bodies/dynamic/TDynamicGalileanMoon.h"
#include "bodies/dynamic/TDynamicGoffinPlanet.h"
#include "bodies/dynamic/TDynamicSaturn.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"
#include "bodies/dynamic/TDynamicVSOP87Planet.h"
#include "bodies/planets/TStaticChaprontPlanet.h"
#include "bodies/planets/TStaticGalileanMoon.h"
#include "bodies/planets/TStaticGoffinPlanet.h"
#include "bodies/planets/TStaticNeptune.h"
#include "bodies/planets/TStaticSaturn.h"
#include "bodies/planets/TStaticSunPlanet.h"
#include "bodies/planets/TStaticUranus.h"

#include <new>

namespace {

template <class Body> TDynamicPlanet* Make(TStaticPlanet* description, TBodySituation* situation)
{
    return new (std::nothrow) Body(description, description->GetIdentifier(),
                                   description->GetParentIdentifier(), situation);
}

} // namespace

TDynamicPlanet* TStaticPlanet::NewDynamicPlanet(TBodySituation* situation)
{
    // An installed factory (the tests' or a higher layer's) decides; else a generic body.
    if (TDynamicPlanetFactory* factory = GetBodyServices().dynamicFactory)
        return factory->NewDynamicPlanet(*this, situation);
    return Make<TDynamicPlanet>(this, situation);
}

TDynamicPlanet* TStaticSunPlanet::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicSunPlanet>(this, situation);
}

TDynamicPlanet* TStaticGalileanMoon::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicGalileanMoon>(this, situation);
}

TDynamicPlanet* TStaticVSOP87Planet::NewDynamicPlanet(TBodySituation* situation)
{
    if (GetIdentifier() == kEarthIdentifier)
        return Make<TDynamicEarth>(this, situation);
    return Make<TDynamicVSOP87Planet>(this, situation);
}

TDynamicPlanet* TStaticUranus::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicVSOP87Planet>(this, situation);
}

TDynamicPlanet* TStaticNeptune::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicVSOP87Planet>(this, situation);
}

TDynamicPlanet* TStaticSaturn::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicSaturn>(this, situation);
}

TDynamicPlanet* TStaticChaprontPlanet::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicChaprontPlanet>(this, situation);
}

TDynamicPlanet* TStaticGoffinPlanet::NewDynamicPlanet(TBodySituation* situation)
{
    return Make<TDynamicGoffinPlanet>(this, situation);
}
