// Registration of the element-set classes.

#include "bodies/elements/ElementSetRegistry.h"

#include "bodies/elements/TDoubleStageElements.h"
#include "bodies/elements/TGalileanElements.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/elements/TMajorPlanetElements.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/elements/TSingleStageElements.h"
#include "framework/resources/ClassRegistry.h"

namespace {

// Each creator hands back the base-class pointer, so CreateElementSetByClassID may cast back.
template <class T> void* CreateElementSet(LStream* stream)
{
    if (stream == nullptr)
        return nullptr;
    TKeplerianElements* elements = new T(*stream);
    return elements;
}

bool IsElementSetClass(OSType classId)
{
    return classId == TKeplerianElements::kClassID || classId == TSingleStageElements::kClassID ||
           classId == TDoubleStageElements::kClassID || classId == TGalileanElements::kClassID ||
           classId == TMajorPlanetElements::kClassID ||
           classId == TSimpleSingleStageElements::kClassID;
}

} // namespace

void RegisterElementSetClasses()
{
    RegisterClassID(TKeplerianElements::kClassID, kClassFamilyElementSet,
                    CreateElementSet<TKeplerianElements>);
    RegisterClassID(TSingleStageElements::kClassID, kClassFamilyElementSet,
                    CreateElementSet<TSingleStageElements>);
    RegisterClassID(TDoubleStageElements::kClassID, kClassFamilyElementSet,
                    CreateElementSet<TDoubleStageElements>);
    RegisterClassID(TGalileanElements::kClassID, kClassFamilyElementSet,
                    CreateElementSet<TGalileanElements>);
    RegisterClassID(TMajorPlanetElements::kClassID, kClassFamilyElementSet,
                    CreateElementSet<TMajorPlanetElements>);
    RegisterClassID(TSimpleSingleStageElements::kClassID, kClassFamilyElementSet,
                    CreateElementSet<TSimpleSingleStageElements>);
}

TKeplerianElements* CreateElementSetByClassID(OSType classId, LStream& stream)
{
    // Another class's object must never be taken for an element set.
    if (!IsElementSetClass(classId))
        return nullptr;
    return static_cast<TKeplerianElements*>(
        CreateObjectByClassID(classId, kClassFamilyElementSet, &stream));
}
