#pragma once
// Cell records of one fixed size in one array, at the cells' indices.

#include "framework/tables/LTableStorage.h"

#include <memory>

class LArray;

class LTableArrayStorage : public LTableStorage {
public:
    // Makes and owns an array of records of this size. The table is not owned.
    LTableArrayStorage(LTableView* table, uint32_t recordSize);
    // Uses the caller's array (not owned).
    LTableArrayStorage(LTableView* table, LArray* records);
    ~LTableArrayStorage() override;

    void SetCellData(const STableCell& cell, const void* data, uint32_t size) override;
    // Copies at most the caller's size (never more than one record).
    void GetCellData(const STableCell& cell, void* outData, uint32_t& ioSize) const override;
    bool FindCellData(STableCell& outCell, const void* data, uint32_t size) const override;
    void InsertRows(uint32_t count, uint32_t afterRow, const void* data, uint32_t size) override;
    void InsertCols(uint32_t count, uint32_t afterCol, const void* data, uint32_t size) override;
    void RemoveRows(uint32_t count, uint32_t fromRow) override;
    void RemoveCols(uint32_t count, uint32_t fromCol) override;
    // The record count as rows, and one column (none when empty).
    void GetStorageSize(uint32_t& outRows, uint32_t& outCols) const override;

private:
    // A record of the array's size from the caller's bytes (zeros where the data is short).
    std::unique_ptr<uint8_t[]> Record(const void* data, uint32_t size) const;

    LTableView* mTable; // not owned
    LArray* mRecords;
    bool mOwnsRecords;
};
