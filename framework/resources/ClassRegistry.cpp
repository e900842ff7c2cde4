// The class registry: one program-wide table in order of first registration.

#include "framework/resources/ClassRegistry.h"

#include <vector>

namespace {

struct SClassTableEntry {
    OSType classId;
    ClassCreatorFunc creator;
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

} // namespace

void RegisterClassID(OSType classId, ClassCreatorFunc creator)
{
    if (sClassTable == nullptr)
        sClassTable = new std::vector<SClassTableEntry>;
    if (SClassTableEntry* entry = FindEntry(classId)) {
        entry->creator = creator;
        return;
    }
    sClassTable->push_back({classId, creator});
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
    return entry != nullptr && entry->creator != nullptr;
}
