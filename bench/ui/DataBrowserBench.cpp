// The data browser and the divider on one core, rows of a trivial class: 10,000 top-level rows
// added under one freeze and thawed (one layout, one sort), re-sorting them by another column, a
// full redraw of a 600-pixel browser scrolled to their end, the row under a point, the lookup by
// key in the sorted rows, and a divider drag step between two panes.

#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "ui/databrowser/TDataBrowser.h"
#include "ui/databrowser/TDataBrowserItemComparator.h"
#include "ui/divider/TDividerControl.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace panetest;

namespace {

constexpr uint32_t kFirst = FourCC("Frst");
constexpr uint32_t kSecond = FourCC("Scnd");
constexpr int kRows = 10000;

// A row of two numbers.
class NumberRow : public TDataBrowserItem {
public:
    NumberRow(int32_t first, int32_t second) : TDataBrowserItem(true), first(first), second(second) {}
    int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t&, int16_t&, TRect16&, int16_t&) override
    {
        outText = LStr255(columnId == kFirst ? first : second);
        return 0;
    }
    int32_t first, second;
};

class NumberComparator : public TDataBrowserItemComparator {
public:
    static int32_t Value(const void* item, uint32_t column)
    {
        const auto* row = *static_cast<NumberRow* const*>(item);
        return column == kSecond ? row->second : row->first;
    }
    int32_t Compare(const void* a, const void* b, uint32_t, uint32_t) const override
    {
        const uint32_t column = mBrowser->GetSortColumn();
        const int32_t order = (Value(a, column) > Value(b, column)) - (Value(a, column) < Value(b, column));
        return mBrowser->IsSortDescending() ? -order : order;
    }
    int32_t CompareToKey(const void* item, uint32_t, const void* key) const override
    {
        const int32_t value = Value(item, mBrowser->GetSortColumn());
        const int32_t wanted = *static_cast<const int32_t*>(key);
        return (value > wanted) - (value < wanted);
    }
};

void OpenResources()
{
    static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    (void)opened;
}

TDataBrowser* MakeBrowser(TestRootView& root, int16_t height)
{
    StreamWriter w;
    w.PaneRecord(FourCC("DatB"), 400, height, 0, 0, 0).ViewRecord(400, height).Put8(5);
    for (char c : std::string("Bench"))
        w.Put8(uint8_t(c));
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* browser = new TDataBrowser(&stream);
    browser->PutInside(&root);
    browser->CompleteCreation();
    for (uint32_t id : {kFirst, kSecond}) {
        LStr255 title;
        title.AssignFourCharCode(id);
        browser->AddColumn(new TColumnInfo(id, title, title, 20, 400, 120, true, 0, false, false, true), false);
    }
    browser->SetComparator(new NumberComparator, true);
    browser->SetSortColumn(kFirst);
    return browser;
}

void Fill(TDataBrowser* browser)
{
    browser->FreezeUpdates(true);
    for (int i = 0; i < kRows; ++i)
        browser->AddRow(new NumberRow(int32_t((i * 7919) % kRows), kRows - i), nullptr);
    browser->FreezeUpdates(false);
}

void AddTenThousandRowsUnderOneFreeze(benchmark::State& state)
{
    OpenResources();
    TestRootView root(400, 600);
    TDataBrowser* browser = MakeBrowser(root, 600);
    for (auto _ : state) {
        Fill(browser);
        state.PauseTiming();
        browser->RemoveAllRows();
        state.ResumeTiming();
    }
}
BENCHMARK(AddTenThousandRowsUnderOneFreeze)->Unit(benchmark::kMillisecond);

void ResortByAnotherColumn(benchmark::State& state)
{
    OpenResources();
    TestRootView root(400, 600);
    TDataBrowser* browser = MakeBrowser(root, 600);
    Fill(browser);
    bool second = false;
    for (auto _ : state) {
        second = !second;
        browser->SetSortColumn(second ? kSecond : kFirst);
    }
}
BENCHMARK(ResortByAnotherColumn)->Unit(benchmark::kMillisecond);

void RedrawScrolledToTheEnd(benchmark::State& state)
{
    OpenResources();
    TestRootView root(400, 600);
    TDataBrowser* browser = MakeBrowser(root, 600);
    Fill(browser);
    browser->ScrollTo(kRows * 20, 0);
    for (auto _ : state) {
        LView::ForgetFocus(nullptr);
        browser->Draw(nullptr);
    }
}
BENCHMARK(RedrawScrolledToTheEnd)->Unit(benchmark::kMicrosecond);

void RowAtPoint(benchmark::State& state)
{
    OpenResources();
    TestRootView root(400, 600);
    TDataBrowser* browser = MakeBrowser(root, 600);
    Fill(browser);
    browser->ScrollTo(kRows * 10, 0);
    int32_t v = kRows * 10;
    for (auto _ : state) {
        TRect32 rect;
        browser->GetImageRect(rect, true);
        v = v + 37 < kRows * 10 + 580 ? v + 37 : kRows * 10;
        benchmark::DoNotOptimize(browser->FindRowAtImagePoint(SPoint32{50, v}, &browser->GetRows(), rect));
    }
}
BENCHMARK(RowAtPoint);

void FindRowWithKey(benchmark::State& state)
{
    OpenResources();
    TestRootView root(400, 600);
    TDataBrowser* browser = MakeBrowser(root, 600);
    Fill(browser);
    int32_t key = 0;
    for (auto _ : state) {
        key = (key + 4111) % kRows;
        benchmark::DoNotOptimize(browser->FindRowWithKey(&key));
    }
}
BENCHMARK(FindRowWithKey);

// A root whose mouse stands where the benchmark puts it.
class MouseRootView : public TestRootView {
public:
    using TestRootView::TestRootView;
    void GetMouseLocation(TPoint16& outPoint) const override { outPoint = mouse; }
    TPoint16 mouse{104, 200};
};

// One step of a drag as the control's tracking makes it: the mouse read, the snap, the layout
// of the divider and both panes, and the three drawn at once.
void DividerDragStep(benchmark::State& state)
{
    OpenResources();
    MouseRootView root(400, 300);
    auto* top = new LPane(Pane(FourCC("Topp"), 400, 100, 0, 0, {}, 0));
    top->PutInside(&root);
    auto* bottom = new LPane(Pane(FourCC("Bott"), 400, 192, 0, 108, {}, 0));
    bottom->PutInside(&root);
    StreamWriter w;
    w.Put32(uint32_t(FourCC("Divi"))).Put16(400).Put16(8).Put8(1).Put8(1).Put32(0);
    w.Put32(0).Put32(100).Put32(0).Put32(0);
    w.ControlRecord(0, 0, 0, 0).Put16(0).Put16(50).Put32(FourCC("Topp")).Put32(FourCC("Bott"));
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* divider = new TDividerControl(&stream);
    divider->PutInside(&root);
    divider->CompleteCreation();
    // The press (the button is up: the tracking ends at once) keeps the start geometry.
    MouseDownRecord press;
    press.localPoint = root.mouse;
    divider->ClickSelf(press);
    int16_t offset = 0;
    for (auto _ : state) {
        offset = offset < 80 ? int16_t(offset + 1) : int16_t(-60);
        root.mouse.v = int16_t(104 + offset);
        divider->ShowHotSpotFeedback(0, true, true);
    }
}
BENCHMARK(DividerDragStep);

} // namespace
