#pragma once
// The sending side of the broadcaster and listener pair: a broadcaster hands each message,
// before BroadcastMessage returns, to its attached listeners that are listening, in the order
// they were attached. Either side's destruction detaches the pair; a broadcaster that goes
// first sends msg_BroadcasterDied (202, itself as the second data word) to its listeners.

#include "platform/powerplant/TArray.h"
#include "platform/powerplant/TMessage.h"

class LListener;

class LBroadcaster
{
public:
    LBroadcaster();
    // A copy broadcasts as the original did but has no listeners of its own.
    LBroadcaster(const LBroadcaster& other);
    LBroadcaster& operator=(const LBroadcaster& other);
    virtual ~LBroadcaster();

    // Attaches a listener unless it is attached already; the listener records the broadcaster.
    void AddListener(LListener* listener);
    void AttachListener(LListener* listener) { AddListener(listener); }
    void RemoveListener(LListener* listener);
    bool HasListener(const LListener* listener) const;
    int32_t CountListeners() const { return mListeners.GetCount(); }

    void StartBroadcasting() { mIsBroadcasting = true; }
    void StopBroadcasting() { mIsBroadcasting = false; }
    bool IsBroadcasting() const { return mIsBroadcasting; }

    // Nothing while broadcasting is off. Listeners may detach, attach or be destroyed while
    // the message goes round; each attached listener gets it at most once.
    virtual void BroadcastMessage(TMessage& message);
    void Broadcast(TMessage& message) { BroadcastMessage(message); }
    void BroadcastMessage(MessageT message, int32_t data1 = 0, void* data2 = nullptr);

private:
    friend class LListener;
    void ListenerDied(LListener* listener);

    TArray<LListener*> mListeners;
    bool mIsBroadcasting = true;
};
