// Broadcasters and listeners: delivery order and switches, attaching once, changes during a
// broadcast, and both orders of destruction.

#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sLog;

class Recorder : public LListener
{
public:
    explicit Recorder(std::string name) : mName(std::move(name)) {}
    void ListenToMessage(TMessage& message) override
    {
        sLog.push_back(mName + ":" + std::to_string(message.mMessage));
        if (message.mMessage == msg_BroadcasterDied)
            mDiedSender = message.mData2;
        if (mOnMessage)
            mOnMessage(message);
    }
    std::string mName;
    void* mDiedSender = nullptr;
    std::function<void(TMessage&)> mOnMessage;
};

class BroadcasterTest : public ::testing::Test
{
protected:
    void SetUp() override { sLog.clear(); }
};

} // namespace

TEST_F(BroadcasterTest, DeliversInOrderToListeningListenersOnce)
{
    LBroadcaster broadcaster;
    Recorder a("a"), b("b"), c("c");
    broadcaster.AddListener(&b);
    broadcaster.AddListener(&a);
    broadcaster.AttachListener(&b); // already attached: nothing
    broadcaster.AddListener(&c);
    EXPECT_EQ(broadcaster.CountListeners(), 3);
    EXPECT_TRUE(a.HasBroadcaster(&broadcaster));

    broadcaster.BroadcastMessage(7, 1, nullptr);
    EXPECT_EQ(sLog, (std::vector<std::string>{"b:7", "a:7", "c:7"}));

    sLog.clear();
    a.StopListening();
    broadcaster.BroadcastMessage(8);
    a.StartListening();
    broadcaster.StopBroadcasting();
    broadcaster.BroadcastMessage(9);
    broadcaster.StartBroadcasting();
    broadcaster.RemoveListener(&c);
    EXPECT_FALSE(c.HasBroadcaster(&broadcaster));
    TMessage ten(10, 5, &a);
    broadcaster.Broadcast(ten);
    EXPECT_EQ(sLog, (std::vector<std::string>{"b:8", "c:8", "b:10", "a:10"}));
}

TEST_F(BroadcasterTest, ListenersMayLeaveOrDieDuringABroadcast)
{
    LBroadcaster broadcaster;
    Recorder first("first"), third("third"), late("late");
    auto* second = new Recorder("second");
    first.mOnMessage = [&](TMessage&) { delete second; }; // a later listener dies
    third.mOnMessage = [&](TMessage&) {
        broadcaster.RemoveListener(&third); // leaves itself
        broadcaster.AddListener(&late);     // a new one joins
    };
    broadcaster.AddListener(&first);
    broadcaster.AddListener(second);
    broadcaster.AddListener(&third);
    broadcaster.BroadcastMessage(1);
    EXPECT_EQ(sLog, (std::vector<std::string>{"first:1", "third:1", "late:1"}));
    EXPECT_EQ(broadcaster.CountListeners(), 2);
}

TEST_F(BroadcasterTest, BroadcasterDestroyedFirstSends202AndDetaches)
{
    Recorder a("a"), quiet("quiet");
    LBroadcaster* sender = nullptr;
    {
        LBroadcaster broadcaster;
        sender = &broadcaster;
        broadcaster.AddListener(&a);
        broadcaster.AddListener(&quiet);
        quiet.StopListening();
        broadcaster.StopBroadcasting(); // the farewell goes out all the same
    }
    EXPECT_EQ(sLog, (std::vector<std::string>{"a:202"}));
    EXPECT_EQ(a.mDiedSender, sender);
    EXPECT_EQ(a.CountBroadcasters(), 0);
    EXPECT_EQ(quiet.CountBroadcasters(), 0);
}

TEST_F(BroadcasterTest, ListenerDestroyedFirstLeavesEveryBroadcaster)
{
    LBroadcaster one, two;
    {
        Recorder a("a");
        one.AddListener(&a);
        two.AddListener(&a);
        EXPECT_EQ(a.CountBroadcasters(), 2);
    }
    EXPECT_EQ(one.CountListeners(), 0);
    EXPECT_EQ(two.CountListeners(), 0);
    one.BroadcastMessage(3);
    EXPECT_TRUE(sLog.empty());
}

TEST_F(BroadcasterTest, AListenerMayDestroyTheBroadcasterMidBroadcast)
{
    auto* broadcaster = new LBroadcaster;
    Recorder killer("killer"), after("after");
    killer.mOnMessage = [&](TMessage& message) {
        if (message.mMessage == 5)
            delete broadcaster;
    };
    broadcaster->AddListener(&killer);
    broadcaster->AddListener(&after);
    broadcaster->BroadcastMessage(5);
    // The farewell reaches both; the interrupted broadcast goes no further.
    EXPECT_EQ(sLog, (std::vector<std::string>{"killer:5", "killer:202", "after:202"}));
    EXPECT_EQ(after.CountBroadcasters(), 0);
}
