#pragma once
// The key table of the preference record: one row per stored field, in the order the reader
// takes them, with its key (string list, item), its field, its factory default and its checks.

#include "prefs/TPreferences.h"

#include <cstdint>
#include <variant>
#include <vector>

// The field a row stores; the alternative says the type (flag, 8-bit, 16-bit, 32-bit, real,
// colour, text).
using PreferenceFieldRef =
    std::variant<bool TPreferences::*, uint8_t TPreferences::*, int16_t TPreferences::*,
                 int32_t TPreferences::*, double TPreferences::*, RGBColor TPreferences::*,
                 LStr255 TPreferences::*>;

enum : uint16_t {
    kPrefNoDefault = 1,      // the built-in reset leaves the field alone
    kPrefNotWritten = 2,     // read, never written by TPreferences::Write
    kPrefInterfaceState = 4, // written into the interface-state list
    kPrefFileName = 8,       // a file or folder name: no "/", "\" or ":", not "." or ".."
    kPrefSpecial = 16,       // read by its own rule (night vision, star images)
    kPrefPositive = 32,      // a real that must be above 0
    kPrefRange = 64,         // an integer that must lie in min..max
    kPrefSecret = 128,       // kept for the run only: never written, and taken out of a list
                             // being written (a preferences file, a list for a peer)
    kPrefNotEmpty = 256,     // a text that, empty, counts as absent
};

struct SPreferenceKey {
    int16_t list;
    int16_t item;
    PreferenceFieldRef field;
    double number = 0.0;        // default of flags and numbers
    RGBColor colour{};          // default of colours
    int16_t textList = 0;       // default of texts: string list item, or
    int16_t textItem = 0;
    const char* text = nullptr; // a literal (null and no list: empty)
    uint16_t flags = 0;
    int32_t min = 0;
    int32_t max = 0;
};

const std::vector<SPreferenceKey>& GetPreferenceKeys();

// The default of a text row (the literal or the string list item).
LStr255 GetPreferenceTextDefault(const SPreferenceKey& row);

// The key of an ephemeris column's chosen flag: the text of 10108/132 and the column's id.
LStr255 EphemerisColumnKey(int32_t columnId);
