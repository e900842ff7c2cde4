// The solar-system bodies' classes in the class registry. The element sets register where the
// body database's reader makes them (elements/ElementSetRegistry.cpp), one line per class.

#include "bodies/ClassRegistration.h"

#include "bodies/elements/ElementSetRegistry.h"

void RegisterBodiesClasses()
{
    RegisterElementSetClasses();
}
