// A browser of 1,000 rows and four columns in a real window, and a divider beside it, driven by
// the layer's own input (SendInput): a click selects and its band is read back, header clicks
// sort and reverse, an edge drag widens a column for the next browser of the name too, typed text
// selects after the time-out, and the divider dragged near its snap place lands on it.

#include "ui/databrowser/tests/BrowserTestSupport.h"

#include "ui/databrowser/TColumnHeaderControl.h"
#include "ui/databrowser/TNavTableTypingTimeout.h"
#include "ui/divider/TDividerControl.h"

#include <cstdio>
#include <deque>

using namespace browsertest;
using namespace windowtest;

namespace {

uint32_t sTicks = 5000;

class BrowserWindow : public BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        window->MoveWindowTo(100, 100);
        browser = MakeBrowser(380, 280, "Window", 10, 10);
        browser->AddColumn(Column(kName, 100), true);
        browser->AddColumn(Column(kSize, 80), true);
        browser->AddColumn(Column(kKind, 80), true);
        auto* done = Column(kDone, 60);
        done->mCheckBoxColumn = true;
        browser->AddColumn(done, true);
        browser->SetComparator(new TextComparator, true);
        browser->mTypeAheadOn = true;
        browser->FreezeUpdates(true);
        for (int i = 1; i <= 1000; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Row %04d", i);
            TextRow* row = Add(name);
            row->cells[kSize] = std::to_string(100000 - i * 7 % 1000);
            row->cells[kKind] = i % 2 ? "odd" : "even";
        }
        browser->FreezeUpdates(false);
        window->Refresh();
        Drain();
    }
    // A point of the browser (local) on the screen.
    POINT OnScreen(LPane* pane, int h, int v)
    {
        TPoint16 p{int16_t(v), int16_t(h)};
        pane->LocalToPortPoint(p);
        return ClientPointOnScreen(window, p.h, p.v);
    }
    void Drag(POINT from, POINT to)
    {
        Send({win32::MouseInputAt(from.x, from.y), win32::MouseInputAt(from.x, from.y, MOUSEEVENTF_LEFTDOWN),
              win32::MouseInputAt(to.x, to.y), win32::MouseInputAt(to.x, to.y, MOUSEEVENTF_LEFTUP)});
    }
    COLORREF ComposedAt(LPane* pane, int h, int v)
    {
        TPoint16 p{int16_t(v), int16_t(h)};
        pane->LocalToPortPoint(p);
        return win32::GetComposedPixel(window->GetOwnHWND(), p.h, p.v) & 0xFFFFFF;
    }
};

} // namespace

TEST_F(BrowserWindow, ClicksSelectAndHeaderClicksSort)
{
    EXPECT_EQ(Joined({static_cast<TextRow*>(browser->GetRows()[1])->name}), "Row 0001");
    SPoint32 image;
    browser->GetImageSize(image);
    EXPECT_EQ(image.v, 20000);
    const POINT third = OnScreen(browser, 50, 45);
    ClickAt(third.x, third.y);
    EXPECT_EQ(Selected(), "Row 0003");
    window->UpdateNow();
    Drain();
    browser->Draw(nullptr);
    EXPECT_NE(ComposedAt(browser, 340, 50), RGB(255, 255, 255)) << "the selected row's band";
    EXPECT_EQ(ComposedAt(browser, 340, 70), RGB(255, 255, 255)) << "the next row's";

    TColumnHeaderControl* header = browser->GetHeaderControl();
    const POINT kind = OnScreen(header, 220, 10);
    ClickAt(kind.x, kind.y);
    EXPECT_EQ(browser->GetSortColumn(), kKind);
    EXPECT_EQ(static_cast<TextRow*>(browser->GetRows()[1])->cells[kKind], "even");
    ClickAt(kind.x + 30, kind.y); // a second click, away from the first: no double click
    EXPECT_TRUE(browser->IsSortDescending());
    EXPECT_EQ(static_cast<TextRow*>(browser->GetRows()[1])->cells[kKind], "odd");
}

TEST_F(BrowserWindow, AnEdgeDragWidensAColumnForTheNextBrowserToo)
{
    TColumnHeaderControl* header = browser->GetHeaderControl();
    Drag(OnScreen(header, 100, 10), OnScreen(header, 140, 10));
    EXPECT_EQ(browser->FindColumn(kName)->mWidth, 140);
    TDataBrowser* again = MakeBrowser(380, 100, "Window", 10, 300);
    again->AddColumn(Column(kName, 100), true);
    EXPECT_EQ(again->FindColumn(kName)->mWidth, 140);
}

TEST_F(BrowserWindow, TypedTextSelectsAfterTheTimeOut)
{
    TNavTableTypingTimeout::SetTickSource([] { return sTicks; });
    const POINT first = OnScreen(browser, 50, 5);
    ClickAt(first.x, first.y);
    ASSERT_EQ(LCommander::GetTarget(), browser);
    std::vector<INPUT> keys;
    for (char c : std::string("row 0500")) {
        keys.push_back(win32::CharacterInput(char16_t(c)));
        keys.push_back(win32::CharacterInput(char16_t(c), true));
    }
    Send(keys);
    ASSERT_NE(browser->GetTypingTimer(), nullptr);
    EXPECT_EQ(browser->GetTypingTimer()->GetTypedText().ToStdString(), "row 0500");
    FrameworkEvent tick;
    browser->GetTypingTimer()->SpendTime(tick);
    EXPECT_EQ(Selected(), "Row 0001") << "not yet";
    sTicks += 60;
    browser->GetTypingTimer()->SpendTime(tick);
    EXPECT_EQ(Selected(), "Row 0500");
    TRect16 rect{};
    EXPECT_TRUE(browser->GetRowRect(browser->GetSelectedRow(), rect)) << "scrolled into view";
    TNavTableTypingTimeout::SetTickSource(nullptr);
}

TEST_F(BrowserWindow, APressOnACheckBoxPaintsTheRowsDraggedOver)
{
    // The check boxes' column is the fourth: 260 to 320. Pressed on the first row, the mouse
    // goes down over four more rows, then sideways into the column before it, one input each
    // time the browser's loop polls the button.
    static std::deque<INPUT> script;
    script.clear();
    for (int v = 15; v <= 85; v += 10) {
        const POINT over = OnScreen(browser, 290, v);
        script.push_back(win32::MouseInputAt(over.x, over.y));
    }
    const POINT sideways = OnScreen(browser, 220, 105);
    script.push_back(win32::MouseInputAt(sideways.x, sideways.y));
    script.push_back(win32::MouseInputAt(sideways.x, sideways.y, MOUSEEVENTF_LEFTUP));
    win32::SetHostInputPump([] {
        if (!script.empty()) {
            INPUT next = script.front();
            script.pop_front();
            SendInput(1, &next, int(sizeof(INPUT)));
        }
    });
    const POINT press = OnScreen(browser, 290, 5);
    Send({win32::MouseInputAt(press.x, press.y), win32::MouseInputAt(press.x, press.y, MOUSEEVENTF_LEFTDOWN)});
    win32::SetHostInputPump(nullptr);
    EXPECT_TRUE(script.empty());
    std::string checks;
    for (ArrayIndexT i = 1; i <= 7; ++i)
        checks += static_cast<TextRow*>(browser->GetRows()[i])->checked ? 'x' : '.';
    EXPECT_EQ(checks, "xxxxx..");
    EXPECT_EQ(Selected(), "") << "a check-box press selects nothing";
}

TEST_F(BrowserWindow, TheDividerDraggedNearItsSnapLandsOnIt)
{
    LWindow* other = new LWindow(kDocument, kWindowRegularLayer | kWindowEnabled, application);
    other->MoveWindowTo(100, 600);
    other->Show();
    auto addPane = [&](int32_t id, int16_t height, int32_t top) {
        auto* pane = new LPane(PaneAt(id, 400, height, 0, top));
        pane->PutInside(other);
        pane->OnSuperShown();
        pane->OnSuperActivated();
        pane->OnSuperEnabled();
        return pane;
    };
    LPane* top = addPane(FourCC("Topp"), 100, 0);
    addPane(FourCC("Bott"), 192, 108);
    panetest::StreamWriter w;
    w.Put32(uint32_t(FourCC("Divi"))).Put16(400).Put16(8).Put8(1).Put8(1).Put32(0);
    w.Put32(0).Put32(100).Put32(150).Put32(0);
    w.ControlRecord(0, 0, 0, 0).Put16(0).Put16(50).Put32(FourCC("Topp")).Put32(FourCC("Bott"));
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* divider = new TDividerControl(&stream);
    divider->PutInside(other);
    divider->OnSuperShown();
    divider->OnSuperActivated();
    divider->OnSuperEnabled();
    divider->CompleteCreation();
    Drain();
    POINT from{200, 104};
    ClientToScreen(other->GetOwnHWND(), &from);
    POINT to{200, 104 + 27};
    ClientToScreen(other->GetOwnHWND(), &to);
    ClickAt(from.x, from.y); // the window comes forward first
    Drag(from, to);
    int16_t width = 0, height = 0;
    top->GetFrameSize(width, height);
    EXPECT_EQ(height, 150) << "127 is within 30 pixels of 150";
    EXPECT_EQ(divider->GetOpenSize(), 150);
}
