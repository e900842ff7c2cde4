// The pane divider: its record, the layout at an offset with the panes' minimums, positions and
// the open size, animated steps, the drag with its snap, the drawing of its grip, and the
// following of the side-panel tab strip.

#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/windows/tests/WindowTestSupport.h"

#include "foundation/streams/LDataStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"
#include "ui/divider/TDividerControl.h"
#include "ui/divider/TRightView.h"
#include "ui/divider/TSceneGraphDivider.h"
#include "ui/tabs/TVerticalTabsView.h"

#include <vector>

namespace {

constexpr int32_t kTop = int32_t(FourCC("Topp"));
constexpr int32_t kBottom = int32_t(FourCC("Bott"));

std::vector<int32_t> sSteps;
bool sAnimates = true;

// A divider's record: the pane record (the user value is the snap position), the control
// record, the minimums and the pane ids.
std::vector<uint8_t> DividerRecord(int16_t width, int16_t height, int32_t left, int32_t top, int32_t snap,
                                   int16_t firstMinimum, int16_t secondMinimum, int32_t first, int32_t second,
                                   bool whole = true)
{
    panetest::StreamWriter w;
    w.Put32(uint32_t(FourCC("Divi"))).Put16(uint16_t(width)).Put16(uint16_t(height)).Put8(1).Put8(1);
    for (int i = 0; i < 4; ++i)
        w.Put8(0);
    w.Put32(uint32_t(left)).Put32(uint32_t(top)).Put32(uint32_t(snap)).Put32(0);
    w.ControlRecord(0, 0, 0, 0);
    w.Put16(uint16_t(firstMinimum)).Put16(uint16_t(secondMinimum));
    if (whole)
        w.Put32(uint32_t(first)).Put32(uint32_t(second));
    return w.bytes();
}

class Divider : public windowtest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        sSteps.clear();
        sAnimates = true;
        TDividerControl::SetAnimationQuery([] { return sAnimates; });
        TDividerControl::SetStepObserver([](int32_t offset) { sSteps.push_back(offset); });
        window = new LWindow(windowtest::kDocument, kWindowRegularLayer | kWindowEnabled, application);
        window->Show();
    }
    void TearDown() override
    {
        TDividerControl::SetAnimationQuery(nullptr);
        TDividerControl::SetStepObserver(nullptr);
        WindowFixture::TearDown();
    }
    LPane* AddPane(int32_t id, int16_t width, int16_t height, int32_t left, int32_t top)
    {
        auto* pane = new LPane(windowtest::PaneAt(id, width, height, left, top));
        pane->PutInside(window);
        pane->OnSuperShown();
        pane->OnSuperActivated();
        pane->OnSuperEnabled();
        return pane;
    }
    // Top pane 100 high, the divider 8 high below it, the bottom pane under that (192 high).
    TDividerControl* MakeHorizontal(int16_t firstMinimum = 0, int16_t secondMinimum = 50, int32_t snap = 150)
    {
        top = AddPane(kTop, 400, 100, 0, 0);
        bottom = AddPane(kBottom, 400, 192, 0, 108);
        std::vector<uint8_t> bytes = DividerRecord(400, 8, 0, 100, snap, firstMinimum, secondMinimum, kTop, kBottom);
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        divider = new TDividerControl(&stream);
        divider->PutInside(window);
        divider->OnSuperShown();
        divider->OnSuperActivated();
        divider->OnSuperEnabled();
        divider->CompleteCreation();
        return divider;
    }
    // The side-panel tab strip, 25 pixels wide at the window's left edge.
    TVerticalTabsView* MakeStrip()
    {
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("TabP"), 25, 300, 0, 0, 0).ViewRecord(25, 300);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        auto* strip = new TVerticalTabsView(&stream);
        strip->PutInside(window);
        strip->OnSuperShown();
        return strip;
    }
    // A graph divider 8 pixels high at (left, 100) of the view, dividing no panes.
    TSceneGraphDivider* MakeGraphDivider(LView* in, int16_t width, int32_t left)
    {
        std::vector<uint8_t> bytes = DividerRecord(width, 8, left, 100, 0, 0, 0, 0, 0);
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        auto* graph = new TSceneGraphDivider(&stream);
        graph->PutInside(in);
        graph->OnSuperShown();
        return graph;
    }
    int16_t Height(LPane* pane)
    {
        int16_t w = 0, h = 0;
        pane->GetFrameSize(w, h);
        return h;
    }
    int32_t Top(LPane* pane)
    {
        int32_t h = 0, v = 0;
        pane->GetFrameLocation(h, v);
        return v;
    }

    LWindow* window = nullptr;
    LPane* top = nullptr;
    LPane* bottom = nullptr;
    TDividerControl* divider = nullptr;
};

} // namespace

TEST_F(Divider, TheRecordGivesPanesMinimumsAndSnap)
{
    std::vector<uint8_t> bytes = DividerRecord(6, 300, 0, 0, 0, 0, 0, kTop, kBottom, false);
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    EXPECT_THROW(TDividerControl made(&stream), LException) << "a record short of its 12 bytes";
    MakeHorizontal();
    EXPECT_FALSE(divider->IsVertical());
    EXPECT_EQ(divider->GetFirstPane(), top);
    EXPECT_EQ(divider->GetSecondPane(), bottom);
    EXPECT_EQ(divider->GetSnapPosition(), 150);
    EXPECT_EQ(divider->GetPosition(), 100);
    EXPECT_EQ(divider->GetOpenSize(), 100);

    // Ids that name no pane: both sides stay empty, the position reads 0, moves move the
    // divider alone.
    std::vector<uint8_t> none = DividerRecord(400, 8, 0, 250, 0, 0, 0, FourCC("None"), FourCC("Nada"));
    LDataStream noneStream(none.data(), int32_t(none.size()));
    auto* alone = new TDividerControl(&noneStream);
    alone->PutInside(window);
    alone->CompleteCreation();
    EXPECT_EQ(alone->GetFirstPane(), nullptr);
    EXPECT_EQ(alone->GetSecondPane(), nullptr);
    EXPECT_EQ(alone->GetPosition(), 0);
    alone->SetPosition(40, true);
    alone->CollapseToMinimum(false);
    EXPECT_EQ(alone->GetPosition(), 0);
    EXPECT_EQ(Height(top), 100) << "the other divider's panes are not touched";
}

TEST_F(Divider, PositionsMoveBothPanesWithinTheirMinimums)
{
    MakeHorizontal(0, 50);
    struct Case {
        int16_t position;
        int16_t first, second, openSize;
        bool firstShown;
    };
    const Case cases[] = {
        {150, 150, 142, 150, true},
        {0, 0, 292, 150, false},  // the first pane hidden, the second takes everything
        {12, 12, 280, 150, true}, // 1..20: shown at that size, the open size kept
        {21, 21, 271, 21, true},
        {280, 242, 50, 280, true}, // the second pane stops at its minimum; 280 is remembered
    };
    for (const Case& c : cases) {
        divider->SetPosition(c.position, false);
        EXPECT_EQ(Height(top), c.first) << c.position;
        EXPECT_EQ(Height(bottom), c.second) << c.position;
        EXPECT_EQ(Top(bottom), Height(top) + 8) << c.position;
        EXPECT_EQ(Top(divider), Height(top)) << c.position;
        EXPECT_EQ(divider->GetOpenSize(), c.openSize) << c.position;
        EXPECT_EQ(top->IsVisible(), c.firstShown) << c.position;
    }
    // The first pane's minimum wins when the two cannot both be met.
    delete divider;
    delete top;
    delete bottom;
    MakeHorizontal(30, 400);
    divider->SetPosition(0, false);
    EXPECT_EQ(Height(top), 30);
    EXPECT_TRUE(top->IsVisible());
    divider->SetPosition(60, false);
    divider->CollapseToMinimum(false);
    EXPECT_EQ(Height(top), 30);
}

TEST_F(Divider, AnimatedMovesGoInStepsOfFourteen)
{
    MakeHorizontal();
    divider->SetPosition(140, true);
    EXPECT_EQ(sSteps, (std::vector<int32_t>{14, 14, 12}));
    EXPECT_EQ(Height(top), 140);
    sSteps.clear();
    divider->SetPosition(130, true);
    EXPECT_EQ(sSteps, (std::vector<int32_t>{-10})) << "14 pixels or less: one step";
    sSteps.clear();
    sAnimates = false; // no OpenGL sky view
    divider->SetPosition(100, true);
    EXPECT_TRUE(sSteps.empty());
    EXPECT_EQ(Height(top), 100);
}

TEST_F(Divider, TheDragSnapsWithinThirtyPixels)
{
    MakeHorizontal(0, 50, 150);
    struct Case {
        int16_t mouseV; // the press is at v 4 of the divider
        int16_t first;
    };
    // The leading edge at 100 + offset: 121 (29 short of 150) snaps, 120 (30 short) does not.
    for (const Case& c : {Case{21, 150}, Case{20, 120}, Case{-60, 40}}) {
        divider->SetPosition(100, false);
        divider->TakeStartGeometry();
        MouseDownRecord record;
        record.localPoint = TPoint16{4, 200};
        // The press, then one step with the mouse at the case's place.
        TPoint16 local{4, 200};
        divider->LocalToPortPoint(local);
        TPoint16 mouse{int16_t(local.v + c.mouseV), local.h};
        divider->PortToGlobalPoint(mouse);
        SetCursorPos(mouse.h, mouse.v);
        win32::SetKeyDown(VK_LBUTTON, false);
        divider->ClickSelf(record);
        EXPECT_EQ(Height(top), c.first) << c.mouseV;
    }
    EXPECT_EQ(divider->GetOpenSize(), 40) << "the end of a drag over 20 pixels is the open size";
}

TEST_F(Divider, TheGripIsDrawnAtTheCentre)
{
    MakeHorizontal();
    divider->Draw(nullptr);
    HWND topLevel = window->GetOwnHWND();
    // Horizontal: lines from centre - 10 to centre + 10 at top + 4 (grey 0x8787) and top + 6
    // (0x8989), as the port packs those greys into screen bytes.
    const COLORREF first = PackPortColour(RGBColor{0x8787, 0x8787, 0x8787}) & 0xFFFFFF;
    const COLORREF second = PackPortColour(RGBColor{0x8989, 0x8989, 0x8989}) & 0xFFFFFF;
    for (int x : {190, 200, 210}) {
        EXPECT_EQ(win32::GetComposedPixel(topLevel, x, 104) & 0xFFFFFF, first) << x;
        EXPECT_EQ(win32::GetComposedPixel(topLevel, x, 106) & 0xFFFFFF, second) << x;
    }
    for (int x : {189, 211})
        EXPECT_NE(win32::GetComposedPixel(topLevel, x, 104) & 0xFFFFFF, first) << x;
}

TEST_F(Divider, TheGraphDividerFollowsTheTabStrip)
{
    TVerticalTabsView* strip = MakeStrip();
    TSceneGraphDivider* graph = MakeGraphDivider(window, 300, 40);
    TMessage message(msg_TabsFrameChanged, 0, strip);
    graph->ListenToMessage(message);
    TRect16 frame{};
    graph->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 25);
    EXPECT_EQ(frame.right, 340) << "the right edge stays";
    strip->Hide();
    graph->ListenToMessage(message);
    graph->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 0) << "a hidden strip counts from its left edge";
    TMessage other(23240, 0, strip);
    strip->Show();
    graph->ListenToMessage(other);
    graph->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 0) << "other messages change nothing";
}

TEST_F(Divider, TheRightViewCarriesWhatLiesRightOfTheTabStrip)
{
    TVerticalTabsView* strip = MakeStrip();
    // Pane 100 of the sky window: its user value names listener links 1060, the tab strip.
    panetest::StreamWriter r;
    r.Put32(100).Put16(400).Put16(300).Put8(1).Put8(1).Put8(1).Put8(1).Put8(1).Put8(1);
    r.Put32(0).Put32(0).Put32(1060).Put32(0).ViewRecord(400, 300);
    LDataStream rightStream(r.bytes().data(), int32_t(r.bytes().size()));
    auto* right = new TRightView(&rightStream);
    right->PutInside(window);
    right->OnSuperShown();
    TSceneGraphDivider* graph = MakeGraphDivider(right, 400, 0);
    strip->AddListener(graph); // the documents' wiring adds the divider before the view hears
    right->CompleteCreation();
    ASSERT_TRUE(right->HasBroadcaster(strip)) << "linked by the layout's listener links";

    strip->BroadcastMessage(msg_TabsFrameChanged, 0, strip);
    TRect16 frame{};
    right->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 25);
    EXPECT_EQ(frame.right, 400) << "the right edge stays";
    graph->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 25) << "the divider goes along inside the view, not twice";
    strip->Hide();
    strip->BroadcastMessage(msg_TabsFrameChanged, 0, strip);
    right->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 0) << "a hidden strip counts from its left edge";
}
