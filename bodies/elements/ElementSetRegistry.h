#pragma once
// The element-set classes in the class registry, and the element set of a stored body record.

#include "platform/powerplant/FourCharCode.h"

class LStream;
class TKeplerianElements;

// Registers the six element-set classes under KEPL, KESS, KEDS, KEGM, KEMP and KSSS.
void RegisterElementSetClasses();

// The set stored with the class id at the stream's marker: the factory's stream constructor
// reads its part. Null, with nothing read, for an id no element class has registered.
TKeplerianElements* CreateElementSetByClassID(OSType classId, LStream& stream);
