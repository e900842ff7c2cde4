#pragma once
// The data records of a table's cells.

#include "framework/tables/TableCell.h"

#include <cstdint>

class LTableStorage {
public:
    virtual ~LTableStorage() = default;
    virtual void SetCellData(const STableCell& cell, const void* data, uint32_t size) = 0;
    // Copies at most ioSize bytes of the cell's record into outData and answers in ioSize what
    // was copied; with null outData ioSize becomes the record's size.
    virtual void GetCellData(const STableCell& cell, void* outData, uint32_t& ioSize) const = 0;
    // The first cell whose record equals the data; false when none does.
    virtual bool FindCellData(STableCell& outCell, const void* data, uint32_t size) const = 0;
    virtual void InsertRows(uint32_t count, uint32_t afterRow, const void* data, uint32_t size) = 0;
    virtual void InsertCols(uint32_t count, uint32_t afterCol, const void* data, uint32_t size) = 0;
    virtual void RemoveRows(uint32_t count, uint32_t fromRow) = 0;
    virtual void RemoveCols(uint32_t count, uint32_t fromCol) = 0;
    virtual void GetStorageSize(uint32_t& outRows, uint32_t& outCols) const = 0;
};
