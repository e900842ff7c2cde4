// Status and separator rows: the label and value places, the height of a wrapped text block, the
// last layout kept while the browser is hidden, no cell texts, and where a rule is drawn.

#include "ui/browser/TStatusItem.h"

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "framework/draw/TextLayout.h"
#include "framework/draw/ThemeDrawing.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using browsertest::BrowserFixture;

class StatusRowsTest : public BrowserFixture
{
};

bool Same(const TRect16& a, const TRect16& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST_F(StatusRowsTest, TheLabelTakesTheDivisorsShareAndATextBlockSetsTheHeight)
{
    MakeListBrowser(240, 200);
    browser->mPerRowHeights = true;
    const TRect16 frame{0, 0, 200, 240};
    auto* line = new TStatusItem(LStr255("Rises"), LStr255("a value far longer than the row is wide, on one line"), 3);
    browser->AddRow(line, nullptr);
    EXPECT_EQ(line->GetRowHeight(frame), 22);
    EXPECT_TRUE(Same(line->GetLabelRect(), TRect16{0, 10, 22, 76}));
    EXPECT_TRUE(Same(line->GetValueRect(), TRect16{0, 84, 22, 230}));

    const char* text = "A block of text long enough to wrap over several lines of the value's part of the row, "
                       "which grows to hold them all.";
    auto* block = new TStatusItem(LStr255("Notes"), SStatusTextBlock{text, int32_t(std::strlen(text))}, 3);
    browser->AddRow(block, nullptr);
    ApplyThemeFont(1, -1);
    const int16_t wrapped = MeasureTextBoxHeight(text, int32_t(std::strlen(text)), 146);
    EXPECT_EQ(block->GetRowHeight(frame), wrapped);
    EXPECT_EQ(block->GetValueRect().bottom, wrapped);
    EXPECT_EQ(block->GetLabelRect().bottom, 22); // the label stays on the first line

    // No block, or an empty one: 22 pixels, the label only.
    for (const SStatusTextBlock& none : {SStatusTextBlock{nullptr, 10}, SStatusTextBlock{text, 0}}) {
        auto* empty = new TStatusItem(LStr255("Empty"), none, 3);
        browser->AddRow(empty, nullptr);
        EXPECT_EQ(empty->GetRowHeight(frame), 22);
        EXPECT_EQ(empty->GetTextBlockLength(), 0);
    }
    // A divisor of 0 counts as 1 instead of dividing by zero.
    auto* whole = new TStatusItem(LStr255("All"), LStr255("x"), 0);
    browser->AddRow(whole, nullptr);
    EXPECT_EQ(whole->GetRowHeight(frame), 22);
    EXPECT_EQ(whole->GetLabelRect().right, 236);
}

TEST_F(StatusRowsTest, AHiddenBrowsersRowKeepsItsLastLayoutAndNoRowGivesCellTexts)
{
    MakeListBrowser(240, 200);
    browser->Hide();
    const char* text = "Several words of text.";
    auto* row = new TStatusItem(LStr255("Label"), SStatusTextBlock{text, int32_t(std::strlen(text))}, 3);
    browser->AddRow(row, nullptr);
    EXPECT_EQ(row->GetRowHeight(TRect16{0, 0, 200, 240}), 22);
    EXPECT_TRUE(Same(row->GetLabelRect(), TRect16{}));

    TSeparatorItem separator(10, 1);
    for (TDataBrowserItem* item : {static_cast<TDataBrowserItem*>(row), static_cast<TDataBrowserItem*>(&separator)}) {
        LStr255 cell("kept");
        int16_t font = 7, truncation = 8, justification = 9;
        TRect16 rect{1, 2, 3, 4};
        EXPECT_EQ(item->GetCellText(browsertest::kName, cell, font, truncation, rect, justification), -1);
        EXPECT_EQ(cell.ToStdString(), "kept");
        EXPECT_EQ(font, 7);
        EXPECT_EQ(truncation, 8);
        EXPECT_EQ(justification, 9);
        EXPECT_TRUE(Same(rect, TRect16{1, 2, 3, 4}));
    }
    EXPECT_EQ(separator.GetRowHeight(TRect16{0, 0, 200, 240}), 10);
}

TEST(SeparatorRuleTest, TheRuleIsCentredInsideTheRowAndItsEndsStayInside)
{
    const struct {
        TRect16 row;
        int16_t thickness, v, left, right;
    } cases[] = {
        {{100, 0, 110, 200}, 1, 104, 10, 190}, // 10 high, 1 thick: 4 below the top
        {{100, 0, 101, 200}, 5, 100, 10, 190}, // thicker than the row: at the top
        {{0, 0, 20, 15}, 2, 9, 10, 5},         // each end decided by itself
        {{0, 0, 20, 5}, 2, 9, 0, 5},           // narrower than 10: the row's own edges
    };
    for (const auto& c : cases) {
        int16_t v = 0, left = 0, right = 0;
        TSeparatorItem::PlaceRule(c.row, c.thickness, v, left, right);
        EXPECT_EQ(v, c.v) << c.row.top << ".." << c.row.bottom;
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

} // namespace
