// The data browser: its record, columns and their saved settings, the header, geometry and hit
// tests, the row list, sorting and lookups by key, selection by clicks and keys, type-ahead,
// editing in place, the Columns menu commands, and drawing read back from the window.

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "layers/selection/TSearchQuery.h"
#include "platform/powerplant/LException.h"
#include "ui/databrowser/TColumnHeaderControl.h"
#include "ui/databrowser/TDataBrowserFrameAttachment.h"
#include "ui/ClassRegistration.h"
#include "ui/databrowser/TInlineEditText.h"
#include "ui/databrowser/TInlineEditTextImp.h"
#include "ui/databrowser/TNavTableTypingTimeout.h"

#include <algorithm>
#include <random>

using namespace browsertest;

namespace {

uint32_t sTicks = 1000;
uint32_t FakeTicks() { return sTicks; }

} // namespace

using DataBrowser = BrowserFixture;

TEST_F(DataBrowser, TheRecordNeedsItsSettingsName)
{
    std::vector<uint8_t> bytes = BrowserRecord(100, 100, "Find", false);
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    EXPECT_THROW(TDataBrowser browser(&stream), LException);
    TDataBrowser* made = MakeBrowser(100, 100, "Find");
    EXPECT_EQ(made->GetSettingsName().ToStdString(), "Find");
    EXPECT_EQ(made->mRowHeight, 20);
    EXPECT_EQ(made->mDisclosureWidth, 9);
    EXPECT_FALSE(window->WantsDialogKeys()) << "a browser's keys skip the dialog keys";
}

TEST_F(DataBrowser, ColumnsTakeTheirPlacesAndSavedSettings)
{
    // Without saved settings: the order of adding.
    browser = MakeBrowser(300, 200, "List");
    for (uint32_t id : {FourCC("AAAA"), FourCC("BBBB"), FourCC("CCCC")})
        browser->AddColumn(Column(id, 60), false);
    std::string order;
    for (ArrayIndexT i = 1; i <= browser->GetColumns().GetCount(); ++i)
        order += char(browser->GetColumns()[i]->mID >> 24);
    EXPECT_EQ(order, "ABC");
    EXPECT_EQ(browser->GetColumns()[3]->mPosition, 3.0);
    auto* duplicate = Column(FourCC("AAAA"), 10);
    browser->AddColumn(duplicate, false);
    EXPECT_EQ(browser->GetColumns().GetCount(), 3) << "a second column of an id is not added";
    delete duplicate;

    // Saved positions, widths and shown states of a user's file, good and bad.
    TValueList& list = *Settings();
    list.SetCString("Saved_AAAA_Position", "3");
    list.SetCString("Saved_BBBB_Position", "1");
    list.SetCString("Saved_CCCC_Position", "2");
    list.SetCString("Saved_AAAA_Width", "120");
    list.SetCString("Saved_BBBB_Width", "5000");  // above the maximum: not taken
    list.SetCString("Saved_CCCC_Width", "-40");   // below the minimum: not taken
    list.SetCString("Saved_CCCC_Shown", "No");
    browser = MakeBrowser(300, 200, "Saved", 0, 0);
    for (uint32_t id : {FourCC("AAAA"), FourCC("BBBB"), FourCC("CCCC")})
        browser->AddColumn(Column(id, 60), true);
    order.clear();
    for (ArrayIndexT i = 1; i <= browser->GetColumns().GetCount(); ++i)
        order += char(browser->GetColumns()[i]->mID >> 24);
    EXPECT_EQ(order, "BCA");
    EXPECT_EQ(browser->FindColumn(FourCC("AAAA"))->mWidth, 120) << "the header's first column too";
    EXPECT_EQ(browser->FindColumn(FourCC("BBBB"))->mWidth, 60);
    EXPECT_EQ(browser->FindColumn(FourCC("CCCC"))->mWidth, 60);
    EXPECT_FALSE(browser->FindColumn(FourCC("CCCC"))->mShown);
    EXPECT_EQ(browser->GetColumnsWidth(), 180) << "hidden columns take no width";

    // Changes are stored; a text that is no number reads 0 and comes first.
    browser->FindColumn(FourCC("BBBB"))->SetWidth(90);
    browser->FindColumn(FourCC("CCCC"))->SetShown(true);
    int16_t width = 0;
    bool shown = false;
    EXPECT_TRUE(list.GetShort(LStr255("Saved_BBBB_Width"), width));
    EXPECT_EQ(width, 90);
    EXPECT_TRUE(list.GetBool(LStr255("Saved_CCCC_Shown"), shown));
    EXPECT_TRUE(shown);
    list.SetCString("Again_CCCC_Position", "soon");
    browser = MakeBrowser(300, 200, "Again", 0, 0);
    browser->AddColumn(Column(FourCC("AAAA"), 60), false);
    browser->AddColumn(Column(FourCC("CCCC"), 60), false);
    EXPECT_EQ(browser->GetColumns()[1]->mID, FourCC("CCCC"));
}

TEST_F(DataBrowser, WithoutTheSettingsListNothingIsReadOrStored)
{
    SetColumnSettingsProvider(nullptr);
    browser = MakeBrowser(300, 200, "None");
    browser->AddColumn(Column(kName, 60), true);
    browser->FindColumn(kName)->SetWidth(80);
    browser->SaveColumnPositions();
    EXPECT_EQ(Settings()->GetCount(), 0);
    EXPECT_EQ(browser->FindColumn(kName)->mWidth, 80);
}

TEST_F(DataBrowser, LongKeysAreCutAt255)
{
    const std::string name(250, 'n');
    browser = MakeBrowser(300, 200, name.c_str());
    auto* column = Column(kName, 60);
    browser->AddColumn(column, true);
    LStr255 key;
    column->MakeSettingsKey(kWidthWordItem, key);
    EXPECT_EQ(key.Length(), 255);
    EXPECT_NO_THROW(column->SetWidth(70)) << "a key the settings file cannot carry is not kept";
    EXPECT_EQ(column->mWidth, 70);
    EXPECT_NO_THROW(column->SetShown(false));
    EXPECT_NO_THROW(browser->SaveColumnPositions());
}

TEST_F(DataBrowser, TheHeaderTakesItsRoomAboveTheBrowser)
{
    browser = MakeBrowser(200, 150, "Header", 10, 30);
    browser->AddColumn(Column(kName, 100), true);
    browser->AddColumn(Column(kSize, 50), true);
    LView* header = browser->GetHeaderView();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetPaneID(), kColumnHeaderViewID);
    int16_t w = 0, h = 0;
    browser->GetFrameSize(w, h);
    EXPECT_EQ(h, 150 - 21);
    int32_t bh = 0, bv = 0, hh = 0, hv = 0;
    browser->GetFrameLocation(bh, bv);
    header->GetFrameLocation(hh, hv);
    EXPECT_EQ(bv - hv, 21);
    EXPECT_EQ(bh, hh);
    header->GetFrameSize(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 21);
    EXPECT_EQ(browser->GetHeaderControl()->GetPaneID(), int32_t(FourCC("ColH")));
    SPoint32 image;
    header->GetImageSize(image);
    EXPECT_EQ(image.h, 150);
}

TEST_F(DataBrowser, RowsAndCellsUnderPoints)
{
    MakeListBrowser(300, 200);
    for (const char* name : {"a", "b", "c"})
        Add(name);
    struct Case {
        int32_t h, v;
        const char* row;
    };
    for (const Case& c : {Case{5, 20, "b"}, Case{5, 19, "a"}, Case{5, -1, ""}, Case{5, 59, "c"}, Case{5, 60, ""}}) {
        TRect32 rect;
        browser->GetImageRect(rect, true);
        auto* row = static_cast<TextRow*>(browser->FindRowAtImagePoint(SPoint32{c.h, c.v}, &browser->GetRows(), rect));
        EXPECT_EQ(row != nullptr ? row->name : "", c.row) << c.h << "," << c.v;
    }
    struct ColumnCase {
        int16_t h;
        uint32_t column, cell;
    };
    TDataBrowserItem* first = browser->GetRows()[1];
    for (const ColumnCase& c : {ColumnCase{100, kName, kSize}, ColumnCase{101, kSize, kSize},
                                ColumnCase{0, 0, kName}, ColumnCase{150, kSize, 0}}) {
        const TColumnInfo* column = browser->FindColumnAt(TPoint16{5, c.h});
        EXPECT_EQ(column != nullptr ? column->mID : 0, c.column) << c.h;
        TRect16 cell{};
        const TColumnInfo* hit = browser->FindCellAt(first, TPoint16{5, c.h}, cell);
        EXPECT_EQ(hit != nullptr ? hit->mID : 0, c.cell) << c.h;
    }
    // Ten flat rows: 200 pixels of image; drop places in a 20-pixel row.
    for (int i = 0; i < 7; ++i)
        Add("x");
    SPoint32 size;
    browser->GetImageSize(size);
    EXPECT_EQ(size.v, 200);
    EXPECT_EQ(size.h, 150);
    struct Drop {
        int16_t v;
        uint8_t where;
    };
    for (const Drop& d : {Drop{0, kPlaceBefore}, Drop{5, kPlaceBefore}, Drop{6, kPlaceAfter},
                          Drop{11, kPlaceAfter}, Drop{12, kPlaceAfter}, Drop{19, kPlaceAfter}}) {
        uint8_t where = 99;
        EXPECT_EQ(browser->FindDropTarget(TPoint16{d.v, 5}, where), first);
        EXPECT_EQ(where, d.where) << d.v;
    }
}

TEST_F(DataBrowser, TheOutlineIndentsAndCountsShownRows)
{
    MakeListBrowser(300, 200);
    browser->SetOutlineColumn(kName);
    TextRow* folder = Add("folder", nullptr, true);
    TextRow* inner = Add("inner", folder, true);
    TextRow* leaf = Add("leaf", inner);
    Add("one", folder);
    Add("two", folder);
    Add("other");
    Add("third");
    EXPECT_EQ(browser->CountRows(-1, true), 3u);
    folder->SetExpanded(true);
    EXPECT_EQ(browser->CountRows(-1, true), 6u);
    EXPECT_EQ(browser->CountRows(-1, false), 3u);
    EXPECT_EQ(browser->GetVisibleIndexOfRow(leaf), 0u) << "inside a collapsed row";
    TRect32 image;
    EXPECT_FALSE(browser->GetRowImageRect(leaf, image));
    inner->SetExpanded(true);
    EXPECT_EQ(browser->GetDeepestLevel(), 1) << "expanding raises the level to the row's";
    browser->SetOutlineColumn(kName);
    EXPECT_EQ(browser->GetDeepestLevel(), 2) << "the outline counts the level of the rows shown";
    EXPECT_EQ(browser->GetVisibleIndexOfRow(leaf), 3u);

    // Level 2 with the defaults: content at 7 + 22 + 9 + 7 = 45 (plus the widened outline),
    // the button at 29..38.
    TRect16 content{0, 0, 20, 100};
    browser->GetCellContentRect(leaf, browser->FindColumn(kName), 2, content);
    EXPECT_EQ(content.left, 45);
    auto* box = new TextRow("box", true);
    browser->AddRow(box, inner);
    TRect16 button{0, 0, 20, 100};
    browser->GetDisclosureRect(box, button);
    EXPECT_EQ(button.left, 29);
    EXPECT_EQ(button.right, 38);
    EXPECT_EQ(button.top, 5);
    // The outline column widens by the deepest level.
    EXPECT_EQ(browser->FindColumn(kName)->GetEffectiveWidth(), 100 + 2 * 11);
    browser->SetOutlineColumn(0);
    EXPECT_EQ(browser->GetDeepestLevel(), 0);
    EXPECT_EQ(browser->CountRows(-1, true), 3u) << "without an outline only the top level counts";
}

TEST_F(DataBrowser, RemovingRowsNotifiesAndDeletesOwnedOnes)
{
    MakeListBrowser(300, 200);
    browser->SetOutlineColumn(kName);
    TextRow* folder = Add("folder", nullptr, true);
    Add("a", folder);
    Add("b", folder);
    TextRow* sub = Add("sub", folder, true);
    Add("c", sub);
    Add("d", sub);
    auto* kept = new TextRow("kept", false, false);
    browser->AddRow(kept, nullptr);
    EXPECT_EQ(browser->FindRow(sub, false), nullptr) << "FindRow does not look into collapsed rows";
    const int alive = TextRow::sAlive;
    browser->RemoveChildRows(folder);
    EXPECT_EQ(TextRow::sAlive, alive - 4) << "the four leaves go, the sub-container stays";
    EXPECT_EQ(folder->CountChildren(), 1u);
    EXPECT_EQ(sub->CountChildren(), 0u);

    Heard().clear();
    browser->SelectRow(sub);
    browser->RemoveRow(folder);
    EXPECT_EQ(browser->GetSelectedRow(), nullptr) << "a removed child is deselected";
    EXPECT_EQ(Joined(Heard()), "sub 5,folder 2,sub 6,sub 2");
    EXPECT_EQ(TextRow::sAlive, alive - 6);

    browser->RemoveRow(reinterpret_cast<void*>(0x1234)); // matches nothing
    browser->RemoveAllRows();
    EXPECT_EQ(browser->GetRows().GetCount(), 0);
    EXPECT_EQ(TextRow::sAlive, alive - 6) << "a row not owned survives its removal";
    EXPECT_EQ(kept->mBrowser, browser);
    delete kept;
}

TEST_F(DataBrowser, AMoveToATargetItCannotReachKeepsTheRowWhereItWas)
{
    MakeListBrowser(300, 200);
    browser->SetOutlineColumn(kName);
    TextRow* a = Add("a");
    TextRow* b = Add("b");
    TextRow* folder = Add("folder", nullptr, true);
    TextRow* inner = Add("inner", folder);
    folder->SetExpanded(true);
    TextRow stranger("stranger");

    EXPECT_TRUE(a->MoveTo(b, kPlaceAfter));
    EXPECT_EQ(Joined(TopNames()), "b,a,folder");
    struct Case {
        TDataBrowserItem* row;
        TDataBrowserItem* target;
        uint8_t placement;
        const char* what;
    };
    for (const Case& c : {Case{a, &stranger, kPlaceBefore, "a target outside the browser"},
                          Case{a, a, kPlaceAfter, "the row itself"},
                          Case{folder, inner, kPlaceInto, "a row inside the moved one"}}) {
        EXPECT_FALSE(c.row->MoveTo(c.target, c.placement)) << c.what;
        EXPECT_EQ(Joined(TopNames()), "b,a,folder") << c.what;
        EXPECT_EQ(c.row->mBrowser, browser) << c.what;
    }
    EXPECT_EQ(folder->CountChildren(), 1u);
}

TEST_F(DataBrowser, SortingByColumnAndDirection)
{
    MakeListBrowser(300, 200);
    browser->SetComparator(new TextComparator, true);
    TextRow* b = Add("Bravo");
    Add("alpha");
    Add("Charlie");
    EXPECT_EQ(Joined(TopNames()), "alpha,Bravo,Charlie") << "rows land at their sorted places";
    b->cells[kSize] = "1";
    static_cast<TextRow*>(browser->GetRows()[1])->cells[kSize] = "3";
    static_cast<TextRow*>(browser->GetRows()[3])->cells[kSize] = "2";
    browser->SetSortColumn(kSize);
    EXPECT_EQ(Joined(TopNames()), "Bravo,Charlie,alpha");
    browser->SetSortDescending(true);
    EXPECT_EQ(Joined(TopNames()), "alpha,Charlie,Bravo");
    browser->SetSortDescending(false);
    browser->FindColumn(kName)->mSortable = false;
    browser->SetSortColumn(kName);
    EXPECT_EQ(browser->GetSortColumn(), kSize) << "a column that does not sort is ignored";

    // Children of collapsed rows keep their order; expanded ones follow.
    browser->SetOutlineColumn(kName);
    browser->SetSortColumn(kSize);
    TextRow* open = Add("open", nullptr, true);
    TextRow* shut = Add("shut", nullptr, true);
    for (TextRow* parent : {open, shut}) {
        for (const char* name : {"y", "z"}) {
            auto* child = new TextRow(name);
            child->cells[kSize] = name[0] == 'y' ? "1" : "2";
            browser->AddRow(child, parent);
        }
    }
    open->SetExpanded(true);
    browser->SetSortDescending(true);
    EXPECT_EQ(static_cast<TextRow*>((*open->mChildren)[1])->name, "z");
    EXPECT_EQ(static_cast<TextRow*>((*shut->mChildren)[1])->name, "y");
}

// The window's busy indicator turns while the rows are sorted and stops after; the sorting
// message shows only meanwhile.
TEST_F(DataBrowser, TheSpinnerTurnsWhileRowsSort)
{
    struct Spinner : LPane, TSearchSpinner {
        explicit Spinner(const PaneSettings& settings) : LPane(settings) {}
        void AdvanceSpinner() override { ++steps; }
        void StopSpinner() override { ++stops; }
        int steps = 0, stops = 0;
    };
    struct Message : LPane {
        explicit Message(const PaneSettings& settings) : LPane(settings) {}
        void SetText(const LString& text) override { shown = text.ToStdString(); }
        void Show() override { visibleWhileSorting = true; LPane::Show(); }
        std::string shown;
        bool visibleWhileSorting = false;
    };
    MakeListBrowser(300, 200);
    auto* spinner = new Spinner(windowtest::PaneAt(FourCC("Spin"), 16, 16, 0, 210));
    spinner->PutInside(window);
    auto* message = new Message(windowtest::PaneAt(FourCC("SMsg"), 100, 16, 20, 210));
    message->PutInside(window);
    browser->SetSortingPanes(spinner, message);
    browser->SetComparator(new TextComparator, true);
    browser->FreezeUpdates(true);
    for (int i = 0; i < 200; ++i) {
        TextRow* row = Add("row " + std::to_string(i));
        row->cells[kSize] = std::to_string((i * 37) % 200 + 1000);
    }
    browser->FreezeUpdates(false);
    browser->SetSortColumn(kSize);
    EXPECT_EQ(static_cast<TextRow*>(browser->GetRows()[1])->cells[kSize], "1000");
    EXPECT_GT(spinner->steps, 0);
    EXPECT_EQ(spinner->stops, 1);
    EXPECT_TRUE(message->visibleWhileSorting);
    EXPECT_FALSE(message->shown.empty());
    EXPECT_FALSE(message->IsVisible()) << "hidden once sorted";
    const int steps = spinner->steps;
    browser->SetSortingPanes(nullptr, nullptr);
    browser->SetSortDescending(true);
    EXPECT_EQ(spinner->steps, steps) << "without the panes nothing turns";
}

TEST_F(DataBrowser, KeysFindTheRowTheyLeadTo)
{
    MakeListBrowser(300, 200);
    browser->SetComparator(new TextComparator, true);
    for (const char* name : {"Charlie", "Alpha", "Bravo", "Beta"})
        Add(name);
    struct Case {
        const char* key;
        const char* at;
        const char* exact;
    };
    for (const Case& c : {Case{"b", "Beta", ""}, Case{"br", "Bravo", ""}, Case{"bz", "Charlie", ""},
                          Case{"d", "", ""}, Case{"beta", "Beta", "Beta"}}) {
        const LStr255 key(c.key);
        auto* at = static_cast<TextRow*>(browser->GetRowAt(&key));
        auto* exact = static_cast<TextRow*>(browser->FindRowWithKey(&key));
        EXPECT_EQ(at != nullptr ? at->name : "", c.at) << c.key;
        EXPECT_EQ(exact != nullptr ? exact->name : "", c.exact) << c.key;
    }
}

namespace {

// Answers at random: no strict order at all.
class RandomComparator : public TDataBrowserItemComparator {
public:
    int32_t Compare(const void*, const void*, uint32_t, uint32_t) const override { return int32_t(mRandom() % 3) - 1; }
    int32_t CompareToKey(const void*, uint32_t, const void*) const override { return int32_t(mRandom() % 3) - 1; }
    mutable std::mt19937 mRandom{7};
};

} // namespace

TEST_F(DataBrowser, AnInconsistentComparatorKeepsEveryRow)
{
    MakeListBrowser(300, 200);
    browser->SetComparator(new RandomComparator, true);
    std::vector<TDataBrowserItem*> rows;
    for (int i = 0; i < 300; ++i) {
        rows.push_back(Add("r" + std::to_string(i)));
    }
    browser->SetSortColumn(kName);
    browser->SetSortDescending(true);
    std::vector<TDataBrowserItem*> after;
    for (ArrayIndexT i = 1; i <= browser->GetRows().GetCount(); ++i)
        after.push_back(browser->GetRows()[i]);
    std::sort(rows.begin(), rows.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(rows, after) << "the same rows, each once";
    const LStr255 key("r1");
    for (int i = 0; i < 50; ++i)
        browser->GetRowAt(&key); // stays inside the list whatever it answers
}

TEST_F(DataBrowser, ClicksSelectExpandAndDoubleClick)
{
    MakeListBrowser(300, 200);
    browser->SetOutlineColumn(kName);
    TextRow* folder = Add("folder", nullptr, true);
    Add("inside", folder);
    Add("plain");
    Heard().clear();
    ClickBrowser(80, 25); // the second row
    EXPECT_EQ(Selected(), "plain");
    ClickBrowser(80, 25, kModifierShift);
    EXPECT_EQ(Selected(), "") << "Shift-click on the selected row deselects it";
    EXPECT_EQ(Joined(Heard()), "plain 5,plain 6");

    // The disclosure button (7 + 3 .. 19 at level 0, outline first) expands without selecting.
    ClickBrowser(12, 10);
    EXPECT_TRUE(folder->IsExpanded());
    EXPECT_EQ(Selected(), "");
    ClickBrowser(12, 10, 0, true);
    EXPECT_FALSE(folder->IsExpanded()) << "each click on the button toggles";

    Heard().clear();
    ClickBrowser(80, 5);
    ClickBrowser(80, 5, 0, true);
    EXPECT_EQ(Joined(Heard()), "folder 5,folder 7");
    ClickBrowser(80, 150);
    EXPECT_EQ(Selected(), "") << "empty space clears the selection";
    browser->SelectRow(folder);
    browser->mKeyboardNavigation = false;
    ClickBrowser(80, 150);
    EXPECT_EQ(Selected(), "folder") << "without keyboard navigation clicks do not select";
}

// A container row that logs the animation height it is drawn with.
class SlidingRow : public TextRow {
public:
    using TextRow::TextRow;
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& font, int16_t& style, TRect16& rect,
                        int16_t& justification) override
    {
        if (columnId == kName && mAnimationHeight != 0 && (heights.empty() || heights.back() != mAnimationHeight))
            heights.push_back(mAnimationHeight);
        return TextRow::GetCellText(columnId, outText, font, style, rect, justification);
    }
    std::vector<int> heights;
};

TEST_F(DataBrowser, DisclosureSlidesInStepsOfFifteen)
{
    MakeListBrowser(300, 400);
    browser->SetOutlineColumn(kName);
    browser->mAnimateDisclosure = true;
    auto* box = new SlidingRow("box", true);
    browser->AddRow(box, nullptr);
    for (int i = 0; i < 5; ++i)
        Add("child " + std::to_string(i), box);
    auto* last = new SlidingRow("last", true);
    browser->AddRow(last, nullptr);
    Add("inside", last);
    Heard().clear();

    browser->ToggleExpansion(box); // five children of 20 pixels: 100
    EXPECT_EQ(box->heights, (std::vector<int>{15, 30, 45, 60, 75, 90}));
    EXPECT_EQ(box->mAnimationHeight, 0);
    EXPECT_EQ(Heard().front(), "box 8");
    EXPECT_EQ(Heard().back(), "child 4 100") << "the children are told once the gap is open";
    box->heights.clear();
    browser->ToggleExpansion(box);
    EXPECT_EQ(box->heights, (std::vector<int>{85, 70, 55, 40, 25, 10}));
    EXPECT_EQ(browser->CountRows(-1, true), 2u);

    browser->ToggleExpansion(last);
    browser->ToggleExpansion(last);
    EXPECT_TRUE(last->heights.empty()) << "the last top-level row opens and closes at once";
}

// A press that leaves its row with the button still down hands the row to the drag hook and
// leaves the selection as it was.
TEST_F(DataBrowser, LeavingThePressedRowStartsADrag)
{
    struct DragBrowser : TDataBrowser {
        using TDataBrowser::TDataBrowser;
        void DragRow(const FrameworkEvent&, TDataBrowserItem* row) override { dragged = row; }
        TDataBrowserItem* dragged = nullptr;
    };
    std::vector<uint8_t> bytes = BrowserRecord(300, 200, "Drag");
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    auto* made = new DragBrowser(&stream);
    made->PutInside(window);
    made->CompleteCreation();
    browser = made;
    browser->AddColumn(Column(kName, 100), false);
    TextRow* first = Add("first");
    Add("second");
    Add("third");
    ClickBrowser(50, 25);
    ASSERT_EQ(Selected(), "second");

    // Pressed on the first row; at the first poll the mouse is over the third.
    static POINT sThirdRow;
    TPoint16 third{45, 50};
    browser->LocalToPortPoint(third);
    browser->PortToGlobalPoint(third);
    sThirdRow = POINT{third.h, third.v};
    win32::SetKeyDown(VK_LBUTTON, true);
    win32::SetHostInputPump([] { SetCursorPos(sThirdRow.x, sThirdRow.y); });
    MouseDownRecord record;
    record.localPoint = TPoint16{5, 50};
    browser->ClickSelf(record);
    win32::SetHostInputPump(nullptr);
    win32::SetKeyDown(VK_LBUTTON, false);
    EXPECT_EQ(made->dragged, first);
    EXPECT_EQ(Selected(), "second");
}

TEST_F(DataBrowser, CheckBoxCellsToggle)
{
    MakeListBrowser(300, 200);
    auto* done = Column(kDone, 30);
    done->mCheckBoxColumn = true;
    browser->AddColumn(done, false);
    TextRow* row = Add("a");
    ClickBrowser(160, 5);
    EXPECT_TRUE(row->checked);
    EXPECT_EQ(Selected(), "") << "a check box click does not select";
    ClickBrowser(160, 5);
    EXPECT_FALSE(row->checked);
}

TEST_F(DataBrowser, NavigationKeysMoveTheSelection)
{
    browser = MakeBrowser(300, 200, "Keys");
    browser->AddColumn(Column(kName, 100), false);
    for (int i = 1; i <= 30; ++i)
        Add("row" + std::to_string(i));
    EXPECT_TRUE(Key(31));
    EXPECT_EQ(Selected(), "row1") << "down with nothing selected";
    browser->SelectRowByIndex(1);
    Key(12);
    EXPECT_EQ(Selected(), "row10") << "a 200-pixel frame of 20-pixel rows pages by 9";
    browser->SelectRowByIndex(15);
    Key(11);
    EXPECT_EQ(Selected(), "row6");
    browser->SelectRowByIndex(10);
    Key(11);
    EXPECT_EQ(Selected(), "row1");
    Key(4);
    EXPECT_EQ(Selected(), "row30");
    Key(31);
    EXPECT_EQ(Selected(), "row30") << "at the last row down keeps it";
    SPoint32 scroll;
    browser->GetScrollPosition(scroll);
    EXPECT_EQ(scroll.v, 600 - 200) << "the selected row scrolled to the frame's bottom";
    browser->SelectRowByIndex(2);
    Key(30);
    EXPECT_EQ(Selected(), "row1");
    Key(1);
    EXPECT_EQ(Selected(), "row1");
    EXPECT_TRUE(Key(8)) << "Backspace is taken even when the delete keys do nothing";
    EXPECT_EQ(browser->GetRows().GetCount(), 30);
    browser->SelectRowByIndex(0);
    EXPECT_EQ(Selected(), "");
    Key('a', kModifierAlt);
    EXPECT_EQ(application->keys.size(), 1u) << "Alt with a letter goes up the chain";
}

TEST_F(DataBrowser, ArrowsOpenAndCloseTheOutline)
{
    MakeListBrowser(300, 200);
    TextRow* folder = Add("folder", nullptr, true);
    Add("child", folder);
    browser->SelectRow(folder);
    Key(29);
    EXPECT_FALSE(folder->IsExpanded()) << "without an outline column the arrows do nothing";
    browser->SetOutlineColumn(kName);
    Key(29);
    EXPECT_TRUE(folder->IsExpanded());
    EXPECT_EQ(Selected(), "folder");
    Key(29);
    EXPECT_EQ(Selected(), "child");
    Key(28);
    EXPECT_EQ(Selected(), "folder");
    EXPECT_FALSE(folder->IsExpanded());
}

TEST_F(DataBrowser, DeleteKeysRemoveTheSelectedRow)
{
    MakeListBrowser(300, 200);
    browser->mDeleteKeysAct = true;
    for (const char* name : {"a", "b", "c"})
        Add(name);
    browser->SelectRowByIndex(2);
    Key(127);
    EXPECT_EQ(Joined(TopNames()), "a,c");
    EXPECT_EQ(Selected(), "c");
    Key(8);
    EXPECT_EQ(Selected(), "a") << "after the last row the last row is selected";
    Key(8);
    EXPECT_EQ(Selected(), "");
    EXPECT_EQ(browser->GetRows().GetCount(), 0);
}

TEST_F(DataBrowser, TypeAheadSelectsAfterTheTimeOut)
{
    TNavTableTypingTimeout::SetTickSource(FakeTicks);
    MakeListBrowser(300, 200);
    browser->mTypeAheadOn = true;
    browser->SetComparator(new TextComparator, true);
    for (const char* name : {"Alpha", "Beta", "Bravo", "Charlie"})
        Add(name);
    FrameworkEvent tick;
    Key('b');
    sTicks += 30;
    Key('r');
    TNavTableTypingTimeout* timer = browser->GetTypingTimer();
    ASSERT_NE(timer, nullptr);
    sTicks += 59;
    timer->SpendTime(tick);
    EXPECT_EQ(Selected(), "") << "less than a second after the last key";
    sTicks += 1;
    timer->SpendTime(tick);
    EXPECT_EQ(Selected(), "Bravo");
    Key('b');
    sTicks += 120;
    timer->SpendTime(tick);
    Key('c');
    timer->Flush();
    EXPECT_EQ(Selected(), "Charlie") << "a pause starts a new text";
    TNavTableTypingTimeout::SetTickSource(nullptr);
}

TEST_F(DataBrowser, EditingInPlaceCommitsToTheRow)
{
    MakeListBrowser(300, 200);
    browser->FindColumn(kName)->mClickToEdit = true;
    TextRow* row = Add("Original name");
    Add("other");
    ClickBrowser(50, 5);
    EXPECT_EQ(browser->GetInlineEditor(), nullptr) << "the first click only selects";
    ClickBrowser(50, 5);
    TInlineEditText* editor = browser->GetInlineEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetMaxChars(), 25);
    LStr255 text;
    editor->GetText(text);
    EXPECT_EQ(text.ToStdString(), "Original name");
    editor->SetText(LStr255("Renamed"));
    FrameworkEvent escape;
    escape.message = 27;
    editor->HandleKey(escape);
    EXPECT_NE(browser->GetInlineEditor(), nullptr) << "Escape does not end the edit";
    FrameworkEvent enter;
    enter.message = 13;
    editor->HandleKey(enter);
    EXPECT_EQ(browser->GetInlineEditor(), nullptr);
    EXPECT_EQ(row->name, "Renamed");
    EXPECT_EQ(LCommander::GetTarget(), browser);

    // Selecting another row commits first.
    ClickBrowser(50, 5);
    ASSERT_NE(browser->GetInlineEditor(), nullptr);
    browser->GetInlineEditor()->SetText(LStr255("Again"));
    ClickBrowser(50, 25);
    EXPECT_EQ(row->edits.back(), "Again");
    EXPECT_EQ(Selected(), "other");
}

// An edit field of a layout in the inline editor's look: made by its class id from an edit
// field's record; its outline goes once it has been the target.
TEST_F(DataBrowser, LayoutFieldsInTheEditorsLookAreMadeByTheirClassID)
{
    RegisterUIClasses();
    panetest::StreamWriter w;
    w.PaneRecord(FourCC("Fild"), 150, 22, 10, 220).ControlRecord(0, 0, 0, 0);
    w.Put16(0).Put16(0).Put8(4).Put8('T').Put8('e').Put8('x').Put8('t').Put16(25).Put8(0x20).Put8(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LView::SetDefaultView(window);
    LCommander::SetDefaultCommander(window);
    auto* field = dynamic_cast<TInlineEditTextImp*>(
        CreateRegisteredObject(FourCC("IneT"), kViewResourceFamilies, &stream));
    ASSERT_NE(field, nullptr);
    field->CreateNativeWindow();
    field->CompleteCreation();
    EXPECT_EQ(field->GetMaxChars(), 25);
    EXPECT_EQ(GetClassIDFamily(FourCC("IneT")), ClassFamilies(kClassFamilyControlImplementation));
    field->Draw(nullptr);
    EXPECT_FALSE(field->HasBeenTarget());
    LCommander::SwitchTarget(field);
    EXPECT_TRUE(field->HasBeenTarget());
    LCommander::SwitchTarget(application);
    EXPECT_TRUE(field->HasBeenTarget()) << "the outline does not come back";
}

TEST_F(DataBrowser, ColumnCommandsShowAndHideColumns)
{
    MakeListBrowser(300, 200);
    browser->AddColumn(Column(kKind, 40), false);
    browser->FindColumn(kSize)->SetShown(false);
    browser->FindColumn(kKind)->mUserMayHide = false;
    struct Case {
        CommandT command;
        bool enabled;
        uint16_t mark;
    };
    for (const Case& c : {Case{6301, true, 18}, Case{6302, true, 0}, Case{6303, false, 18}}) {
        bool enabled = false, usesMark = false;
        uint16_t mark = 99;
        browser->FindBrowserCommandStatus(c.command, enabled, usesMark, mark, nullptr);
        EXPECT_EQ(enabled, c.enabled) << c.command;
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(mark, c.mark) << c.command;
    }
    EXPECT_TRUE(browser->ObeyBrowserCommand(6302, nullptr));
    EXPECT_TRUE(browser->FindColumn(kSize)->mShown);
    EXPECT_TRUE(browser->ObeyBrowserCommand(6350, nullptr)) << "no column there: handled, nothing done";
    bool enabled = true, usesMark = false;
    uint16_t mark = 0;
    browser->FindBrowserCommandStatus(cmd_PrepareColumnsMenu, enabled, usesMark, mark, nullptr);
    EXPECT_FALSE(enabled) << "without a header there is no columns menu";
    Add("first");
    browser->ObeyBrowserCommand(cmd_BrowserSelectAll, nullptr);
    EXPECT_EQ(Selected(), "first");
}

TEST_F(DataBrowser, RowsPaintTheirBandsAndTheSortColumn)
{
    MakeListBrowser(300, 200);
    browser->mAlternatingColours = true;
    for (int i = 0; i < 4; ++i)
        Add("r");
    browser->Draw(nullptr);
    HWND top = window->GetOwnHWND();
    auto at = [&](int x, int y) {
        TPoint16 p{int16_t(y), int16_t(x)};
        browser->LocalToPortPoint(p);
        return win32::GetComposedPixel(top, p.h, p.v) & 0xFFFFFF;
    };
    const COLORREF odd = PackPortColour(RGBColor{0xEAEA, 0xEFEF, 0xFEFE}) & 0xFFFFFF;
    const COLORREF band = PackPortColour(RGBColor{0xF5F5, 0xF5F5, 0xF5F5}) & 0xFFFFFF;
    EXPECT_EQ(at(250, 5), RGB(255, 255, 255));
    EXPECT_EQ(at(250, 25), odd);
    EXPECT_EQ(at(250, 65), odd);
    EXPECT_EQ(at(250, 150), RGB(255, 255, 255)) << "below the rows: an even row";
    browser->mAlternatingColours = false;
    browser->SetComparator(new TextComparator, true);
    browser->SetSortColumn(kSize);
    browser->Draw(nullptr);
    EXPECT_EQ(at(120, 25), band) << "the sort band";
    EXPECT_EQ(at(120, 150), band) << "down to the bottom";
    EXPECT_EQ(at(50, 25), RGB(255, 255, 255));
    browser->SelectRow(browser->GetRows()[2]);
    browser->Draw(nullptr);
    EXPECT_NE(at(250, 30), RGB(255, 255, 255)) << "the selected row's highlight";
    EXPECT_EQ(at(250, 20), RGB(255, 255, 255)) << "the highlight leaves the top pixel row";
}

TEST_F(DataBrowser, TheFrameAttachmentOutlinesInsideByNine)
{
    auto* host = new LPane(panetest::Pane(5, 100, 100, 200, 0, {}, 0));
    host->PutInside(window);
    host->OnSuperShown();
    host->OnSuperActivated();
    auto* attachment = new TDataBrowserFrameAttachment(nullptr);
    host->AddAttachment(attachment);
    host->Draw(nullptr);
    HWND top = window->GetOwnHWND();
    const COLORREF grey = RGB(0x77, 0x77, 0x77);
    EXPECT_EQ(win32::GetComposedPixel(top, 200 + 9, 9) & 0xFFFFFF, grey);
    EXPECT_EQ(win32::GetComposedPixel(top, 200 + 90, 90) & 0xFFFFFF, grey);
    EXPECT_NE(win32::GetComposedPixel(top, 200 + 91, 91) & 0xFFFFFF, grey);
    EXPECT_NE(win32::GetComposedPixel(top, 200 + 8, 8) & 0xFFFFFF, grey);
}

namespace {

// Logs its hover calls and counts the texts asked of it per column.
class HoverRow : public TextRow {
public:
    using TextRow::TextRow;
    void Activate(const TPoint16& point) override
    {
        Heard().push_back(name + " in");
        TextRow::Activate(point);
    }
    void Deactivate() override
    {
        Heard().push_back(name + " out");
        TextRow::Deactivate();
    }
    void MouseWithin(const TPoint16&) override { Heard().push_back(name + " within"); }
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& font, int16_t& truncation,
                        TRect16& rect, int16_t& justification) override
    {
        ++asked[columnId];
        return TextRow::GetCellText(columnId, outText, font, truncation, rect, justification);
    }
    std::map<uint32_t, int> asked;
};

} // namespace

TEST_F(DataBrowser, TheHoverMovesFromRowToRow)
{
    MakeListBrowser(300, 200);
    auto* first = new HoverRow("first");
    auto* second = new HoverRow("second");
    browser->AddRow(first, nullptr);
    browser->AddRow(second, nullptr);
    Heard().clear();
    auto moveTo = [&](int16_t v) {
        TPoint16 port{v, 40};
        browser->LocalToPortPoint(port);
        browser->MouseWithin(port, FrameworkEvent{});
    };
    moveTo(5);
    moveTo(8);
    moveTo(25);
    browser->MouseLeave();
    EXPECT_EQ(Joined(Heard()), "first in,first within,first out,second in,second out");
    EXPECT_EQ(browser->GetHoverRow(), nullptr);
    Heard().clear();
    browser->Disable();
    moveTo(5);
    EXPECT_TRUE(Heard().empty()) << "a disabled browser tracks no hover";
}

TEST_F(DataBrowser, AColumnUpdateRedrawsOnlyTheChangedCells)
{
    MakeListBrowser(300, 200);
    std::vector<HoverRow*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(new HoverRow("r" + std::to_string(i)));
        rows.back()->cells[kSize] = std::to_string(i);
        browser->AddRow(rows.back(), nullptr);
    }
    rows[1]->changed[kSize] = true;
    rows[3]->changed[kSize] = true;
    browser->UpdateColumn(kSize, false);
    EXPECT_EQ(rows[0]->asked[kSize], 0);
    EXPECT_EQ(rows[1]->asked[kSize], 1);
    EXPECT_EQ(rows[2]->asked[kSize], 0);
    EXPECT_EQ(rows[3]->asked[kSize], 1);
    EXPECT_EQ(rows[1]->asked[kName], 0) << "only the column's cells";
    browser->FindColumn(kSize)->SetShown(false);
    browser->UpdateColumn(kSize, false);
    EXPECT_EQ(rows[1]->asked[kSize], 1) << "a hidden column is not updated";
}
