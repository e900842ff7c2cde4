// Group heading rows: their height and title, and the whole-row pass of the popup icon and the
// button: where a click counts and what it calls.

#include "ui/browser/TGroupHeading.h"

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include <gtest/gtest.h>

namespace {

using browsertest::BrowserFixture;
using browsertest::kName;
using browsertest::kSize;

class GroupHeadingTest : public BrowserFixture
{
};

class CountingPopup : public TGroupHeadingPopup
{
public:
    CountingPopup() : TGroupHeadingPopup(LStr255("Indicators"), kName, nullptr) {}
    void PreparePopup() override { ++prepared; } // leaves no helper: nothing pops
    void SetIcon(int32_t height, int32_t width)
    {
        mIconHeight = height;
        mIconWidth = width;
    }
    int prepared = 0;
};

class CountingButton : public TGroupHeadingButton
{
public:
    CountingButton() : TGroupHeadingButton(LStr255("Equipment"), kName, LStr255("Add")) {}
    void OnButtonClicked() override { ++clicked; }
    int clicked = 0;
};

TEST_F(GroupHeadingTest, AHeadingIsATwentyTwoPixelContainerShowingItsTitleInOneColumn)
{
    MakeListBrowser(300, 200);
    auto* heading = new TGroupHeading(LStr255("Tonight"), kName);
    browser->AddRow(heading, nullptr);
    EXPECT_TRUE(heading->IsContainer());
    EXPECT_EQ(heading->GetRowHeight(TRect16{}), 22);
    LStr255 text;
    int16_t font = 3, truncation = 0, justification = -1;
    TRect16 rect{};
    EXPECT_EQ(heading->GetCellText(kName, text, font, truncation, rect, justification), 0);
    EXPECT_EQ(text.ToStdString(), "Tonight");
    EXPECT_EQ(justification, 0);
    EXPECT_EQ(font, 3);
    EXPECT_EQ(heading->GetCellText(kSize, text, font, truncation, rect, justification), kPropertyNotSupported);
}

TEST_F(GroupHeadingTest, OnlyAClickInsideThePopupIconInTheWholeRowPassPreparesItsMenu)
{
    MakeListBrowser(300, 200);
    auto* row = new CountingPopup;
    browser->AddRow(row, nullptr);
    row->SetIcon(9, 9);
    const TRect16 band{0, 0, 22, 300};
    const TRect16 icon = row->GetIconRect(band);
    EXPECT_EQ(icon.right, 300 - 7);
    EXPECT_EQ(icon.left, 300 - 7 - 9);
    EXPECT_EQ(icon.top, 6);
    EXPECT_EQ(icon.bottom, 15);
    const struct {
        TPoint16 point;
        int prepared;
    } cases[] = {
        {{int16_t(icon.top + 1), int16_t(icon.left + 1)}, 1},  // one pixel inside
        {{icon.top, icon.left}, 1},                             // the top-left corner is inside
        {{int16_t(icon.top + 1), icon.right}, 0},               // the right edge is outside
        {{icon.bottom, int16_t(icon.left + 1)}, 0},             // the bottom edge is outside
    };
    for (const auto& c : cases) {
        row->prepared = 0;
        EXPECT_EQ(row->ClickCell(kEntireRowColumn, band, c.point, 0), -1);
        EXPECT_EQ(row->prepared, c.prepared) << c.point.v << ", " << c.point.h;
    }
    // A column click is the base row's and never reaches the menu.
    row->prepared = 0;
    EXPECT_NE(row->ClickCell(kName, band, TPoint16{int16_t(icon.top + 1), int16_t(icon.left + 1)}, 0), -1);
    EXPECT_EQ(row->prepared, 0);
}

TEST_F(GroupHeadingTest, TheButtonRunsItsActionOnlyWhenReleasedOverIt)
{
    MakeListBrowser(300, 200);
    auto* row = new CountingButton;
    browser->AddRow(row, nullptr);
    const TRect16 band{0, 0, 22, 300};
    const TRect16 button = row->GetButtonRect(band);
    EXPECT_EQ(button.right, 293);
    EXPECT_EQ(button.right - button.left, row->GetButtonWidth());
    EXPECT_EQ(button.top, 2);
    EXPECT_EQ(button.bottom, 20);
    // The mouse button is already up at the first poll: the press point decides.
    EXPECT_EQ(row->ClickCell(kEntireRowColumn, band, TPoint16{10, int16_t(button.left + 2)}, 0), -1);
    EXPECT_EQ(row->clicked, 1);
    EXPECT_EQ(row->ClickCell(kEntireRowColumn, band, TPoint16{10, 20}, 0), -1);
    EXPECT_EQ(row->clicked, 1);
}

} // namespace
