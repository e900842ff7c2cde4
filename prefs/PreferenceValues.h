#pragma once
// The checked readers of preference values: a value that fails its check leaves the output as
// it was, as an absent key does.

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TValueList;

// A decimal integer in the 32-bit range. Text that is not a number reads as 0 (the value
// list's rule); a number outside 32 bits is refused.
bool ReadCheckedLong(const TValueList& list, const LString& key, int32_t& outValue);
// A finite real.
bool ReadCheckedDouble(const TValueList& list, const LString& key, double& outValue);
// Three comma-separated components, each 0-65535.
bool ReadCheckedColour(const TValueList& list, const LString& key, RGBColor& outValue);
// A flag: true exactly for "Yes".
bool ReadFlag(const TValueList& list, const LString& key, bool& outValue);
// A file or folder name: not empty, no "/", "\" or ":", not "." or "..".
bool IsPlainFileName(const LString& name);
