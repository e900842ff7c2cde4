#pragma once
// The value-list keys of a stored star record: an item of string list 10107 followed by the
// record's number.

#include "foundation/strings/LString.h"

#include <cstdint>

constexpr int16_t kStoredRecordKeys = 10107;
constexpr int16_t kClassKeyItem = 2;
constexpr int16_t kDirectionKeyItem = 4;
constexpr int16_t kIdentifierKeyItem = 5;
constexpr int16_t kColourIndexKeyItem = 18;
constexpr int16_t kAuxiliaryTextKeyItem = 19;
constexpr int16_t kProperMotionRAKeyItem = 22;
constexpr int16_t kProperMotionDecKeyItem = 23;
constexpr int16_t kParallaxKeyItem = 24;
constexpr int16_t kFlagsKeyItem = 25;

LStr255 StarRecordKey(int16_t item, int32_t record);
