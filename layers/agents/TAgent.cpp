#include "layers/agents/TAgent.h"

#include "layers/agents/AgentSituation.h"
#include "layers/agents/TAgentList.h"

bool TAgent::AppliesTo(const TAgent*) const
{
    return false;
}

void TAgent::RemoveSelf()
{
    if (mSituation != nullptr)
        mSituation->GetAgents().RemoveAgent(this);
    else
        delete this;
}
