// The column header: hot spots and their tie rules, resizing by the edge within the limits,
// sorting by clicks, the drag threshold, moving columns with the dragger, and the header
// following the browser's horizontal scrolling.

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "skyview/trackers/TTracker.h"
#include "ui/databrowser/TColumnDragger.h"
#include "ui/databrowser/TColumnHeaderControl.h"

using namespace browsertest;

namespace {

int sPolls = 0;
TPoint16 sDragPoint;

class ColumnHeader : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        browser = MakeBrowser(300, 200, "Head", 0, 0);
        browser->AddColumn(Column(kName, 100, true, 40, 400), true);
        browser->AddColumn(Column(kSize, 80, true, 40, 120), true);
        header = browser->GetHeaderControl();
        ASSERT_NE(header, nullptr);
    }
    void TearDown() override
    {
        TTracker::SetButtonReader(nullptr);
        TTracker::SetMouseReader(nullptr);
        BrowserFixture::TearDown();
    }
    // A press at h in the header with the mouse at h + dx when it is released.
    void PressHeader(int16_t h, int16_t dx)
    {
        TPoint16 at{10, int16_t(h + dx)};
        header->LocalToPortPoint(at);
        header->PortToGlobalPoint(at);
        SetCursorPos(at.h, at.v);
        win32::SetKeyDown(VK_LBUTTON, false);
        MouseDownRecord record;
        record.localPoint = TPoint16{10, h};
        header->ClickSelf(record);
    }
    std::string Order() const
    {
        std::string order;
        for (ArrayIndexT i = 1; i <= browser->GetColumns().GetCount(); ++i)
            order += char(browser->GetColumns()[i]->mID >> 24);
        return order;
    }
    TColumnHeaderControl* header = nullptr;
};

} // namespace

TEST_F(ColumnHeader, HotSpotsOfEdgesAndBodies)
{
    struct Case {
        int16_t h;
        int16_t hotSpot;
    };
    for (const Case& c : {Case{95, 100}, Case{104, 100}, Case{50, 400}, Case{105, 401}, Case{110, 401},
                          Case{175, 101}, Case{184, 101}, Case{185, 0}}) {
        EXPECT_EQ(header->FindHotSpot(TPoint16{10, c.h}), c.hotSpot) << c.h;
    }
    browser->FindColumn(kName)->mMaxWidth = 100;
    browser->FindColumn(kName)->mMinWidth = 100;
    EXPECT_EQ(header->FindHotSpot(TPoint16{10, 102}), 400) << "a fixed column has no edge";
    browser->FindColumn(kName)->SetShown(false);
    EXPECT_EQ(header->FindHotSpot(TPoint16{10, 10}), 401) << "hidden columns keep their numbers";
    EXPECT_EQ(header->FindHotSpot(TPoint16{10, 77}), 101);
}

TEST_F(ColumnHeader, TheEdgeResizesWithinTheLimitsAndIsRemembered)
{
    PressHeader(180, 50);
    EXPECT_EQ(browser->FindColumn(kSize)->mWidth, 120) << "80 + 50 stops at the maximum";
    PressHeader(218, -100);
    EXPECT_EQ(browser->FindColumn(kSize)->mWidth, 40) << "the minimum";
    PressHeader(100, 25);
    EXPECT_EQ(browser->FindColumn(kName)->mWidth, 125);
    EXPECT_EQ(browser->GetSortColumn(), 0u) << "an edge does not sort";
    // A new browser of the same name starts at the stored widths.
    TDataBrowser* again = MakeBrowser(300, 200, "Head", 0, 250);
    again->AddColumn(Column(kName, 100, true, 40, 400), true);
    again->AddColumn(Column(kSize, 80, true, 40, 120), true);
    EXPECT_EQ(again->FindColumn(kName)->mWidth, 125);
    EXPECT_EQ(again->FindColumn(kSize)->mWidth, 40);
}

TEST_F(ColumnHeader, ClicksSortAndReverse)
{
    browser->SetComparator(new TextComparator, true);
    Add("b");
    Add("a");
    PressHeader(50, 0);
    EXPECT_EQ(browser->GetSortColumn(), kName);
    EXPECT_FALSE(browser->IsSortDescending());
    PressHeader(50, 0);
    EXPECT_TRUE(browser->IsSortDescending()) << "the sort column's title reverses";
    EXPECT_EQ(Joined(TopNames()), "b,a");
    PressHeader(50, 4);
    EXPECT_FALSE(browser->IsSortDescending()) << "4 pixels sideways is still a click";
    PressHeader(50, 5);
    EXPECT_FALSE(browser->IsSortDescending()) << "5 pixels starts a drag, and the click does not sort";
    browser->FindColumn(kSize)->mSortable = false;
    PressHeader(150, 0);
    EXPECT_EQ(browser->GetSortColumn(), kName) << "a column that does not sort";
}

TEST_F(ColumnHeader, DraggedColumnsTakeTheirNewPlaces)
{
    browser->AddColumn(Column(kKind, 60), true); // A(Name) 0..100, B(Size) 100..180, C(Kind) 180..240
    TTracker::SetButtonReader([] { return sPolls++ == 0; });
    TTracker::SetMouseReader([](LView*, TPoint16& out) { out = sDragPoint; });
    struct Case {
        uint32_t moved;
        int16_t dropH;
        const char* order;
    };
    // The middle of a title counts as its left half.
    for (const Case& c : {Case{kKind, 20, "KNS"}, Case{kName, 30, "NKS"}, Case{kName, 235, "KSN"}}) {
        sPolls = 0;
        sDragPoint = TPoint16{10, c.dropH};
        FrameworkEvent event;
        TColumnDragger dragger(event, browser->FindColumn(c.moved));
        EXPECT_EQ(Order(), c.order) << char(c.moved >> 24) << " to " << c.dropH;
    }
    // Positions are renumbered and stored.
    EXPECT_EQ(browser->GetColumns()[3]->mPosition, 3.0);
    double stored = 0;
    EXPECT_TRUE(Settings()->GetDouble(LStr255("Head_Name_Position"), stored));
    EXPECT_EQ(stored, 3.0);
    sPolls = 0;
    sDragPoint = TPoint16{10, 5};
    FrameworkEvent event;
    TColumnDragger onItself(event, browser->FindColumn(kKind));
    EXPECT_EQ(Order(), "KSN") << "a drop on the moving column changes nothing";
}

TEST_F(ColumnHeader, TheHeaderFollowsHorizontalScrolling)
{
    browser->AddColumn(Column(kKind, 300), true);
    for (int i = 0; i < 30; ++i)
        Add("r");
    SPoint32 before;
    browser->GetHeaderView()->GetScrollPosition(before);
    browser->ScrollImageByPinned(50, 40, true);
    SPoint32 header;
    browser->GetHeaderView()->GetScrollPosition(header);
    EXPECT_EQ(header.h - before.h, 50);
    EXPECT_EQ(header.v, before.v) << "a vertical scroll leaves the header";
}
