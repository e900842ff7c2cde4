#pragma once
// The value-list keys of a stored star record: items of string list 10107, numbered by the
// record as every selection record is (MakeIndexedKey).

#include "layers/selection/SelectionRecords.h"

#include <cstdint>

constexpr int16_t kStoredRecordKeys = kSelectionRecordKeys;
constexpr int16_t kDirectionKeyItem = 4;
constexpr int16_t kIdentifierKeyItem = 5;
constexpr int16_t kStarTextKeyItem = 16;
constexpr int16_t kColourIndexKeyItem = 18;
constexpr int16_t kProperMotionRAKeyItem = 22;
constexpr int16_t kProperMotionDecKeyItem = 23;
constexpr int16_t kParallaxKeyItem = 24;
constexpr int16_t kFlagsKeyItem = 25;

