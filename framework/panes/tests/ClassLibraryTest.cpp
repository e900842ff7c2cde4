// The class library's views, controls and attachments, and the tooltip window's tools.

#include "framework/panes/LButton.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/LScrollerView.h"
#include "framework/panes/LTabGroup.h"
#include "framework/panes/PaneAttachments.h"
#include "framework/panes/RadioGroups.h"
#include "framework/panes/SmallControls.h"
#include "framework/panes/ThemePrimitive.h"
#include "framework/panes/ViewResources.h"
#include "framework/panes/tests/PaneTestSupport.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <memory>

using namespace panetest;

namespace {

struct LibraryFixture : ::testing::Test {
    void SetUp() override { UseProgramResources(); }
    void TearDown() override
    {
        LPane::ResetClickState();
        SetThemePrimitiveDrawer(nullptr);
        SetTooltipsAllowedQuery(nullptr);
    }
    TRadioButton* Radio(int32_t id, int32_t left)
    {
        auto* radio = new TRadioButton(Pane(id, 10, 10, left, 0), 900, FourCC("ICON"), 1, 2);
        radio->CompleteCreation();
        return radio;
    }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>();
};

} // namespace

TEST_F(LibraryFixture, ARadioGroupKeepsOneMemberOn)
{
    LRadioGroup group;
    TRadioButton* a = Radio(2, 0);
    TRadioButton* b = Radio(3, 20);
    TRadioButton* c = Radio(4, 40);
    group.AddRadio(a);
    group.AddRadio(b);
    group.AddRadio(c);
    a->SetValue(1);
    b->SetValue(1);
    EXPECT_EQ(a->GetValue(), 0);
    EXPECT_EQ(b->GetValue(), 1);
    c->OnHotSpotReleased(1);
    EXPECT_EQ(b->GetValue(), 0);
    EXPECT_EQ(c->GetValue(), 1);
    EXPECT_EQ(group.GetCurrentRadio(), c);
}

TEST_F(LibraryFixture, ARadioGroupViewStartsWithItsButtonAndTurnsThePreviousOneOff)
{
    StreamWriter w;
    w.PaneRecord(10, 100, 40).ViewRecord(100, 40).Put32(3);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* view = new LRadioGroupView(&stream);
    TRadioButton* a = Radio(2, 0);
    TRadioButton* b = Radio(3, 20);
    EXPECT_EQ(view->GetCurrentRadioID(), -1);
    view->CompleteCreation();
    EXPECT_EQ(view->GetCurrentRadioID(), 3);
    view->SetCurrentRadioID(2);
    EXPECT_EQ(a->GetValue(), 1);
    EXPECT_EQ(b->GetValue(), 0);
    EXPECT_EQ(view->GetCurrentRadioID(), 2);
}

TEST_F(LibraryFixture, ARadioGroupViewTurnsOffButtonsThatStartOnInTheLayout)
{
    // Two buttons on in the layout and the group's own button a third: only that one stays on.
    StreamWriter w;
    w.PaneRecord(10, 100, 40).ViewRecord(100, 40).Put32(4);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* view = new LRadioGroupView(&stream);
    TRadioButton* a = Radio(2, 0);
    TRadioButton* b = Radio(3, 20);
    TRadioButton* c = Radio(4, 40);
    a->SetValue(1);
    b->SetValue(1);
    view->CompleteCreation();
    EXPECT_EQ(a->GetValue(), 0);
    EXPECT_EQ(b->GetValue(), 0);
    EXPECT_EQ(c->GetValue(), 1);
    EXPECT_EQ(view->GetCurrentRadioID(), 4);
    // Without a button of its own the first that starts on stays on, alone.
    StreamWriter w2;
    w2.PaneRecord(20, 100, 40).ViewRecord(100, 40).Put32(0);
    LDataStream stream2(w2.bytes().data(), int32_t(w2.bytes().size()));
    auto* plain = new LRadioGroupView(&stream2);
    TRadioButton* d = Radio(5, 0);
    TRadioButton* e = Radio(6, 20);
    d->SetValue(1);
    e->SetValue(1);
    plain->CompleteCreation();
    EXPECT_EQ(d->GetValue(), 1);
    EXPECT_EQ(e->GetValue(), 0);
    EXPECT_EQ(plain->GetCurrentRadioID(), 5);
}

namespace {

class Field : public LCommander {
public:
    Field(LCommander* super, bool accepts) : LCommander(super), mAccepts(accepts) {}
    bool DoCommand(CommandT command, void* param) override
    {
        if (command == cmd_BecomeTabTarget)
            return mAccepts;
        return LCommander::DoCommand(command, param);
    }
    bool mAccepts;
};

} // namespace

TEST_F(LibraryFixture, TheTabGroupSkipsCommandersThatRefuse)
{
    auto* group = new LTabGroup(nullptr);
    auto* first = new Field(group, true);
    new Field(group, false);
    auto* third = new Field(group, true);
    LCommander::SwitchTargetTo(first);
    FrameworkEvent tab;
    tab.kind = kEventKeyDown;
    tab.message = '\t';
    EXPECT_TRUE(group->HandleKey(tab));
    EXPECT_EQ(LCommander::GetTarget(), third);
    EXPECT_TRUE(group->HandleKey(tab)); // wraps round
    EXPECT_EQ(LCommander::GetTarget(), first);
    tab.modifiers = kModifierShift;
    EXPECT_TRUE(group->HandleKey(tab));
    EXPECT_EQ(LCommander::GetTarget(), third);
    LCommander::MakeTarget(nullptr);
    delete group;
}

TEST_F(LibraryFixture, TheMultiPanelViewMakesPanelsLazilyAndSwitchesByItsMessage)
{
    RegisterFrameworkClasses();
    StreamWriter panel;
    panel.Put16(0).Object("view").PaneRecord(50, 100, 100).ViewRecord(100, 100).EndObject();
    panel.Tag("end.");
    const std::vector<ResourceFileEntry> entries = {{kViewResourceType, 700, panel.bytes()},
                                                    {kViewResourceType, 701, panel.bytes()}};
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, file, error)) << error;
    int16_t refNum = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &refNum), 0);

    StreamWriter w;
    w.PaneRecord(10, 100, 100).ViewRecord(100, 100);
    w.Put16(2).Put16(700).Put16(701).Put16(0).Put32(1234).Put8(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* view = new LMultiPanelView(&stream);
    view->CompleteCreation();
    EXPECT_EQ(view->GetPanelCount(), 2);
    EXPECT_EQ(view->GetSubPanes().size(), 0u);

    TMessage message(1234, 2);
    view->ListenToMessage(message);
    EXPECT_EQ(view->GetCurrentIndex(), 2);
    EXPECT_EQ(view->GetSubPanes().size(), 1u);
    LView* second = view->GetPanel(2);
    EXPECT_EQ(second->GetVisibleState(), TriState::On);

    view->SwitchToPanel(2, true); // the current index: nothing
    view->SwitchToPanel(3, true); // one beyond the count: nothing
    EXPECT_EQ(view->GetCurrentIndex(), 2);
    view->SwitchToPanel(1, true); // the old panel goes
    EXPECT_EQ(view->GetCurrentIndex(), 1);
    EXPECT_EQ(view->GetSubPanes().size(), 1u);
    EXPECT_NE(view->GetPanel(1), nullptr);
    EXPECT_EQ(view->GetPanel(0), nullptr);
    CloseResFile(refNum);
}

TEST_F(LibraryFixture, PanelsGivenMadeShowOnlyAsTheCurrentOne)
{
    StreamWriter w;
    w.PaneRecord(10, 100, 100).ViewRecord(100, 100);
    w.Put16(0).Put16(0).Put32(1234).Put8(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* view = new LMultiPanelView(&stream);
    view->CompleteCreation();
    auto* first = new LView(Pane(1, 100, 100, 0, 0, {}, 0), Image(100, 100));
    auto* second = new LView(Pane(2, 100, 100, 0, 0, {}, 0), Image(100, 100));
    view->AddPanel(0, first, LMultiPanelView::kAppendPanel);
    view->AddPanel(0, second, LMultiPanelView::kAppendPanel);
    EXPECT_NE(first->GetVisibleState(), TriState::On);
    EXPECT_NE(second->GetVisibleState(), TriState::On);
    view->SwitchToPanel(2, false);
    EXPECT_NE(first->GetVisibleState(), TriState::On);
    EXPECT_EQ(second->GetVisibleState(), TriState::On);
    delete view;
}

TEST_F(LibraryFixture, APanelWhoseRootNamesNoSuperviewGoesInsideTheMultiPanelView)
{
    RegisterFrameworkClasses();
    StreamWriter panel;
    panel.Put16(0).Object("view").PaneRecord(51, 100, 100, 0, 0, 0).ViewRecord(100, 100).EndObject();
    panel.Tag("end.");
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(BuildResourceFile({{kViewResourceType, 702, panel.bytes()}}, file, error)) << error;
    int16_t refNum = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(file.data(), file.size(), &refNum), 0);

    StreamWriter w;
    w.PaneRecord(10, 100, 100).ViewRecord(100, 100);
    w.Put16(1).Put16(702).Put16(1).Put32(0).Put8(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* view = new LMultiPanelView(&stream);
    view->CompleteCreation();
    LView* made = view->GetPanel(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSuperView(), view) << "the panel is one of the view's own sub-panes";
    EXPECT_EQ(view->FindPaneByID(51), made);
    delete view; // with its panel
    CloseResFile(refNum);
}

TEST_F(LibraryFixture, TheScrollerBarsFollowTheImageAndMovingOneScrollsPinned)
{
    StreamWriter w;
    w.PaneRecord(10, 116, 116).ViewRecord(116, 116);
    w.Put16(0).Put16(0).Put16(0).Put16(0).Put32(11);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* scroller = new LScrollerView(&stream);
    auto* content = new LView(Pane(11, 50, 50, 0, 0), Image(400, 300));
    content->CompleteCreation();
    scroller->CompleteCreation();
    LControl* vertical = scroller->GetVScrollBar();
    LControl* horizontal = scroller->GetHScrollBar();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(vertical->GetMaxValue(), 200);
    EXPECT_EQ(horizontal->GetMaxValue(), 300);
    content->ScrollImageTo(0, 40, false);
    EXPECT_EQ(vertical->GetValue(), 40);

    vertical->SetValue(150);
    SPoint32 position;
    content->GetScrollPosition(position);
    EXPECT_EQ(position.v, 150);
    TMessage page(msg_ScrollBarPart, 23, vertical);
    scroller->ListenToMessage(page); // a page down stops at the limit
    content->GetScrollPosition(position);
    EXPECT_EQ(position.v, 200);
    EXPECT_EQ(vertical->GetValue(), 200);
}

TEST_F(LibraryFixture, TabsAndTrianglesTakeTheirValuesFromClicks)
{
    StreamWriter w;
    w.PaneRecord(10, 90, 20).ControlRecord(900, 1, 1, 3).Put16(0).Put16(10001);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* tabs = new LTabsControl(&stream);
    tabs->CompleteCreation();
    EXPECT_EQ(tabs->FindHotSpot(TPoint16{5, 65}), 3);
    tabs->OnHotSpotReleased(tabs->FindHotSpot(TPoint16{5, 35}));
    EXPECT_EQ(tabs->GetValue(), 2);

    StreamWriter t;
    t.PaneRecord(11, 12, 12, 100, 0).ControlRecord(901, 0, 0, 1);
    LDataStream triangleStream(t.bytes().data(), int32_t(t.bytes().size()));
    auto* triangle = new LDisclosureTriangle(&triangleStream);
    triangle->CompleteCreation();
    static std::vector<uint16_t> drawnValues;
    static std::vector<bool> drawnActive;
    drawnValues.clear();
    drawnActive.clear();
    SetThemePrimitiveDrawer([](int32_t kind, const TRect16&, const SThemeRequest& request,
                               const SThemeContext& context) {
        if (kind == kThemePrimitiveDisclosureTriangle) {
            drawnValues.push_back(request.value);
            drawnActive.push_back(context.active);
        }
    });
    triangle->OnHotSpotReleased(1);
    EXPECT_EQ(triangle->GetValue(), 1);
    triangle->PrepareDrawing();
    triangle->DrawSelf();
    triangle->Deactivate();
    triangle->DrawSelf();
    EXPECT_EQ(drawnValues, (std::vector<uint16_t>{1, 1}));
    EXPECT_EQ(drawnActive, (std::vector<bool>{true, false}));
}

TEST_F(LibraryFixture, AttachmentsEraseFrameAndPaintAndKeepOrSkipTheHost)
{
    root->Fill(RGB(0, 255, 0));
    auto* painted = new InkPane(Pane(2, 20, 20, 10, 10), RGB(255, 0, 0));
    painted->CompleteCreation();
    painted->AddAttachment(new LPaintAttachment(nullptr, false)); // black, host skipped
    auto* framed = new InkPane(Pane(3, 20, 20, 50, 10), RGB(255, 0, 0));
    framed->CompleteCreation();
    framed->AddAttachment(new LBorderAttachment(nullptr, true)); // then the host paints over
    auto* erased = new InkPane(Pane(4, 20, 20, 90, 10), RGB(255, 0, 0));
    erased->CompleteCreation();
    erased->AddAttachment(new LColorEraseAttachment(RGBColor{0, 0, 65535}, false));
    root->DrawAll();
    EXPECT_EQ(painted->draws, 0);
    EXPECT_EQ(root->At(15, 15), RGB(0, 0, 0));
    EXPECT_EQ(framed->draws, 1);
    EXPECT_EQ(root->At(60, 20), RGB(255, 0, 0));
    EXPECT_EQ(erased->draws, 0);
    EXPECT_EQ(root->At(95, 15), RGB(0, 0, 255));
    EXPECT_EQ(root->At(95, 30), RGB(0, 255, 0));
    EXPECT_EQ(root->At(5, 5), RGB(0, 255, 0));
}

TEST_F(LibraryFixture, PanesRegisterTheirToolsFromOneThousandAndRemoveThemAlways)
{
    HWND tooltips = GetTooltipWindow();
    ASSERT_NE(tooltips, nullptr);
    const LRESULT before = SendMessageA(tooltips, TTM_GETTOOLCOUNT, 0, 0);
    auto* first = new LPane(Pane(2, 10, 10, 0, 0));
    auto* second = new LPane(Pane(3, 10, 10, 20, 0));
    first->SetHelpText(10001, 8);
    second->SetHelpText(10001, 8);
    EXPECT_GE(first->GetToolID(), 1000u);
    EXPECT_EQ(second->GetToolID(), first->GetToolID() + 1);
    EXPECT_EQ(SendMessageA(tooltips, TTM_GETTOOLCOUNT, 0, 0), before + 2);

    auto* silent = new LPane(Pane(4, 10, 10, 40, 0));
    silent->SetHelpText(10001, 4); // an empty entry registers nothing
    EXPECT_EQ(silent->GetToolID(), 0u);

    char text[80] = {};
    TOOLINFOA info{};
    info.cbSize = 44;
    info.lpszText = text;
    ASSERT_TRUE(SendMessageA(tooltips, TTM_ENUMTOOLSA, WPARAM(before + 1), LPARAM(&info)));
    EXPECT_EQ(info.uId, second->GetToolID());
    EXPECT_STREQ(text, "Layer");

    // With the preference off, a destroyed pane still takes its tool away.
    SetTooltipsAllowedQuery([] { return false; });
    EXPECT_EQ(GetTooltipWindow(), nullptr);
    delete second;
    EXPECT_EQ(SendMessageA(tooltips, TTM_GETTOOLCOUNT, 0, 0), before + 1);
    delete first;
    EXPECT_EQ(SendMessageA(tooltips, TTM_GETTOOLCOUNT, 0, 0), before);
}

TEST_F(LibraryFixture, APaneTipShowsAfterAHoverOverTheMovedPaneAndHidesOnAPress)
{
    HWND tooltips = GetTooltipWindow();
    ASSERT_NE(tooltips, nullptr);
    auto* pane = new LPane(Pane(2, 10, 10, 20, 0));
    pane->SetHelpText(10001, 8);
    ASSERT_NE(pane->GetToolID(), 0u);
    pane->MoveBy(40, 30, false); // the tool follows to (60, 30)-(70, 40)
    HWND window = root->GetHWND();
    auto hoverAt = [&](int x, int y) {
        SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(x), WORD(y)));
        SendMessageA(tooltips, WM_TIMER, win32::kTooltipShowTimer, 0);
        return IsWindowVisible(tooltips) != FALSE;
    };

    EXPECT_FALSE(hoverAt(25, 5)) << "where the pane was";
    ASSERT_TRUE(hoverAt(65, 35));
    char text[80] = {};
    GetWindowTextA(tooltips, text, int(sizeof text));
    EXPECT_STREQ(text, "Layer");
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(65, 35));
    EXPECT_FALSE(IsWindowVisible(tooltips));

    // A destroyed pane takes its tip along.
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(150, 100));
    EXPECT_TRUE(hoverAt(65, 35));
    delete pane;
    EXPECT_FALSE(IsWindowVisible(tooltips));
}
