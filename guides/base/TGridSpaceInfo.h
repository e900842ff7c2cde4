#pragma once
// One entry of a grid-spacing table: the span (radians) above which it applies and the number
// of grid lines in a full turn. Read from a "threshold, spacing" item of string lists
// 10075-10078, both angles in degrees notation ("20deg", "7°30'").

#include <cstdint>
#include <vector>

class LString;

struct TGridSpaceInfo {
    double fieldOfView = 0.0;
    int32_t lineCount = 18;

    // False, and the record left as it was, when the threshold is not a finite angle or the
    // spacing is not a positive finite one (an infinite or undefined count otherwise). The count
    // is 2 pi / spacing + 0.2 truncated, at most the chunk grids' limit.
    bool Parse(const LString& text);
};

using TGridSpaceTable = std::vector<TGridSpaceInfo>;

// The count of the first entry whose threshold lies strictly below the span; 36 when none does.
int32_t LookupLineCount(const TGridSpaceTable& table, double span);
