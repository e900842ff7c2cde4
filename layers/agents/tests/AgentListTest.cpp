// The agent list's rules (one replacement, removal while stepping, finishing and deleting) and
// the fading value agents on a stand-in clock.

#include "layers/agents/TAgentList.h"

#include "layers/agents/TAgent.h"
#include "layers/agents/TFadingDoubleAgent.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

// An agent that records what happens to it, applies to agents of the same tag and may run an
// action when stepped.
class ProbeAgent : public TAgent
{
public:
    ProbeAgent(AgentSituation* situation, std::string tag, std::vector<std::string>* journal)
        : TAgent(situation), mTag(std::move(tag)), mJournal(journal)
    {
    }
    ~ProbeAgent() override { mJournal->push_back("deleted " + mTag); }
    bool AppliesTo(const TAgent* other) const override
    {
        const auto* probe = dynamic_cast<const ProbeAgent*>(other);
        return probe != nullptr && probe->mTag == mTag && appliesToItself;
    }
    void Step() override
    {
        mJournal->push_back("stepped " + mTag);
        if (onStep)
            onStep(this);
    }
    void Finish() override
    {
        mJournal->push_back("finished " + mTag);
        RemoveSelf();
    }

    bool appliesToItself = true;
    std::function<void(ProbeAgent*)> onStep;

private:
    std::string mTag;
    std::vector<std::string>* mJournal;
};

class AgentList : public testing::Test
{
protected:
    ProbeAgent* Add(const std::string& tag)
    {
        auto* agent = new ProbeAgent(&situation, tag, &journal);
        situation.agents.AddAgent(agent);
        return agent;
    }
    std::vector<std::string> journal;
    FakeSituation situation;
};

} // namespace

TEST_F(AgentList, ANewAgentReplacesOnlyTheFirstThatAppliesToIt)
{
    ProbeAgent* first = Add("a");
    first->appliesToItself = false; // lets a second "a" agent join beside it
    ProbeAgent* other = Add("b");
    ProbeAgent* second = Add("a");
    first->appliesToItself = true;
    ASSERT_EQ(situation.agents.CountAgents(), 3);

    ProbeAgent* newest = new ProbeAgent(&situation, "a", &journal);
    situation.agents.AddAgent(newest);
    EXPECT_EQ(journal, std::vector<std::string>{"deleted a"});
    ASSERT_EQ(situation.agents.CountAgents(), 3);
    EXPECT_EQ(situation.agents.GetAgentAt(0), other);
    EXPECT_EQ(situation.agents.GetAgentAt(1), second);
    EXPECT_EQ(situation.agents.GetAgentAt(2), newest);
}

TEST_F(AgentList, AnAgentAlreadyListedMovesToTheEndAndIsNeverListedTwice)
{
    ProbeAgent* mover = Add("m");
    Add("x");
    situation.agents.AddAgent(mover);
    ASSERT_EQ(situation.agents.CountAgents(), 2);
    EXPECT_EQ(situation.agents.GetAgentAt(1), mover);

    // Even one that does not claim to replace itself: listed twice, it would be deleted twice.
    mover->appliesToItself = false;
    ProbeAgent* last = Add("y");
    situation.agents.AddAgent(mover);
    ASSERT_EQ(situation.agents.CountAgents(), 3);
    EXPECT_EQ(situation.agents.GetAgentAt(1), last);
    EXPECT_EQ(situation.agents.GetAgentAt(2), mover);
    EXPECT_TRUE(journal.empty());
}

TEST_F(AgentList, SteppingToleratesRemovalsOfTheCurrentAndOtherAgents)
{
    ProbeAgent* a = Add("a");
    ProbeAgent* b = Add("b");
    ProbeAgent* c = Add("c");
    ProbeAgent* d = Add("d");
    // b finishes itself, c removes a (already stepped) and d (not yet stepped).
    b->onStep = [](ProbeAgent* self) { self->Finish(); };
    c->onStep = [&](ProbeAgent*) {
        situation.agents.RemoveAgent(a);
        situation.agents.RemoveAgent(d);
    };
    situation.agents.StepAgents();
    EXPECT_EQ(journal, (std::vector<std::string>{"stepped a", "stepped b", "finished b", "deleted b", "stepped c",
                                                 "deleted a", "deleted d"}));
    ASSERT_EQ(situation.agents.CountAgents(), 1);
    EXPECT_EQ(situation.agents.GetAgentAt(0), c);
}

TEST_F(AgentList, FinishingEmptiesTheListAndDeletingFinishesNothing)
{
    EXPECT_FALSE(situation.agents.AnyAgentRunning());
    situation.agents.StepAgents();
    Add("a");
    Add("b");
    EXPECT_TRUE(situation.agents.AnyAgentRunning());
    situation.agents.FinishAllAgents();
    EXPECT_EQ(situation.agents.CountAgents(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"finished a", "deleted a", "finished b", "deleted b"}));

    journal.clear();
    Add("c");
    Add("d");
    situation.agents.DeleteAllAgents();
    EXPECT_EQ(journal, (std::vector<std::string>{"deleted d", "deleted c"}));
}

TEST(FadingDoubleAgent, MovesOneUnitPerDurationAndStoresTheTargetExactly)
{
    StStandInClock clock;
    FakeSituation situation;
    double brightness = 0.2;
    situation.agents.AddAgent(new TFadingDoubleAgent(&situation, &brightness, 0.7, 2.0));
    AdvanceSeconds(0.5);
    situation.agents.StepAgents();
    EXPECT_NEAR(brightness, 0.45, 1e-9);
    AdvanceSeconds(0.5);
    situation.agents.StepAgents();
    EXPECT_EQ(brightness, 0.7);
    EXPECT_EQ(situation.agents.CountAgents(), 0);

    // Falling, and a target equal to the value: finished at the first step.
    double level = 1.0;
    situation.agents.AddAgent(new TFadingDoubleAgent(&situation, &level, 1.0, 2.0));
    situation.agents.StepAgents();
    EXPECT_EQ(level, 1.0);
    EXPECT_EQ(situation.agents.CountAgents(), 0);
    // Without a value it still removes itself.
    situation.agents.AddAgent(new TFadingDoubleAgent(&situation, nullptr, 1.0, 2.0));
    situation.agents.FinishAllAgents();
    EXPECT_EQ(situation.agents.CountAgents(), 0);
}

TEST(FadingDoubleAgent, DurationsAreClampedToTheirRange)
{
    StStandInClock clock;
    struct Case {
        double asked;
        double used;
    };
    const Case cases[] = {{0.01, 0.02}, {500.0, 100.0}, {-1.0, 0.02}, {3.0, 3.0}};
    for (const Case& c : cases) {
        double value = 0.0;
        TFadingDoubleAgent agent(nullptr, &value, 1.0, c.asked);
        EXPECT_EQ(agent.GetDuration(), c.used) << c.asked;
    }
}
