#pragma once
// What an animation agent needs of the situation that runs it: the situation's agent list. The
// situation (sky view) implements it; the layer machinery below it sees only this.

class TAgentList;

class AgentSituation
{
public:
    virtual ~AgentSituation() = default;
    virtual TAgentList& GetAgents() = 0;
};
