#pragma once
// File names that carry an order and a remark: "03_Andromeda (M31)" is the order 3, the name
// "Andromeda " and the remark "M31)".

#include <cstdint>

class LString;

// Cuts the name in place: the text before its first "_" becomes outNumber (read as a decimal
// integer, 0 when it holds none) and goes with the "_"; then everything from the first "(" on
// leaves the name, and what follows that "(" becomes outSuffix. A name without "_" gives
// 2147483647; one without "(" an empty suffix.
void SplitNameSuffixes(LString& ioName, LString& outSuffix, int32_t* outNumber);
