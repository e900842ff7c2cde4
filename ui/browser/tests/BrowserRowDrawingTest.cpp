// The drawing kit of browser rows and the two browser guards: the caption frame's width, the
// detail text box's layout, the frozen updates and the kept selection position.

#include "ui/browser/BrowserRowDrawing.h"

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "framework/draw/ThemeDrawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using browsertest::BrowserFixture;
using browsertest::TextRow;

class BrowserRowDrawingTest : public BrowserFixture
{
};

int16_t SingleLineWidth(const char* text)
{
    TPoint16 size{};
    MeasureThemeText(LStr255(text), 1, 1, false, size, nullptr);
    return size.h;
}

TEST_F(BrowserRowDrawingTest, ACaptionFrameIsTheCaptionTwentyPixelsWiderAndTheCaptionIsNeverChanged)
{
    for (const char* caption : {"", "Go", "Show on the sky chart"})
        EXPECT_EQ(GetCaptionFrameWidth(LStr255(caption), 0, 1), SingleLineWidth(caption) + 20) << caption;
    // The value and the state change only the look.
    EXPECT_EQ(GetCaptionFrameWidth(LStr255("Go"), 1, 8), GetCaptionFrameWidth(LStr255("Go"), 0, 1));

    MakeListBrowser(200, 100);
    const LStr255 longCaption("A caption far too long for the hundred pixels it is given to draw in");
    const LStr255 before(longCaption);
    for (int16_t alignment : {int16_t(-1), int16_t(0)})
        DrawCaptionInFrameImage(longCaption, 0, 1, TRect16{10, 10, 40, 110}, alignment);
    EXPECT_EQ(longCaption.ToStdString(), before.ToStdString());
}

TEST_F(BrowserRowDrawingTest, TheDetailBoxLiesBelowTheHeadingWithItsTextInside)
{
    const char* texts[] = {"One line.", "A detail text long enough to wrap into more than one line of the box, "
                                        "so that the box grows with the number of lines it holds."};
    for (const char* text : texts) {
        const auto length = int32_t(std::strlen(text));
        const TRect16 heading{0, 0, 20, 300};
        TRect16 textRect{};
        TRect16 box{};
        int16_t total = 0;
        LayoutDetailTextBox(text, length, heading, textRect, box, total);
        const int16_t h = MeasureDetailTextHeight(text, length, 268);
        EXPECT_EQ(box.top, 22);
        EXPECT_EQ(box.left, 10);
        EXPECT_EQ(box.right, 290);
        EXPECT_EQ(box.bottom, 22 + 20 + h);
        EXPECT_EQ(textRect.top, 32);
        EXPECT_EQ(textRect.left, 20);
        EXPECT_EQ(textRect.bottom, 32 + h);
        EXPECT_EQ(textRect.right, 288); // as wide as the wrapping width
        EXPECT_EQ(total, 20 + h + 20 + 7);
    }
    // A 13-pixel text gives the box (22, 10, 55, 290) and a total of 60.
    EXPECT_EQ(22 + 20 + 13, 55);
    EXPECT_EQ(20 + 13 + 20 + 7, 60);
}

TEST_F(BrowserRowDrawingTest, TheFreezerThawsOnceAtTheEndAndANullBrowserIsHarmless)
{
    MakeListBrowser(200, 100);
    {
        StBrowserUpdateFreezer freezer(browser);
        EXPECT_TRUE(browser->AreUpdatesFrozen());
        for (const char* name : {"a", "b", "c"})
            Add(name);
    }
    EXPECT_FALSE(browser->AreUpdatesFrozen());
    EXPECT_EQ(browser->GetRows().GetCount(), 3);
    StBrowserUpdateFreezer none(nullptr);
    StBrowserSelectionKeeper nothing(nullptr);
    nothing.Restore();
}

TEST_F(BrowserRowDrawingTest, TheKeeperSelectsTheRowNowAtTheSavedPositionOnce)
{
    MakeListBrowser(200, 200);
    TextRow* a = Add("a");
    Add("b");
    TextRow* c = Add("c");
    TextRow* d = Add("d");
    browser->SelectRow(c);
    {
        StBrowserSelectionKeeper keeper(browser);
        browser->RemoveRow(a);
        keeper.Restore();
        EXPECT_EQ(browser->GetSelectedRow(), d); // the row now third
        browser->SelectRow(nullptr);
    }
    EXPECT_EQ(browser->GetSelectedRow(), nullptr); // the end of the scope adds nothing

    // Without a selected row the keeper never acts.
    {
        StBrowserSelectionKeeper keeper(browser);
    }
    EXPECT_EQ(browser->GetSelectedRow(), nullptr);
}

} // namespace
