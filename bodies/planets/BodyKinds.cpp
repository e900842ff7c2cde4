// The record-type factory of the catalogue bodies.

#include "bodies/planets/BodyKinds.h"

#include "bodies/planets/TStaticChaprontPlanet.h"
#include "bodies/planets/TStaticGalileanMoon.h"
#include "bodies/planets/TStaticGoffinPlanet.h"
#include "bodies/planets/TStaticNeptune.h"
#include "bodies/planets/TStaticSaturn.h"
#include "bodies/planets/TStaticSunPlanet.h"
#include "bodies/planets/TStaticUranus.h"
#include "bodies/planets/TStaticUserPlanet.h"

TStaticPlanet* MakeBodyOfRecordType(uint8_t type, LStream& stream, LFile* file)
{
    switch (type) {
    case 0: return new TStaticPlanet(stream);
    case 1: return new TStaticSunPlanet(stream);
    case 2: return new TStaticSaturn(stream, file);
    case 3: return new TStaticUranus(stream, file);
    case 4: return new TStaticNeptune(stream, file);
    case 5: return new TStaticGoffinPlanet(stream, file);
    case 6: return new TStaticChaprontPlanet(stream, file);
    case 7: return new TStaticVSOP87Planet(stream, file);
    case 8: return new TStaticGalileanMoon(stream);
    case 9: return new TStaticUserPlanet(stream);
    default: return nullptr;
    }
}

uint8_t GetBodyRecordType(const TStaticPlanet& body)
{
    const TStaticPlanet* p = &body;
    if (dynamic_cast<const TStaticSaturn*>(p) != nullptr) return 2;
    if (dynamic_cast<const TStaticUranus*>(p) != nullptr) return 3;
    if (dynamic_cast<const TStaticNeptune*>(p) != nullptr) return 4;
    if (dynamic_cast<const TStaticGoffinPlanet*>(p) != nullptr) return 5;
    if (dynamic_cast<const TStaticChaprontPlanet*>(p) != nullptr) return 6;
    if (dynamic_cast<const TStaticVSOP87Planet*>(p) != nullptr) return 7;
    if (dynamic_cast<const TStaticGalileanMoon*>(p) != nullptr) return 8;
    if (dynamic_cast<const TStaticSunPlanet*>(p) != nullptr) return 1;
    if (body.IsUserBody()) return 9;
    return 0;
}
