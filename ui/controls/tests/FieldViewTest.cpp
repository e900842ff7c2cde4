// The field view and its keyboard fields: the key table with the typing pause, the step keys
// and messages, the strip's click area, the Alt rule.
#include "ui/controls/TFieldView.h"

#include "framework/panes/tests/PaneTestSupport.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/LTabGroup.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

uint32_t sTicks = 5000;
uint32_t Ticks() { return sTicks; }

class CountingView : public TFieldView {
public:
    using TFieldView::TFieldView;
    void ApplyFieldValues(bool fromStepKey) override { applied.push_back(fromStepKey); }
    void UpdateFieldValues() override { ++updates; }
    void ReadFieldValues(TValueList*) override {}
    void ClickStrip(MouseDownRecord&) override { ++stripClicks; }
    std::vector<bool> applied;
    int updates = 0;
    int stripClicks = 0;
};

class CountingField : public TField {
public:
    using TField::TField;
    bool IncrementValue() override { return changes; }
    bool DecrementValue() override { return changes; }
    bool AcceptCharacter(char c, bool startNew) override
    {
        typed.push_back(startNew ? char(c - '0' + 'A') : c);
        return c >= '0' && c <= '9';
    }
    bool changes = true;
    std::string typed; // a letter for a digit that started a new entry
};

class FieldViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        SetFieldTickReader(Ticks);
        window = std::make_unique<panetest::TestRootView>(300, 100);
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("FldV"), 200, 30).ViewRecord(200, 30).Put8(1).Put8(0);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView::SetDefaultView(window.get());
        view = new CountingView(&stream);
        view->SetSuperCommander(&top);
        LView::SetDefaultView(view);
        PaneSettings pane;
        pane.width = 30;
        pane.height = 20;
        pane.visible = pane.enabled = true;
        pane.superView = kDefaultSuperView;
        group = new LTabGroup(view);
        pane.paneID = FourCC("One ");
        first = new CountingField(pane, group);
        pane.paneID = FourCC("Two ");
        pane.left = 40;
        second = new CountingField(pane, group);
        LView::SetDefaultView(nullptr);
        view->CompleteCreation();
        first->CompleteCreation();
        second->CompleteCreation();
    }
    void TearDown() override
    {
        LCommander::SwitchTarget(&top);
        window.reset();
        SetFieldTickReader(nullptr);
    }
    static bool Key(TField& field, char c, uint16_t modifiers = 0)
    {
        FrameworkEvent event;
        event.kind = kEventKeyDown;
        event.message = uint8_t(c);
        event.modifiers = modifiers;
        return field.HandleKey(event);
    }

    LCommander top{nullptr};
    std::unique_ptr<panetest::TestRootView> window;
    CountingView* view = nullptr; // owned by the window
    LTabGroup* group = nullptr;
    CountingField* first = nullptr;
    CountingField* second = nullptr;
};

TEST_F(FieldViewTest, DigitsWithinThePauseExtendTheEntryAndAPauseOrAClickStartsANewOne)
{
    LCommander::SwitchTarget(first);
    sTicks += 100;
    Key(*first, '1');
    sTicks += 74;
    Key(*first, '2');
    sTicks += 75;
    Key(*first, '3');
    MouseDownRecord click;
    first->ClickSelf(click);
    Key(*first, '4');
    EXPECT_EQ(first->typed, "B2DE");
    // Accepted characters apply without the step flag; a refused one is passed on.
    EXPECT_EQ(view->applied, std::vector<bool>(4, false));
    view->applied.clear();
    Key(*first, 'x');
    EXPECT_TRUE(view->applied.empty());
}

TEST_F(FieldViewTest, StepKeysReloadAlwaysAndApplyOnlyWhenTheValueChanged)
{
    LCommander::SwitchTarget(first);
    first->changes = false;
    const int updates = view->updates;
    EXPECT_TRUE(Key(*first, 30));
    EXPECT_TRUE(Key(*first, '-'));
    EXPECT_TRUE(view->applied.empty());
    EXPECT_EQ(view->updates, updates + 2);
    first->changes = true;
    EXPECT_TRUE(first->DoCommand(cmd_FieldStepUp, nullptr));
    EXPECT_EQ(view->applied, std::vector<bool>{true});
    // Alt held: no key of the field's.
    EXPECT_FALSE(Key(*first, 30, kModifierAlt));
    EXPECT_EQ(view->applied.size(), 1u);
    // The right arrow moves the focus on; the Return key leaves the fields and applies.
    EXPECT_FALSE(Key(*first, 29));
    EXPECT_EQ(LCommander::GetTarget(), second);
    EXPECT_TRUE(Key(*second, 13));
    EXPECT_NE(LCommander::GetTarget(), second);
    EXPECT_EQ(view->applied.back(), true);
    EXPECT_FALSE(view->ShowsFocus());
}

TEST_F(FieldViewTest, StepMessagesWithoutATargetFieldOnlyReload)
{
    const int updates = view->updates;
    TMessage up(msg_FieldStepUp);
    view->ListenToMessage(up);
    EXPECT_TRUE(view->applied.empty());
    EXPECT_EQ(view->updates, updates + 1);
    LCommander::SwitchTarget(second);
    TMessage down(msg_FieldStepDown);
    view->ListenToMessage(down);
    EXPECT_EQ(view->applied, std::vector<bool>{false});
    EXPECT_TRUE(view->ShowsFocus());
}

TEST_F(FieldViewTest, WithoutAStripAClickNearTheRightEdgeStillReachesTheStrip)
{
    TRect16 frame{};
    view->GetFrameInLocal(frame);
    for (const auto& [h, clicks] : {std::pair{frame.right - 6, 1}, std::pair{frame.right - 8, 1}}) {
        MouseDownRecord click;
        click.localPoint = TPoint16{int16_t(frame.top + 10), int16_t(h)};
        view->ClickSelf(click);
        EXPECT_EQ(view->stripClicks, clicks) << h;
    }
    EXPECT_EQ(first->DoCommand(cmd_TabGroupAcceptsFocus, nullptr), true);
    first->Disable();
    EXPECT_EQ(first->DoCommand(cmd_TabGroupAcceptsFocus, nullptr), false);
}

TEST(FieldViewRecord, AShortRecordMakesNoView)
{
    panetest::UseProgramResources();
    panetest::StreamWriter w;
    w.PaneRecord(FourCC("FldV"), 200, 30).ViewRecord(200, 30).Put8(1);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    EXPECT_THROW(CountingView view(&stream), LException);
}

} // namespace
