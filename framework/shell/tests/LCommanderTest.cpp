// The command chain: duty states across target switches, restoring the target, destruction,
// command and key dispatch, command status and actions.

#include "framework/shell/LCommander.h"

#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LAction.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gLog;

class TestCommander : public LCommander {
public:
    TestCommander(const char* name, LCommander* super) : LCommander(super), mName(name) {}
    ~TestCommander() override { gLog.push_back("deleted " + mName); }

    bool DoCommand(CommandT command, void* ioParam) override
    {
        if (command == mHandles) {
            gLog.push_back(mName + " did " + std::to_string(command));
            return true;
        }
        return LCommander::DoCommand(command, ioParam);
    }
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override
    {
        if (command == mHandles) {
            outEnabled = true;
            outUsesMark = true;
            outMark = '*';
            return;
        }
        LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
    bool HandleKey(const FrameworkEvent& event) override
    {
        if (event.message == mKey) {
            gLog.push_back(mName + " took key");
            return true;
        }
        return LCommander::HandleKey(event);
    }
    bool MayStopBeingTarget(LCommander* next) override
    {
        return mMayStop && LCommander::MayStopBeingTarget(next);
    }

    std::string mName;
    CommandT mHandles = 0;
    int32_t mKey = -1;
    bool mMayStop = true;
};

// app ─┬─ window1 ─┬─ field1
//      │           └─ field2
//      └─ window2 ─── field3
struct Chain {
    TestCommander* app = new TestCommander("app", nullptr);
    TestCommander* window1 = new TestCommander("window1", app);
    TestCommander* field1 = new TestCommander("field1", window1);
    TestCommander* field2 = new TestCommander("field2", window1);
    TestCommander* window2 = new TestCommander("window2", app);
    TestCommander* field3 = new TestCommander("field3", window2);

    Chain() { LCommander::SetTopCommander(app); }
    ~Chain()
    {
        delete app;
        gLog.clear();
    }
};

class CommanderChain : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Chain c;
};

TEST_F(CommanderChain, SwitchingToAnotherBranchLeavesALatentTrail)
{
    ASSERT_TRUE(LCommander::SwitchTarget(c.field1));
    EXPECT_EQ(LCommander::GetTarget(), c.field1);
    EXPECT_EQ(c.app->GetDutyState(), TriState::On);
    EXPECT_EQ(c.window1->GetDutyState(), TriState::On);
    EXPECT_EQ(c.field1->GetDutyState(), TriState::On);
    EXPECT_EQ(c.field2->GetDutyState(), TriState::Off);

    LCommander::SetMenusNeedUpdate(false);
    ASSERT_TRUE(LCommander::SwitchTarget(c.field3));
    EXPECT_TRUE(LCommander::GetMenusNeedUpdate());
    EXPECT_EQ(c.field1->GetDutyState(), TriState::Latent);
    EXPECT_EQ(c.window1->GetDutyState(), TriState::Off) << "the old branch's top, below the common ancestor";
    EXPECT_EQ(c.app->GetDutyState(), TriState::On);
    EXPECT_EQ(c.window2->GetDutyState(), TriState::On);
    EXPECT_EQ(c.field3->GetDutyState(), TriState::On);

    // Within one branch: the sibling goes Off, the new target On.
    ASSERT_TRUE(LCommander::SwitchTarget(c.window2));
    EXPECT_EQ(c.field3->GetDutyState(), TriState::Off);
    EXPECT_EQ(c.window2->GetDutyState(), TriState::On);
}

TEST_F(CommanderChain, NoTargetThenRestoreComesBackToTheSameCommander)
{
    ASSERT_TRUE(LCommander::SwitchTarget(c.field2));
    ASSERT_TRUE(LCommander::SwitchTarget(nullptr));
    EXPECT_EQ(LCommander::GetTarget(), nullptr);
    EXPECT_EQ(c.field2->GetDutyState(), TriState::Latent);
    EXPECT_EQ(c.window1->GetDutyState(), TriState::Latent);
    EXPECT_EQ(c.app->GetDutyState(), TriState::Off);

    c.app->RestoreTarget();
    EXPECT_EQ(LCommander::GetTarget(), c.field2);
    EXPECT_TRUE(c.app->IsOnDuty() && c.window1->IsOnDuty() && c.field2->IsOnDuty());

    // A latent chain laid by hand leads RestoreTarget there.
    ASSERT_TRUE(LCommander::SwitchTarget(nullptr));
    c.app->SetLatentChain(c.field3);
    c.app->RestoreTarget();
    EXPECT_EQ(LCommander::GetTarget(), c.field3);
}

TEST_F(CommanderChain, ARefusingTargetKeepsEverything)
{
    ASSERT_TRUE(LCommander::SwitchTarget(c.field1));
    c.field1->mMayStop = false;
    EXPECT_FALSE(LCommander::SwitchTarget(c.field3));
    EXPECT_EQ(LCommander::GetTarget(), c.field1);
    EXPECT_EQ(c.field3->GetDutyState(), TriState::Off);
    c.field1->mMayStop = true;
}

TEST_F(CommanderChain, DeletingTheTargetGivesItToTheSupercommander)
{
    ASSERT_TRUE(LCommander::SwitchTarget(c.field1));
    delete c.field1;
    EXPECT_EQ(LCommander::GetTarget(), c.window1);
    EXPECT_TRUE(c.window1->IsOnDuty());
    EXPECT_TRUE(c.app->IsOnDuty());
    EXPECT_EQ(c.window1->GetSubCommanders().GetCount(), 1);

    // A window goes with its sub-commanders, last first.
    ASSERT_TRUE(LCommander::SwitchTarget(c.field2));
    gLog.clear();
    delete c.window1;
    EXPECT_EQ((std::vector<std::string>{"deleted window1", "deleted field2"}), gLog);
    EXPECT_EQ(LCommander::GetTarget(), c.app);
    EXPECT_EQ(c.app->GetSubCommanders().GetCount(), 1);
}

TEST_F(CommanderChain, SubCommandersAreDeletedLastFirst)
{
    auto* field4 = new TestCommander("field4", c.window1);
    (void)field4;
    gLog.clear();
    delete c.window1;
    EXPECT_EQ((std::vector<std::string>{"deleted window1", "deleted field4", "deleted field2", "deleted field1"}),
              gLog);
}

TEST_F(CommanderChain, CommandsAndKeysTravelUpToTheFirstThatHandlesThem)
{
    c.window1->mHandles = 500;
    c.app->mKey = 'k';
    ASSERT_TRUE(LCommander::SwitchTarget(c.field1));
    EXPECT_TRUE(LCommander::GetTarget()->DispatchCommand(500, nullptr));
    EXPECT_FALSE(LCommander::GetTarget()->DispatchCommand(501, nullptr)) << "no one handles 501";

    FrameworkEvent key;
    key.message = 'k';
    EXPECT_TRUE(LCommander::GetTarget()->DispatchKey(key));
    key.message = 'x';
    EXPECT_FALSE(LCommander::GetTarget()->DispatchKey(key));
    EXPECT_EQ((std::vector<std::string>{"window1 did 500", "app took key"}), gLog);

    // The status comes from the handler; at the top an unknown command is disabled.
    bool enabled = true, usesMark = true;
    uint16_t mark = 0;
    unsigned char name[256] = {};
    LCommander::GetTarget()->DispatchCommandStatus(500, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled && usesMark);
    EXPECT_EQ(mark, '*');
    LCommander::GetTarget()->DispatchCommandStatus(501, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled || usesMark);
}

class StopAttachment : public LAttachment {
public:
    explicit StopAttachment(MessageT message) : LAttachment(message, false) {}
    void ExecuteSelf(MessageT message, void*) override { gLog.push_back("attachment " + std::to_string(message)); }
};

TEST_F(CommanderChain, AnAttachmentThatAnswersFalseHandlesTheCommand)
{
    c.window1->mHandles = 500;
    ASSERT_TRUE(LCommander::SwitchTarget(c.field1));
    c.field1->AddAttachment(new StopAttachment(500));
    EXPECT_TRUE(c.field1->DispatchCommand(500, nullptr));
    EXPECT_EQ((std::vector<std::string>{"attachment 500"}), gLog);
}

TEST_F(CommanderChain, ATypedSpaceReachesTheSkyViewFirst)
{
    static int sSpaces = 0;
    sSpaces = 0;
    LCommander::SetSpaceKeyHook([] { ++sSpaces; });
    ASSERT_TRUE(LCommander::SwitchTarget(c.field1));
    FrameworkEvent key;
    key.message = 0x20;
    c.field1->DispatchKey(key);
    key.message = 0x3120; // a space with a key code is not the typed character
    c.field1->DispatchKey(key);
    LCommander::SetSpaceKeyHook(nullptr);
    EXPECT_EQ(sSpaces, 1);
}

class CountedAction : public LAction {
public:
    explicit CountedAction(bool failRedo) : mFailRedo(failRedo) {}
    ~CountedAction() override { gLog.push_back("action deleted"); }
    void Redo() override
    {
        gLog.push_back("redo");
        if (mFailRedo)
            throw std::runtime_error("redo failed");
    }
    void Finalize() override { gLog.push_back("finalize"); }
    bool mFailRedo;
};

TEST_F(CommanderChain, AnActionWithoutAnUndoKeeperIsPerformedFinalisedAndDeletedAtTheTop)
{
    c.field1->SubmitAction(new CountedAction(false));
    EXPECT_EQ((std::vector<std::string>{"redo", "finalize", "action deleted"}), gLog);
    gLog.clear();
    EXPECT_THROW(c.field1->SubmitAction(new CountedAction(true)), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"redo", "action deleted"}), gLog);
}

TEST(SyntheticCommands, OnlyNegativeCommandsWithAPositiveMenuID)
{
    struct Case {
        CommandT command;
        bool synthetic;
        int16_t menu;
        int16_t item;
    };
    const Case cases[] = {
        {-(128 * 65536 + 3), true, 128, 3},
        {-(0x7FFF * 65536 + 0xFFFF), true, 0x7FFF, int16_t(0xFFFF)},
        {-5, false, 0, 0},     // menu id 0
        {0, false, 0, 0},
        {110, false, 0, 0},
        {INT32_MIN, false, 0, 0}, // its negation does not fit; menu id 0x8000 is not positive
    };
    for (const Case& c : cases) {
        int16_t menu = 0, item = 0;
        EXPECT_EQ(LCommander::IsSyntheticCommand(c.command, menu, item), c.synthetic) << c.command;
        if (c.synthetic) {
            EXPECT_EQ(menu, c.menu) << c.command;
            EXPECT_EQ(item, c.item) << c.command;
        }
    }
}

} // namespace
