#pragma once
// The class registry: four-character class ids mapped to the routines that rebuild an object of
// the class from a stream. Documents, the planet data file and view resources recreate stored
// objects through it.

#include "platform/powerplant/FourCharCode.h"

class LStream;

// Makes a new object of its class from the stream (which may be null: the caller then fills the
// object by other means); null when it cannot.
using ClassCreatorFunc = void* (*)(LStream* stream);

// Makes creator the one for classId; the registry is made on first use, and a second
// registration of the same id replaces the creator in place.
void RegisterClassID(OSType classId, ClassCreatorFunc creator);

// The object the registered creator makes from the stream; null, with nothing read, when no
// registry exists or the id is not registered.
void* CreateObjectByClassID(OSType classId, LStream* stream);

// True when classId has a creator.
bool IsClassIDRegistered(OSType classId);
