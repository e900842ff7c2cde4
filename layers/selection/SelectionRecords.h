#pragma once
// The stored forms of selections: the keys of numbered value-list records, the making of a
// selection again from a record or a stream through the class registry (selection classes only),
// and the no-selection mark. Every selection class registers a creator that runs its stream
// constructor; with a null stream that constructor reads the record being read.

#include "framework/resources/ClassRegistry.h"
#include "foundation/strings/LString.h"

#include <cstdint>

class LStream;
class TSelection;
class TValueList;

// String list 10107: keys of selection records.
constexpr int16_t kSelectionRecordKeys = 10107;
constexpr int16_t kRecordPrefixItem = 1;       // records 1 to 9999 and negative ones
constexpr int16_t kRecordZeroPrefixItem = 28;  // record 0
constexpr int16_t kRecordHighPrefixItem = 37;  // records from 10000, numbered from 0
constexpr int16_t kClassKeyItem = 2;
constexpr int16_t kLayerKeyItem = 13;
constexpr int16_t kNameKeyItem = 26;
constexpr int16_t kLinkTemplateKeyItem = 34;
constexpr int16_t kLinkKeyItem = 35;
constexpr int16_t kLinkQueryKeyItem = 36;
constexpr int16_t kLockedKeyItem = 41;
constexpr int16_t kKeepCentredKeyItem = 42;
constexpr int16_t kNoFollowKeyItem = 43;
constexpr int16_t kNoSelectionKeyItem = 51;

// The key of item i of string list L for record n: the prefix item for n (28 for 0, 37 and
// n - 10000 from 10000, else 1 and n), then item i; cut at 255 characters.
LStr255& MakeIndexedKey(int16_t listID, int16_t item, LStr255& outKey, int32_t record);
LStr255 MakeIndexedKey(int16_t listID, int16_t item, int32_t record);

// A new selection of the class record n names (key 2), which has read itself from the record;
// null for a missing or empty class key, a code that is not a registered selection class, or a
// creation that fails. The caller owns it.
TSelection* CreateSelectionFromValueList(const TValueList& list, int32_t record);
// The selection of the class code just read from the stream, made from the rest of it; null
// (nothing read) when the code is not a registered selection class.
TSelection* CreateSelectionFromStream(OSType classID, LStream& stream);

// Whether the list holds the no-selection mark ("Yes" under 10107/51).
bool IsNoSelectionMarked(const TValueList& list);

// Registers the class's stream constructor (T(LStream*)) as its creator in the selection family.
template <class T>
void RegisterSelectionClass()
{
    RegisterClassID(T::kClassID, kClassFamilySelection,
                    [](LStream* stream) -> void* { return static_cast<TSelection*>(new T(stream)); });
}
