#pragma once
// A small timed animation owned by a situation's agent list: stepped once per frame, it may
// finish and remove itself (the list deletes it) from inside Step or Finish.

class AgentSituation;
class TValueList;

class TAgent
{
public:
    explicit TAgent(AgentSituation* situation) : mSituation(situation) {}
    virtual ~TAgent() = default;
    TAgent(const TAgent&) = delete;
    TAgent& operator=(const TAgent&) = delete;

    // Whether the newly added other agent takes this one's place (the list then deletes this).
    virtual bool AppliesTo(const TAgent* other) const;
    // Whether the agent still changes something; the scene keeps redrawing while one does.
    virtual bool IsRunning() const { return true; }
    virtual void Step() {}
    // Goes to the end state at once; the fading agents then remove themselves.
    virtual void Finish() {}
    virtual void ReadFromValueList(TValueList&) {}
    virtual void WriteToValueList(TValueList&) {}

    AgentSituation* GetSituation() const { return mSituation; }

protected:
    // Takes this agent out of its situation's list, which deletes it: touch nothing afterwards.
    void RemoveSelf();

private:
    AgentSituation* mSituation; // not owned
};
