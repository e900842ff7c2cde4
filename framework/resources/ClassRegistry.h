#pragma once
// The class registry: four-character class ids mapped to the routines that rebuild an object of
// the class from a stream. Documents, the planet data file and view resources recreate stored
// objects through it.

#include "platform/powerplant/FourCharCode.h"

#include <cstdint>
#include <vector>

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

// The family of a registered class. Stored data names classes by id, and data from outside (an
// older document, the body database, a value list) must not make an object of another kind, a
// window say: every reader names the families it accepts, and an id of another family is
// refused before its creator runs. The values are bits, so a reader may accept several.
enum EClassFamily : uint16_t {
    kClassFamilyPane = 0x0001,                  // windows, dialogs, views, panes, controls
    kClassFamilyAttachment = 0x0002,
    kClassFamilyControlImplementation = 0x0004,
    kClassFamilyLocation = 0x0008,
    kClassFamilyTime = 0x0010,
    kClassFamilyElementSet = 0x0020,
    kClassFamilySelection = 0x0040,
    kClassFamilyIndicator = 0x0080,
    kClassFamilyOptions = 0x0100,
};
using ClassFamilies = uint16_t;

// What the view reader accepts.
constexpr ClassFamilies kViewResourceFamilies =
    kClassFamilyPane | kClassFamilyAttachment | kClassFamilyControlImplementation;
// What the older binary documents store ahead of an object's data.
constexpr ClassFamilies kDocumentRecordFamilies =
    kClassFamilyLocation | kClassFamilyTime | kClassFamilySelection | kClassFamilyOptions;

// Makes creator the one for classId, in the given family; the registry is made on first use, and
// a second registration of the same id replaces the creator (and family) in place.
void RegisterClassID(OSType classId, EClassFamily family, ClassCreatorFunc creator);
void RegisterClassID(OSType classId, EClassFamily family, RegisteredCreatorFunc creator);
// A pane class (the family of most view-resource classes).
inline void RegisterClassID(OSType classId, RegisteredCreatorFunc creator)
{
    RegisterClassID(classId, kClassFamilyPane, creator);
}

// The object the registered creator makes from the stream; null, with nothing read, when no
// registry exists, the id is not registered or its family is not among the expected ones.
// An id registered with the common base answers null here.
void* CreateObjectByClassID(OSType classId, ClassFamilies expected, LStream* stream);

// The object of the common base that the id's creator makes; null, with nothing read, when the
// id is unknown, of another family or its creator is of the older form.
LRegisteredObject* CreateRegisteredObject(OSType classId, ClassFamilies expected, LStream* stream);

// The family of a registered id; 0 when the id is not registered.
ClassFamilies GetClassIDFamily(OSType classId);

// Every registered id, in the order of first registration.
std::vector<OSType> RegisteredClassIDs();

// True when classId has a creator.
bool IsClassIDRegistered(OSType classId);
