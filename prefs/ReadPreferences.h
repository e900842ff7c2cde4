#pragma once
// Reading a preferences value list into the record, the built-in factory reset of the record,
// and its eight range checks.

#include <cstdint>

class TPreferences;
class TPreferenceReadHooks;
class TValueList;

// Reads every present key in the key table's order. A key that is absent, or whose value fails
// its check, leaves its field as it was. 10070/8 stores 9 for 2 (also 258, whose low byte is 2);
// 10108/112 switches night vision through the hooks only when present; a different 10108/72
// releases the star textures once; then the five program-wide colours, the time step, the
// placement, the ephemeris columns' flags, the home location (when the list holds 10089/1) and,
// when 10108/49 is present, every scene is re-timed. Without hooks the night-vision flag is set
// directly.
void ReadPreferences(TPreferences& prefs, const TValueList& list, TPreferenceReadHooks* hooks);

// Every field with a built-in default receives it (the ratio computed, the frame rate 10 when
// the machine reports non-zero memory under 100,000,000 bytes, the time step 3 x one minute);
// the home zoom option is left to the caller (through its setter).
void ResetBuiltInPreferences(TPreferences& prefs, int32_t urlNumber, uint8_t movieCacheMode,
                             uint32_t physicalMemory);

// The number of the first of the eight checks the record fails (1-8), 0 when all pass.
int FindFailedPreferenceCheck(const TPreferences& prefs);
// Puts every field that fails its check back to its value in before.
void RefuseFailedPreferenceChecks(TPreferences& prefs, const TPreferences& before);
