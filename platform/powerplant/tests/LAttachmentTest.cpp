// Attachments: order and insertion before another, message filtering and the host's answer,
// ownership at the host's destruction, and attachments leaving during an offer.

#include "platform/powerplant/LAttachment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sLog;
int sDestroyed = 0;

class Recorder : public LAttachment
{
public:
    Recorder(std::string name, MessageT message, bool executeHost)
        : LAttachment(message, executeHost), mName(std::move(name))
    {
    }
    ~Recorder() override { ++sDestroyed; }
    void ExecuteSelf(MessageT message, void*) override
    {
        sLog.push_back(mName + ":" + std::to_string(message));
        if (mDeleteSelf)
            delete this;
    }
    std::string mName;
    bool mDeleteSelf = false;
};

// Uses the other pair of names: overrides RunAction and HandleMessage.
class Renamed : public LAttachment
{
public:
    Renamed() : LAttachment(811, true) {}
    void RunAction(MessageT message, void*) override
    {
        sLog.push_back("run:" + std::to_string(message));
    }
    bool HandleMessage(MessageT message, void* ioParam) override
    {
        sLog.push_back("handle");
        return LAttachment::HandleMessage(message, ioParam);
    }
};

class AttachmentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sLog.clear();
        sDestroyed = 0;
    }
};

} // namespace

TEST_F(AttachmentTest, OrderFilterAndTheHostsAnswer)
{
    LAttachable host;
    auto* any = new Recorder("any", msg_AnyMessage, true);
    auto* draw = new Recorder("draw", 811, false);
    auto* first = new Recorder("first", msg_AnyMessage, true);
    host.AddAttachment(any);
    host.AddAttachment(draw);
    host.AddAttachment(first, any); // before "any"
    Recorder stranger("stranger", 1, true);
    auto* last = new Recorder("last", msg_AnyMessage, true);
    host.Attach(last, &stranger); // not on the list: at the end
    EXPECT_EQ(host.GetAttachmentAt(1), first);
    EXPECT_EQ(host.GetAttachmentAt(4), last);
    EXPECT_EQ(any->GetOwnerHost(), &host);

    EXPECT_FALSE(host.ExecuteAttachments(811, nullptr)); // "draw" says no, all still run
    EXPECT_EQ(sLog, (std::vector<std::string>{"first:811", "any:811", "draw:811", "last:811"}));
    sLog.clear();
    EXPECT_TRUE(host.OfferMessage(812, nullptr)); // "draw" does not answer to 812
    EXPECT_EQ(sLog, (std::vector<std::string>{"first:812", "any:812", "last:812"}));

    LAttachable empty;
    EXPECT_TRUE(empty.ExecuteAttachments(811, nullptr));

    sLog.clear();
    Renamed renamed;
    empty.AddAttachment(&renamed, nullptr, false);
    EXPECT_TRUE(empty.ExecuteAttachments(811, nullptr));
    EXPECT_TRUE(empty.ExecuteAttachments(5, nullptr));
    EXPECT_EQ(sLog, (std::vector<std::string>{"handle", "run:811", "handle"}));
    empty.RemoveAttachment(&renamed);
}

TEST_F(AttachmentTest, HostDeletesOwnedAndForgetsTheOthers)
{
    Recorder kept("kept", msg_AnyMessage, true);
    {
        LAttachable host;
        host.AddAttachment(new Recorder("owned", msg_AnyMessage, true));
        host.AddAttachment(&kept, nullptr, false);
    }
    EXPECT_EQ(sDestroyed, 1);
    EXPECT_EQ(kept.GetOwnerHost(), nullptr);

    // An attachment destroyed first leaves its host.
    LAttachable host;
    {
        Recorder temporary("temporary", msg_AnyMessage, true);
        host.AddAttachment(&temporary, nullptr, false);
        EXPECT_EQ(host.CountAttachments(), 1);
    }
    EXPECT_EQ(host.CountAttachments(), 0);

    // Moving to another host takes it off the first.
    LAttachable other;
    auto* moved = new Recorder("moved", msg_AnyMessage, true);
    host.AddAttachment(moved);
    other.AddAttachment(moved);
    EXPECT_EQ(host.CountAttachments(), 0);
    EXPECT_EQ(moved->GetOwnerHost(), &other);
}

TEST_F(AttachmentTest, AttachmentMayDeleteItselfDuringAnOffer)
{
    LAttachable host;
    auto* leaving = new Recorder("leaving", msg_AnyMessage, false);
    leaving->mDeleteSelf = true;
    host.AddAttachment(new Recorder("a", msg_AnyMessage, true));
    host.AddAttachment(leaving);
    host.AddAttachment(new Recorder("b", msg_AnyMessage, true));
    EXPECT_TRUE(host.ExecuteAttachments(3, nullptr));
    EXPECT_EQ(sLog, (std::vector<std::string>{"a:3", "leaving:3", "b:3"}));
    EXPECT_EQ(host.CountAttachments(), 2);
    EXPECT_EQ(sDestroyed, 1);
}

TEST_F(AttachmentTest, TheNewestLivingHostIsTheDefault)
{
    LAttachable outer;
    EXPECT_EQ(LAttachable::GetDefaultAttachable(), &outer);
    {
        LAttachable inner;
        EXPECT_EQ(LAttachable::GetDefaultAttachable(), &inner);
    }
    EXPECT_EQ(LAttachable::GetDefaultAttachable(), nullptr); // cleared, never left dangling
    LAttachable::SetDefaultAttachable(&outer);
    EXPECT_EQ(LAttachable::GetDefaultAttachable(), &outer);
}
