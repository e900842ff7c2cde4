#include "layers/agents/TAgentList.h"

#include "layers/agents/TAgent.h"

#include <algorithm>

TAgentList::~TAgentList()
{
    DeleteAllAgents();
}

void TAgentList::AddAgent(TAgent* agent)
{
    if (agent == nullptr)
        return;
    for (std::size_t i = 0; i < mAgents.size(); ++i) {
        TAgent* older = mAgents[i];
        if (!older->AppliesTo(agent))
            continue;
        TakeOutAt(i);
        if (older != agent)
            delete older;
        break;
    }
    // An agent listed already moves to the end: listed twice it would be deleted twice.
    const auto listed = std::find(mAgents.begin(), mAgents.end(), agent);
    if (listed != mAgents.end())
        TakeOutAt(std::size_t(listed - mAgents.begin()));
    mAgents.push_back(agent);
}

void TAgentList::RemoveAgent(TAgent* agent)
{
    const auto found = std::find(mAgents.begin(), mAgents.end(), agent);
    if (found == mAgents.end())
        return;
    TakeOutAt(std::size_t(found - mAgents.begin()));
    delete agent;
}

void TAgentList::TakeOutAt(std::size_t index)
{
    mAgents.erase(mAgents.begin() + std::ptrdiff_t(index));
    if (mWalking && index < mWalkIndex)
        --mWalkIndex;
}

void TAgentList::WalkAgents(Walk walk)
{
    // A nested walk (an agent stepping the list) keeps the outer one's position.
    const bool wasWalking = mWalking;
    const std::size_t outerIndex = mWalkIndex;
    mWalking = true;
    mWalkIndex = 0;
    try {
        while (mWalkIndex < mAgents.size()) {
            TAgent* agent = mAgents[mWalkIndex++];
            if (walk == Walk::Step)
                agent->Step();
            else
                agent->Finish();
        }
    } catch (...) {
        mWalking = wasWalking;
        mWalkIndex = outerIndex;
        throw;
    }
    mWalking = wasWalking;
    mWalkIndex = outerIndex;
}

void TAgentList::StepAgents()
{
    WalkAgents(Walk::Step);
}

void TAgentList::FinishAllAgents()
{
    WalkAgents(Walk::Finish);
}

bool TAgentList::AnyAgentRunning() const
{
    return std::any_of(mAgents.begin(), mAgents.end(), [](const TAgent* a) { return a->IsRunning(); });
}

void TAgentList::DeleteAllAgents()
{
    while (!mAgents.empty()) {
        TAgent* agent = mAgents.back();
        mAgents.pop_back();
        delete agent;
    }
    mWalkIndex = 0;
}

void TAgentList::ReadFromValueList(TValueList& values)
{
    for (std::size_t i = 0; i < mAgents.size(); ++i)
        mAgents[i]->ReadFromValueList(values);
}

void TAgentList::WriteToValueList(TValueList& values)
{
    for (std::size_t i = 0; i < mAgents.size(); ++i)
        mAgents[i]->WriteToValueList(values);
}

TAgent* TAgentList::GetAgentAt(int32_t index) const
{
    if (index < 0 || std::size_t(index) >= mAgents.size())
        return nullptr;
    return mAgents[std::size_t(index)];
}

bool TAgentList::HoldsAgent(const TAgent* agent) const
{
    return std::find(mAgents.begin(), mAgents.end(), agent) != mAgents.end();
}
