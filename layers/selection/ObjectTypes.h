#pragma once
// The object-type registry: the program's four-character object types (`Cxxx`, `SxxV`, `GSSa`
// ...) with their display names, looked up by code and by name, the one rule by which a type
// pattern accepts a type, and the small maps from a body kind, a dataset type number and an image
// type word to a type. Built from string lists 10200 and 10201 on the first look-up; main thread.

#include "foundation/strings/LString.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LComparator.h"

#include <cstdint>

constexpr int16_t kObjectTypeNames = 10200;
constexpr int16_t kObjectTypeSecondNames = 10201;
constexpr OSType kAnyObjectType = FourCC("xxxx");

// One row of the constant table: the code and the string-list item of its name.
struct SObjectTypeRow {
    OSType code;
    int16_t listID;
    int16_t item;
};

// The 71 rows in their order: 67 codes named by list 10200, then 4 second names from 10201.
constexpr int32_t kObjectTypeRowCount = 71;
constexpr int32_t kObjectTypeCodeCount = 67;
const SObjectTypeRow& GetObjectTypeRow(int32_t position); // 1-based

// One entry of the registry.
struct TObjectType {
    OSType code;
    LStr255 name;
};

// Codes in numeric order; compared three ways, so a code with its top bit set (from a file)
// orders as a large unsigned value and never overflows a difference. The key is the code value.
class TObjectTypeIDComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override { return new TObjectTypeIDComparator; }
};

// Names with the letters a to z folded to capitals (no other byte changes), byte by byte, the
// shorter first when one begins the other. The key is the address of an LString.
class TObjectTypeNameComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override { return new TObjectTypeNameComparator; }
};

// The display name of a code; an unknown code gets the name of `xxxx` (10200/77).
LString& GetObjectTypeName(OSType code, LString& outName);
// The code of a display name or second name (a-z case blind, otherwise exact); `xxxx` for an
// empty or unknown name. An empty name does not build the registry.
OSType GetObjectTypeFromName(const LString& name);
// The code's four characters, most significant byte first.
LString& GetObjectTypeCodeText(OSType code, LString& outText);

// Whether the pattern accepts the code: `xxxx` accepts everything; otherwise the first letters
// must agree, and an `x` in the pattern's second or third place ends the comparison there; the
// fourth letter counts only in the exact match.
bool ObjectTypeMatches(OSType pattern, OSType code);

// The type of a solar-system body of a body kind (4 is a satellite: geostationary or not).
OSType ObjectTypeOfBodyKind(int32_t bodyKind, bool geostationary);
// The type of a three-dimensional dataset object's type number (-6 to 11; others are galaxies).
OSType ObjectTypeOf3dTypeNumber(int32_t typeNumber);
// The type of an image object's type word, by its 1-based position in string list 10127.
OSType ObjectTypeOfImageTypeWord(int32_t position);

// The codes the layer handlers offer in the object-type menu (every layer handler's
// RegisterObjectTypes comes here); a code outside the table is not kept.
void MarkObjectTypeOffered(OSType code);
bool IsObjectTypeOffered(OSType code);

// For tests: whether the registry has been built, and forgetting it (also the offered codes).
bool IsObjectTypeRegistryBuilt();
void ResetObjectTypeRegistry();
