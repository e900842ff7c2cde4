#pragma once
// A situation's animation agents, owned, in the order they were added. At most one agent runs
// per animated thing: a new agent replaces the first older one that it applies to. Stepping and
// finishing walk the list in order and tolerate an agent removing itself (or another) meanwhile;
// a removed agent is never touched again. Main thread.

#include <cstdint>
#include <vector>

class TAgent;
class TValueList;

class TAgentList
{
public:
    TAgentList() = default;
    // Deletes the remaining agents without finishing them.
    ~TAgentList();
    TAgentList(const TAgentList&) = delete;
    TAgentList& operator=(const TAgentList&) = delete;

    // Deletes the first agent that applies to the new one (unless it is the new one itself,
    // which is then only moved), then appends the new one. The list owns it. An agent listed
    // already is moved to the end, never listed twice.
    void AddAgent(TAgent* agent);
    // Takes the agent out and deletes it; nothing for an agent the list does not hold.
    void RemoveAgent(TAgent* agent);
    void StepAgents();
    bool AnyAgentRunning() const;
    void FinishAllAgents();
    // From the end, without finishing (the situation's destructor, before its layers go).
    void DeleteAllAgents();
    void ReadFromValueList(TValueList& values);
    void WriteToValueList(TValueList& values);

    int32_t CountAgents() const { return int32_t(mAgents.size()); }
    TAgent* GetAgentAt(int32_t index) const; // 0-based; null outside
    bool HoldsAgent(const TAgent* agent) const;

private:
    enum class Walk { Step, Finish };
    void WalkAgents(Walk walk);
    // Removes the entry at index without deleting it, keeping the walk's position right.
    void TakeOutAt(std::size_t index);

    std::vector<TAgent*> mAgents; // owned
    std::size_t mWalkIndex = 0;   // the next agent of a running walk
    bool mWalking = false;
};
