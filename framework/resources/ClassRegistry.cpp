// The class registry: one program-wide table in order of first registration.

#include "framework/resources/ClassRegistry.h"

#include <vector>

namespace {

struct SClassTableEntry {
    OSType classId;
    ClassCreatorFunc creator;           // the older form, or null
    RegisteredCreatorFunc registered;   // the common-base form, or null
};

// Made by the first registration, kept until the program ends.
std::vector<SClassTableEntry>* sClassTable = nullptr;

SClassTableEntry* FindEntry(OSType classId)
{
    if (sClassTable == nullptr)
        return nullptr;
    for (SClassTableEntry& entry : *sClassTable) {
        if (entry.classId == classId)
            return &entry;
    }
    return nullptr;
}

void Register(OSType classId, ClassCreatorFunc creator, RegisteredCreatorFunc registered)
{
    if (sClassTable == nullptr)
        sClassTable = new std::vector<SClassTableEntry>;
    if (SClassTableEntry* entry = FindEntry(classId)) {
        entry->creator = creator;
        entry->registered = registered;
        return;
    }
    sClassTable->push_back({classId, creator, registered});
}

} // namespace

void RegisterClassID(OSType classId, ClassCreatorFunc creator)
{
    Register(classId, creator, nullptr);
}

void RegisterClassID(OSType classId, RegisteredCreatorFunc creator)
{
    Register(classId, nullptr, creator);
}

LRegisteredObject* CreateRegisteredObject(OSType classId, LStream* stream)
{
    SClassTableEntry* entry = FindEntry(classId);
    if (entry == nullptr || entry->registered == nullptr)
        return nullptr;
    return entry->registered(stream);
}

void* CreateObjectByClassID(OSType classId, LStream* stream)
{
    SClassTableEntry* entry = FindEntry(classId);
    if (entry == nullptr || entry->creator == nullptr)
        return nullptr;
    return entry->creator(stream);
}

bool IsClassIDRegistered(OSType classId)
{
    const SClassTableEntry* entry = FindEntry(classId);
    return entry != nullptr && (entry->creator != nullptr || entry->registered != nullptr);
}
