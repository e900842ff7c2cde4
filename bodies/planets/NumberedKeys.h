#pragma once
// The keys of numbered value-list groups: a prefix from a string list, the group number, a
// suffix from the same list and, for an entry of the group, "_" and its number.

#include <cstdint>

class LStr255;

// outKey = item prefixIndex of the list, number, item suffixIndex and, when subNumber is not 0,
// "_" and subNumber; cut at 255 characters. Answers outKey.
LStr255& MakeNumberedKey(int16_t listId, int16_t prefixIndex, int16_t suffixIndex,
                         LStr255& outKey, int32_t number, int32_t subNumber);
