#pragma once
// The receiving side of the broadcaster and listener pair. A listener is listening after
// construction; while it is not, broadcasters pass it by. Its destruction detaches it from
// every broadcaster it listens to.

#include "platform/powerplant/TArray.h"
#include "platform/powerplant/TMessage.h"

class LBroadcaster;

class LListener
{
public:
    LListener();
    // A copy listens as the original did but is attached to no broadcaster.
    LListener(const LListener& other);
    LListener& operator=(const LListener& other);
    virtual ~LListener();

    // Receives each message of the broadcasters it is attached to while listening.
    virtual void ListenToMessage(TMessage& message);

    void StartListening() { mIsListening = true; }
    void StopListening() { mIsListening = false; }
    bool IsListening() const { return mIsListening; }

    bool HasBroadcaster(const LBroadcaster* broadcaster) const;
    int32_t CountBroadcasters() const { return mBroadcasters.GetCount(); }

private:
    friend class LBroadcaster;
    void AddBroadcaster(LBroadcaster* broadcaster);
    void RemoveBroadcaster(LBroadcaster* broadcaster);

    TArray<LBroadcaster*> mBroadcasters;
    bool mIsListening = true;
};
