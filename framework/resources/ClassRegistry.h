#pragma once
// The class registry: four-character class ids mapped to the routines that rebuild an object of
// the class from a stream. Documents, the planet data file and view resources recreate stored
// objects through it.

#include "platform/powerplant/FourCharCode.h"

class LStream;

// The common base of every object that view resources and documents rebuild by class id: panes,
// commanders and attachments answer it, and a caller finds the kind it wants by dynamic_cast
// (an object of the wrong kind counts as not found).
class LRegisteredObject {
public:
    virtual ~LRegisteredObject() = default;
};

// Makes a new object of its class from the stream (which may be null: the object is then made
// with its defaults); null when it cannot.
using RegisteredCreatorFunc = LRegisteredObject* (*)(LStream* stream);

// The older form of creator, whose objects share no base (the orbital element sets): the caller
// knows the kind by the id it asked for.
using ClassCreatorFunc = void* (*)(LStream* stream);

// Makes creator the one for classId; the registry is made on first use, and a second
// registration of the same id replaces the creator in place.
void RegisterClassID(OSType classId, ClassCreatorFunc creator);
void RegisterClassID(OSType classId, RegisteredCreatorFunc creator);

// The object the registered creator makes from the stream; null, with nothing read, when no
// registry exists or the id is not registered.
// An id registered with the common base answers null here.
void* CreateObjectByClassID(OSType classId, LStream* stream);

// The object of the common base that the id's creator makes; null, with nothing read, when the
// id is unknown or its creator is of the older form.
LRegisteredObject* CreateRegisteredObject(OSType classId, LStream* stream);

// True when classId has a creator.
bool IsClassIDRegistered(OSType classId);
