#include "skyview/undo/TMultiUndoer.h"
#include "skyview/undo/TToggler.h"
#include "skyview/undo/tests/UndoTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A target holding one number; the action holds the other side of a change.
struct Target {
    int value = 0;
};

class SetValueAction : public TToggler {
public:
    SetValueAction(Target& target, int held, bool alreadyDone, const char* undo = "Undo Set")
        : TToggler(LStr255("Redo Set"), LStr255(undo), alreadyDone), mTarget(target), mHeld(held)
    {
    }
    void Toggle() override
    {
        if (sFailNext) {
            sFailNext = false;
            throw std::runtime_error("toggle failed");
        }
        std::swap(mTarget.value, mHeld);
        ++sToggles;
    }
    static inline int sToggles = 0;
    static inline bool sFailNext = false;

private:
    Target& mTarget;
    int mHeld;
};

// Changes the target to the new value and posts the action that holds the old one.
void Change(TMultiUndoer& undoer, Target& target, int value)
{
    const int old = target.value;
    target.value = value;
    undoer.PostAction(new SetValueAction(target, old, true));
}

std::string StatusName(TMultiUndoer& undoer, CommandT command, bool& enabled)
{
    bool usesMark = false;
    uint16_t mark = 0;
    unsigned char name[256] = {0};
    SCommandStatus status{command, &enabled, &usesMark, &mark, name};
    EXPECT_FALSE(undoer.Execute(msg_CommandStatus, &status)); // answered, the host stops
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

class MultiUndo : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        SetValueAction::sToggles = 0;
    }
    Target target;
    TMultiUndoer undoer;
};

} // namespace

TEST_F(MultiUndo, ANewPostAfterTwoUndosDropsTheRedoSteps)
{
    Change(undoer, target, 1);
    Change(undoer, target, 2);
    Change(undoer, target, 3);
    EXPECT_EQ(0, SetValueAction::sToggles) << "actions made done are not performed at posting";
    EXPECT_FALSE(undoer.Execute(cmd_Undo, nullptr));
    EXPECT_FALSE(undoer.Execute(cmd_Undo, nullptr));
    EXPECT_EQ(1, target.value);
    Change(undoer, target, 7);
    EXPECT_EQ(2, undoer.CountActions());
    EXPECT_EQ(2, undoer.GetCurrent());
    undoer.Execute(cmd_Redo, nullptr); // nothing to redo: consumed, nothing changes
    EXPECT_EQ(7, target.value);
    EXPECT_EQ(2, undoer.GetCurrent());
    undoer.Execute(cmd_Undo, nullptr);
    undoer.Execute(cmd_Undo, nullptr);
    EXPECT_EQ(0, target.value);
    undoer.Execute(cmd_Redo, nullptr);
    EXPECT_EQ(1, target.value);
}

TEST_F(MultiUndo, APostAfterEverythingWasUndoneLeavesItAlone)
{
    Change(undoer, target, 1);
    Change(undoer, target, 2);
    undoer.Execute(cmd_Undo, nullptr);
    undoer.Execute(cmd_Undo, nullptr);
    undoer.Execute(cmd_Undo, nullptr); // nothing left: consumed
    EXPECT_EQ(0, undoer.GetCurrent());
    Change(undoer, target, 5);
    EXPECT_EQ(1, undoer.CountActions());
    EXPECT_EQ(1, undoer.GetCurrent());
}

TEST_F(MultiUndo, SixtyPostsAreAllKeptAndANullPostClearsTheStack)
{
    for (int i = 1; i <= 60; ++i)
        Change(undoer, target, i);
    EXPECT_EQ(60, undoer.CountActions());
    for (int i = 0; i < 60; ++i)
        undoer.Execute(cmd_Undo, nullptr);
    EXPECT_EQ(0, target.value);
    undoer.PostAction(nullptr);
    EXPECT_EQ(0, undoer.CountActions());
    Change(undoer, target, 3);
    EXPECT_FALSE(undoer.Execute(msg_ClearUndo, nullptr));
    EXPECT_EQ(0, undoer.CountActions());
    EXPECT_EQ(0, undoer.GetCurrent());
}

TEST_F(MultiUndo, TheMenuTextsFollowTheStack)
{
    bool enabled = true;
    EXPECT_EQ("Can't Undo\tCtrl+Z", StatusName(undoer, cmd_Undo, enabled));
    EXPECT_FALSE(enabled);
    EXPECT_EQ("Can't Undo", std::string(TMultiUndoer::sLastUndoText.Chars(),
                                        TMultiUndoer::sLastUndoText.Length()));
    EXPECT_EQ("Can't Redo\tCtrl+Shift+Z", StatusName(undoer, cmd_Redo, enabled));
    EXPECT_FALSE(enabled);

    Change(undoer, target, 1);
    EXPECT_EQ("Undo Set\tCtrl+Z", StatusName(undoer, cmd_Undo, enabled));
    EXPECT_TRUE(enabled);
    undoer.Execute(cmd_Undo, nullptr);
    EXPECT_EQ("Redo Set\tCtrl+Shift+Z", StatusName(undoer, cmd_Redo, enabled));
    EXPECT_TRUE(enabled);
    EXPECT_EQ("Redo Set", std::string(TMultiUndoer::sLastRedoText.Chars(),
                                      TMultiUndoer::sLastRedoText.Length()));
}

TEST_F(MultiUndo, ALongUndoTextLosesItsShortcutToTheLimit)
{
    const std::string longText(255, 'u');
    const std::string shorter(250, 'u');
    struct Case {
        const std::string& text;
        std::string expected;
    };
    const Case cases[] = {{longText, longText}, {shorter, shorter + "\tCtrl"}};
    for (const Case& c : cases) {
        undoer.PostAction(new SetValueAction(target, 0, true, c.text.c_str()));
        bool enabled = false;
        EXPECT_EQ(c.expected, StatusName(undoer, cmd_Undo, enabled));
    }
}

TEST_F(MultiUndo, OtherMessagesAndCommandStatusesAreLeftToTheHost)
{
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    unsigned char name[256] = {0};
    SCommandStatus status{cmd_Copy, &enabled, &usesMark, &mark, name};
    EXPECT_TRUE(undoer.Execute(msg_CommandStatus, &status));
    EXPECT_EQ(0, name[0]);
    EXPECT_TRUE(undoer.Execute(cmd_Copy, nullptr));
}

TEST_F(MultiUndo, AFailingToggleKeepsTheActionAndThePosition)
{
    Change(undoer, target, 4);
    SetValueAction::sFailNext = true;
    EXPECT_THROW(undoer.DoUndo(), std::runtime_error);
    EXPECT_EQ(4, target.value);
    EXPECT_EQ(1, undoer.GetCurrent());
    EXPECT_TRUE(undoer.GetActionAt(1)->CanUndo());
    undoer.DoUndo();
    EXPECT_EQ(0, target.value);
}

TEST_F(MultiUndo, TogglersAreTheirOwnInverse)
{
    // Made not done: performed once when posted.
    undoer.PostAction(new SetValueAction(target, 9, false));
    EXPECT_EQ(9, target.value);
    LAction* action = undoer.GetActionAt(1);
    action->Undo();
    action->Undo(); // already undone: no second toggle
    EXPECT_EQ(0, target.value);
    EXPECT_EQ(2, SetValueAction::sToggles);
    action->Redo();
    action->Redo();
    EXPECT_EQ(9, target.value);
    EXPECT_EQ(3, SetValueAction::sToggles);

    // Made done (the change already made): posting leaves the target, undo restores what the
    // action holds, redo brings the change back.
    target.value = 4;
    undoer.PostAction(new SetValueAction(target, 9, true));
    EXPECT_EQ(4, target.value);
    EXPECT_EQ(3, SetValueAction::sToggles);
    undoer.DoUndo();
    EXPECT_EQ(9, target.value);
    undoer.DoRedo();
    EXPECT_EQ(4, target.value);
}

TEST(Toggler, TheListFormTakesTheUndoTextFromTheListAndTheRedoTextFromTheNext)
{
    UseProgramResources();
    struct ListAction : TToggler {
        ListAction() : TToggler(11000, 19, true) {}
        void Toggle() override {}
    } action;
    EXPECT_EQ("Undo Time Change", std::string(action.GetUndoText().Chars(), action.GetUndoText().Length()));
    EXPECT_EQ("Redo Time Change", std::string(action.GetRedoText().Chars(), action.GetRedoText().Length()));
    EXPECT_EQ(TToggler::kKind, action.GetKind());
    static int hookCalls = 0;
    TToggler::SetUndoHook([] { ++hookCalls; });
    action.Undo();
    TToggler::SetUndoHook(nullptr);
    EXPECT_EQ(1, hookCalls);
}
