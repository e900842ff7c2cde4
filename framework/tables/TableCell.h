#pragma once
// A cell of a table: row and column from 1; (0, 0) is no cell.

#include <cstdint>

struct STableCell {
    uint32_t row = 0;
    uint32_t col = 0;
    bool IsNull() const { return row == 0 && col == 0; }
    bool operator==(const STableCell&) const = default;
};

class LTableView;
struct FrameworkEvent;
