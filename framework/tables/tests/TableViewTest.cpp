// The table view with its one-size geometry, single selector and array storage: cell
// arithmetic, insertions and removals, the selection rules, the records and the image size.

#include "framework/tables/LTableArrayStorage.h"
#include "framework/tables/LTableMonoGeometry.h"
#include "framework/tables/LTableSingleSelector.h"
#include "framework/tables/LTableView.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/product/TProduct.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/TWindowsOS.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using panetest::Image;
using panetest::Pane;

namespace {

// A table that counts its selection notices and clicked cells.
class CountingTable : public LTableView {
public:
    CountingTable() : LTableView(Pane(7, 100, 60, 0, 0, {}, 0), Image(100, 60)) {}
    void SelectionChanged() override { ++selectionChanges; }
    void ClickCell(const STableCell& cell, const MouseDownRecord&) override { clicked.push_back(cell); }
    int selectionChanges = 0;
    std::vector<STableCell> clicked;
};

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::make_unique<panetest::TestRootView>(200, 150);
        table = new CountingTable;
        table->PutInside(root.get());
        table->SetGeometry(new LTableMonoGeometry(table, 20, 10));
        table->SetSelector(new LTableSingleSelector(table));
        table->SetStorage(new LTableArrayStorage(table, sizeof(int32_t)));
    }
    // Rows of one column whose records are their row numbers from the first value on.
    void AddRows(uint32_t count, int32_t first = 1)
    {
        if (table->GetColCount() == 0)
            table->InsertCols(1, 0, nullptr, 0, false);
        for (uint32_t i = 0; i < count; ++i) {
            const int32_t value = first + int32_t(i);
            table->InsertRows(1, table->GetRowCount(), &value, sizeof value, false);
        }
    }
    int32_t Record(uint32_t row, uint32_t col = 1)
    {
        int32_t value = -1;
        uint32_t size = sizeof value;
        table->GetCellData(STableCell{row, col}, &value, size);
        return value;
    }
    std::vector<int32_t> Column()
    {
        std::vector<int32_t> values;
        for (uint32_t row = 1; row <= table->GetRowCount(); ++row)
            values.push_back(Record(row));
        return values;
    }
    FrameworkEvent WithModifiers(uint16_t modifiers)
    {
        FrameworkEvent e;
        e.modifiers = modifiers;
        return e;
    }

    std::unique_ptr<panetest::TestRootView> root;
    CountingTable* table = nullptr; // owned by the root view
};

} // namespace

TEST_F(TableFixture, CellsAndIndicesConvertRowByRow)
{
    table->InsertCols(3, 0, nullptr, 0, false);
    table->InsertRows(3, 0, nullptr, 0, false);
    struct Case {
        uint32_t index;
        STableCell cell;
    } cases[] = {{0, {0, 0}}, {1, {1, 1}}, {3, {1, 3}}, {4, {2, 1}}, {7, {3, 1}}, {9, {3, 3}}};
    for (const Case& c : cases) {
        EXPECT_EQ(table->IndexToCell(c.index), c.cell) << c.index;
        EXPECT_EQ(table->CellToIndex(c.cell), c.index) << c.index;
    }
    EXPECT_EQ(table->CellToIndex(STableCell{4, 1}), 0u); // outside the table

    // Walking: (0, 0) starts at (1, 1); the end answers false and (0, 0); backwards likewise.
    STableCell cell;
    int steps = 0;
    while (table->GetNextCell(cell))
        ++steps;
    EXPECT_EQ(steps, 9);
    EXPECT_TRUE(cell.IsNull());
    ASSERT_TRUE(table->GetPreviousCell(cell));
    EXPECT_EQ(cell, (STableCell{3, 3}));
    cell = STableCell{2, 1};
    ASSERT_TRUE(table->GetPreviousCell(cell));
    EXPECT_EQ(cell, (STableCell{1, 3}));
    cell = STableCell{1, 1};
    EXPECT_FALSE(table->GetPreviousCell(cell));
}

TEST_F(TableFixture, ImagePointsFindCellsInsideTheTableOnly)
{
    table->InsertCols(3, 0, nullptr, 0, false);
    table->InsertRows(3, 0, nullptr, 0, false);
    struct Case {
        int32_t h, v;
        bool inside;
        STableCell cell;
    } cases[] = {
        {0, 0, true, {1, 1}},   {19, 9, true, {1, 1}},  {20, 10, true, {2, 2}}, {59, 29, true, {3, 3}},
        {-1, 5, false, {1, 0}}, {5, -1, false, {0, 1}}, {60, 5, false, {1, 4}}, {5, 30, false, {4, 1}},
    };
    for (const Case& c : cases) {
        STableCell cell;
        EXPECT_EQ(table->CellAtImagePoint(c.h, c.v, cell), c.inside) << c.h << "," << c.v;
        EXPECT_EQ(cell, c.cell) << c.h << "," << c.v;
    }
    int32_t l, t, r, b;
    table->GetCellImageBounds(STableCell{2, 3}, l, t, r, b);
    EXPECT_EQ(l, 40);
    EXPECT_EQ(r, 60);
    EXPECT_EQ(t, 10);
    EXPECT_EQ(b, 20);
    // Cells under a local rectangle, clamped to the table.
    STableCell topLeft, bottomRight;
    table->CellsInRect(TRect16{0, 0, 60, 100}, topLeft, bottomRight);
    EXPECT_EQ(topLeft, (STableCell{1, 1}));
    EXPECT_EQ(bottomRight, (STableCell{3, 3}));
    table->CellsInRect(TRect16{10, 20, 20, 40}, topLeft, bottomRight);
    EXPECT_EQ(topLeft, (STableCell{2, 2}));
    EXPECT_EQ(bottomRight, (STableCell{2, 2}));
}

TEST_F(TableFixture, RemovalsAreCutToTheRowsThatExist)
{
    AddRows(3);
    table->RemoveRows(3, 2, false); // rows 2 to 4 of three rows
    EXPECT_EQ(table->GetRowCount(), 1u);
    EXPECT_EQ(Column(), std::vector<int32_t>{1});
    table->RemoveRows(1, 5, false); // beyond the table: nothing
    EXPECT_EQ(table->GetRowCount(), 1u);
    table->RemoveRows(1, 0, false); // row 0 counts as 1
    EXPECT_EQ(table->GetRowCount(), 0u);
    AddRows(4);
    table->RemoveAllRows(false);
    EXPECT_EQ(table->GetRowCount(), 0u);
}

TEST_F(TableFixture, RecordsFollowInsertionsOfRowsAndColumns)
{
    AddRows(3);
    const int32_t inserted = 99;
    table->InsertRows(1, 1, &inserted, sizeof inserted, false);
    EXPECT_EQ(Column(), (std::vector<int32_t>{1, 99, 2, 3}));
    table->InsertRows(1, 40, &inserted, sizeof inserted, false); // after-row clamped to the end
    EXPECT_EQ(Column(), (std::vector<int32_t>{1, 99, 2, 3, 99}));
    const int32_t zero = 0;
    table->InsertCols(1, 1, &zero, sizeof zero, false);
    EXPECT_EQ(table->GetColCount(), 2u);
    EXPECT_EQ(Record(3, 1), 2);
    EXPECT_EQ(Record(3, 2), 0);
    table->RemoveCols(1, 1, false);
    EXPECT_EQ(table->GetColCount(), 1u);
    EXPECT_EQ(Record(3, 1), 0);

    STableCell found;
    const int32_t two = 0;
    EXPECT_TRUE(table->FindCellData(found, &two, sizeof two));
    EXPECT_EQ(found, (STableCell{1, 1}));
    const int32_t missing = 12345;
    EXPECT_FALSE(table->FindCellData(found, &missing, sizeof missing));
}

TEST_F(TableFixture, GetCellDataCopiesAtMostTheCallersSize)
{
    table->SetStorage(new LTableArrayStorage(table, 8));
    table->InsertCols(1, 0, nullptr, 0, false);
    const char record[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    table->InsertRows(1, 0, record, sizeof record, false);
    char small[4] = {};
    uint32_t size = sizeof small;
    table->GetCellData(STableCell{1, 1}, small, size);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::memcmp(small, "abcd", 4), 0);
    size = 0;
    table->GetCellData(STableCell{1, 1}, nullptr, size);
    EXPECT_EQ(size, 8u);
    size = 8;
    table->GetCellData(STableCell{2, 1}, small, size); // no such cell
    EXPECT_EQ(size, 0u);
}

TEST_F(TableFixture, TheSelectionFollowsRemovalsAndInsertions)
{
    AddRows(5);
    struct Case {
        const char* what;
        void (*change)(LTableView*);
        STableCell after;
    } cases[] = {
        {"remove the selected row", [](LTableView* t) { t->RemoveRows(1, 3, false); }, {0, 0}},
        {"remove an earlier row", [](LTableView* t) { t->RemoveRows(1, 1, false); }, {2, 1}},
        {"remove a later row", [](LTableView* t) { t->RemoveRows(1, 4, false); }, {3, 1}},
        {"insert before", [](LTableView* t) { t->InsertRows(2, 1, nullptr, 0, false); }, {5, 1}},
        {"insert after", [](LTableView* t) { t->InsertRows(2, 3, nullptr, 0, false); }, {3, 1}},
    };
    for (const Case& c : cases) {
        table->RemoveAllRows(false);
        AddRows(5);
        table->SelectCell(STableCell{3, 1});
        c.change(table);
        STableCell selected;
        table->GetFirstSelectedCell(selected);
        EXPECT_EQ(selected, c.after) << c.what;
    }
}

TEST_F(TableFixture, ClicksSelectAndShiftClicksUnselect)
{
    AddRows(4);
    LTableSelector* selector = table->GetSelector();
    selector->SelectByClick(STableCell{2, 1}, WithModifiers(0));
    EXPECT_TRUE(table->IsCellSelected(STableCell{2, 1}));
    const int changes = table->selectionChanges;
    selector->SelectByClick(STableCell{2, 1}, WithModifiers(0)); // a plain click keeps it
    EXPECT_TRUE(table->IsCellSelected(STableCell{2, 1}));
    EXPECT_EQ(table->selectionChanges, changes);
    for (uint16_t modifiers : {uint16_t(0x200), uint16_t(0x100)}) {
        selector->SelectByClick(STableCell{2, 1}, WithModifiers(modifiers));
        EXPECT_FALSE(table->IsCellSelected(STableCell{2, 1})) << modifiers;
        selector->SelectByClick(STableCell{2, 1}, WithModifiers(0));
    }
    // An invalid cell selects nothing.
    table->SelectCell(STableCell{9, 1});
    EXPECT_TRUE(table->IsCellSelected(STableCell{2, 1}));

    // A click on the pane: the cell under it is selected and clicked; outside the cells nothing is.
    MouseDownRecord record;
    record.localPoint = TPoint16{25, 5}; // v 25: row 3
    table->ClickSelf(record);
    EXPECT_TRUE(table->IsCellSelected(STableCell{3, 1}));
    ASSERT_EQ(table->clicked.size(), 1u);
    EXPECT_EQ(table->clicked[0], (STableCell{3, 1}));
    record.localPoint = TPoint16{55, 5}; // below the four rows
    table->ClickSelf(record);
    STableCell selected;
    EXPECT_FALSE(table->GetFirstSelectedCell(selected));
    EXPECT_EQ(table->clicked.size(), 1u);
}

namespace {

// The mouse path a drag follows: each poll takes the next point; after the last the button is up.
std::vector<TPoint16> sDragPath;
// The primary button pressed or released far from every window.
void Button(DWORD flag)
{
    INPUT input = win32::MouseInputAt(1900, 1060, flag);
    SendInput(1, &input, int(sizeof input));
}
size_t sDragStep = 0;
void DragLocation(LPane*, TPoint16& outPoint)
{
    outPoint = sDragPath[std::min(sDragStep, sDragPath.size() - 1)];
    if (++sDragStep >= sDragPath.size())
        Button(MOUSEEVENTF_LEFTUP);
}

} // namespace

TEST_F(TableFixture, DragsSelectTheLastCellUnderTheMouse)
{
    AddRows(5);
    table->SetDragSelect(true);
    struct Case {
        std::vector<TPoint16> path;
        bool stayed;
        STableCell selected;
    } cases[] = {
        {{{2, 5}, {8, 6}}, true, {1, 1}},
        {{{2, 5}, {12, 5}, {35, 5}, {500, 5}}, false, {4, 1}}, // outside the frame: pinned into it
    };
    TWindowsOS::SetPaneMouseLocation(DragLocation);
    for (const Case& c : cases) {
        table->UnselectAllCells();
        sDragPath = c.path;
        sDragStep = 0;
        Button(MOUSEEVENTF_LEFTDOWN);
        EXPECT_EQ(table->SelectByClick(STableCell{1, 1}, WithModifiers(0)), c.stayed);
        STableCell selected;
        table->GetFirstSelectedCell(selected);
        EXPECT_EQ(selected, c.selected);
    }
    TWindowsOS::SetPaneMouseLocation(nullptr);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
}

TEST_F(TableFixture, TheImageSizeWaitsWhileDeferred)
{
    AddRows(2);
    SPoint32 size;
    table->GetImageSize(size);
    EXPECT_EQ(size, (SPoint32{20, 20}));
    table->SetDeferImageSize(true);
    table->InsertRows(3, 0, nullptr, 0, false);
    table->GetImageSize(size);
    EXPECT_EQ(size, (SPoint32{20, 20}));
    table->SetDeferImageSize(false);
    table->UpdateImageSize(false);
    table->GetImageSize(size);
    EXPECT_EQ(size, (SPoint32{20, 50}));
    // A new row height is the vertical scroll unit and resizes the image.
    table->SetRowHeight(16, 1, 1);
    SPoint32 unit;
    table->GetScrollUnit(unit);
    EXPECT_EQ(unit, (SPoint32{20, 16}));
    table->GetImageSize(size);
    EXPECT_EQ(size, (SPoint32{20, 80}));
}

TEST_F(TableFixture, WithoutCollaboratorsTheForwardersAnswerNothing)
{
    CountingTable bare;
    EXPECT_FALSE(bare.IsCellSelected(STableCell{1, 1}));
    STableCell cell{5, 5};
    EXPECT_FALSE(bare.GetFirstSelectedCell(cell));
    EXPECT_TRUE(cell.IsNull());
    uint32_t size = 4;
    int32_t value = 0;
    bare.GetCellData(STableCell{1, 1}, &value, size);
    EXPECT_EQ(size, 0u);
}

TEST(TableSchemeColours, TheTwoColoursOfEveryEdition)
{
    struct Plain : TProduct {
        Plain() : TProduct(false) {}
        bool GetDocumentWindowIDs(int16_t&, int16_t&) const override { return false; }
        char GetEditionLetter() const override { return 'x'; }
        int16_t GetStringListID() const override { return 0; }
        double GetFirstJulianDate() const override { return 0; }
        double GetLastJulianDate() const override { return 0; }
    } product;
    RGBColor colour{1, 2, 3};
    const RGBColor& two = product.GetSchemeColour2(colour);
    EXPECT_EQ(&two, &colour);
    EXPECT_EQ(colour.red, 0xCCCC);
    EXPECT_EQ(colour.green, 0xCCCC);
    EXPECT_EQ(colour.blue, 0xAAAA);
    product.GetSchemeColour4(colour);
    EXPECT_EQ(colour.red, 0x9999);
    EXPECT_EQ(colour.green, 0x9999);
    EXPECT_EQ(colour.blue, 0x6666);
}
