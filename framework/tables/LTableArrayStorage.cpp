// The array storage: one record per cell, row by row.

#include "framework/tables/LTableArrayStorage.h"

#include "framework/tables/LTableView.h"
#include "platform/powerplant/LArray.h"

#include <algorithm>
#include <cstring>

LTableArrayStorage::LTableArrayStorage(LTableView* table, uint32_t recordSize)
    : mTable(table), mRecords(new LArray(std::max<uint32_t>(recordSize, 1))), mOwnsRecords(true)
{
}

LTableArrayStorage::LTableArrayStorage(LTableView* table, LArray* records)
    : mTable(table), mRecords(records), mOwnsRecords(false)
{
}

LTableArrayStorage::~LTableArrayStorage()
{
    if (mOwnsRecords)
        delete mRecords;
}

std::unique_ptr<uint8_t[]> LTableArrayStorage::Record(const void* data, uint32_t size) const
{
    const uint32_t recordSize = mRecords->GetItemSize();
    auto record = std::make_unique<uint8_t[]>(recordSize);
    std::memset(record.get(), 0, recordSize);
    if (data != nullptr)
        std::memcpy(record.get(), data, std::min(size, recordSize));
    return record;
}

void LTableArrayStorage::SetCellData(const STableCell& cell, const void* data, uint32_t size)
{
    const uint32_t index = mTable->CellToIndex(cell);
    if (index == 0)
        return;
    mRecords->AssignItemsAt(1, ArrayIndexT(index), Record(data, size).get());
}

void LTableArrayStorage::GetCellData(const STableCell& cell, void* outData, uint32_t& ioSize) const
{
    const uint32_t recordSize = mRecords->GetItemSize();
    if (outData == nullptr) {
        ioSize = recordSize;
        return;
    }
    const void* record = mRecords->GetItemPtr(ArrayIndexT(mTable->CellToIndex(cell)));
    if (record == nullptr) {
        ioSize = 0;
        return;
    }
    ioSize = std::min(ioSize, recordSize);
    std::memcpy(outData, record, ioSize);
}

bool LTableArrayStorage::FindCellData(STableCell& outCell, const void* data, uint32_t size) const
{
    const ArrayIndexT index = mRecords->FetchIndexOf(Record(data, size).get());
    outCell = index > 0 ? mTable->IndexToCell(uint32_t(index)) : STableCell{};
    return index > 0;
}

void LTableArrayStorage::InsertRows(uint32_t count, uint32_t afterRow, const void* data, uint32_t size)
{
    uint32_t rows = 0;
    uint32_t cols = 0;
    mTable->GetTableSize(rows, cols);
    const uint32_t at = afterRow * cols + 1;
    if (count > 0 && cols > 0)
        mRecords->InsertItemsAt(count * cols, ArrayIndexT(at), Record(data, size).get());
}

void LTableArrayStorage::InsertCols(uint32_t count, uint32_t afterCol, const void* data, uint32_t size)
{
    uint32_t rows = 0;
    uint32_t cols = 0;
    mTable->GetTableSize(rows, cols); // the columns have grown already
    const auto record = Record(data, size);
    for (uint32_t row = 1; row <= rows; ++row)
        mRecords->InsertItemsAt(count, ArrayIndexT((row - 1) * cols + afterCol + 1), record.get());
}

void LTableArrayStorage::RemoveRows(uint32_t count, uint32_t fromRow)
{
    uint32_t rows = 0;
    uint32_t cols = 0;
    mTable->GetTableSize(rows, cols);
    if (count > 0 && cols > 0)
        mRecords->RemoveItemsAt(count * cols, ArrayIndexT((fromRow - 1) * cols + 1));
}

void LTableArrayStorage::RemoveCols(uint32_t count, uint32_t fromCol)
{
    uint32_t rows = 0;
    uint32_t cols = 0;
    mTable->GetTableSize(rows, cols); // the columns have shrunk already
    const uint32_t oldCols = cols + count;
    for (uint32_t row = rows; row >= 1; --row)
        mRecords->RemoveItemsAt(count, ArrayIndexT((row - 1) * oldCols + fromCol));
}

void LTableArrayStorage::GetStorageSize(uint32_t& outRows, uint32_t& outCols) const
{
    outRows = uint32_t(mRecords->GetCount());
    outCols = outRows > 0 ? 1 : 0;
}
