// The class registry: one program-wide table in order of first registration.

#include "framework/resources/ClassRegistry.h"

#include <vector>

namespace {

struct SClassTableEntry {
    OSType classId;
    EClassFamily family;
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

void Register(OSType classId, EClassFamily family, ClassCreatorFunc creator,
              RegisteredCreatorFunc registered)
{
    if (sClassTable == nullptr)
        sClassTable = new std::vector<SClassTableEntry>;
    if (SClassTableEntry* entry = FindEntry(classId)) {
        entry->family = family;
        entry->creator = creator;
        entry->registered = registered;
        return;
    }
    sClassTable->push_back({classId, family, creator, registered});
}

} // namespace

void RegisterClassID(OSType classId, EClassFamily family, ClassCreatorFunc creator)
{
    Register(classId, family, creator, nullptr);
}

void RegisterClassID(OSType classId, EClassFamily family, RegisteredCreatorFunc creator)
{
    Register(classId, family, nullptr, creator);
}

LRegisteredObject* CreateRegisteredObject(OSType classId, ClassFamilies expected, LStream* stream)
{
    SClassTableEntry* entry = FindEntry(classId);
    if (entry == nullptr || entry->registered == nullptr || (entry->family & expected) == 0)
        return nullptr;
    return entry->registered(stream);
}

void* CreateObjectByClassID(OSType classId, ClassFamilies expected, LStream* stream)
{
    SClassTableEntry* entry = FindEntry(classId);
    if (entry == nullptr || entry->creator == nullptr || (entry->family & expected) == 0)
        return nullptr;
    return entry->creator(stream);
}

ClassFamilies GetClassIDFamily(OSType classId)
{
    const SClassTableEntry* entry = FindEntry(classId);
    return entry != nullptr ? ClassFamilies(entry->family) : ClassFamilies(0);
}

bool IsClassIDRegistered(OSType classId)
{
    const SClassTableEntry* entry = FindEntry(classId);
    return entry != nullptr && (entry->creator != nullptr || entry->registered != nullptr);
}

std::vector<OSType> RegisteredClassIDs()
{
    std::vector<OSType> ids;
    if (sClassTable != nullptr) {
        ids.reserve(sClassTable->size());
        for (const SClassTableEntry& entry : *sClassTable)
            ids.push_back(entry.classId);
    }
    return ids;
}
