// The sending side of the broadcaster and listener pair.

#include "platform/powerplant/LBroadcaster.h"

#include "platform/powerplant/LListener.h"

LBroadcaster::LBroadcaster() = default;

LBroadcaster::LBroadcaster(const LBroadcaster& other) : mIsBroadcasting(other.mIsBroadcasting) {}

LBroadcaster& LBroadcaster::operator=(const LBroadcaster& other)
{
    mIsBroadcasting = other.mIsBroadcasting;
    return *this;
}

LBroadcaster::~LBroadcaster()
{
    // Listeners still attached learn that the broadcaster goes away (whatever the broadcasting
    // switch says, so that none keeps a pointer to it), then the pair is undone.
    TMessage died(msg_BroadcasterDied, 0, this);
    {
        TArrayIterator<LListener*> iterator(mListeners);
        LListener* listener = nullptr;
        while (iterator.Next(listener))
            if (listener->IsListening())
                listener->ListenToMessage(died);
    }
    LListener* listener = nullptr;
    while (mListeners.FetchItemAt(index_Last, listener)) {
        mListeners.RemoveItemsAt(1, index_Last);
        listener->RemoveBroadcaster(this);
    }
}

void LBroadcaster::AddListener(LListener* listener)
{
    if (listener == nullptr || mListeners.ContainsItem(listener))
        return;
    mListeners.AddItem(listener);
    listener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* listener)
{
    if (listener == nullptr || !mListeners.ContainsItem(listener))
        return;
    mListeners.Remove(listener);
    listener->RemoveBroadcaster(this);
}

bool LBroadcaster::HasListener(const LListener* listener) const
{
    return mListeners.ContainsItem(const_cast<LListener*>(listener));
}

void LBroadcaster::BroadcastMessage(TMessage& message)
{
    if (!mIsBroadcasting)
        return;
    // The iterator follows removals, and ends if a listener destroys this broadcaster; nothing
    // of the broadcaster is touched after the walk.
    TArrayIterator<LListener*> iterator(mListeners);
    LListener* listener = nullptr;
    while (iterator.Next(listener))
        if (listener->IsListening())
            listener->ListenToMessage(message);
}

void LBroadcaster::BroadcastMessage(MessageT message, int32_t data1, void* data2)
{
    TMessage record(message, data1, data2);
    BroadcastMessage(record);
}

void LBroadcaster::ListenerDied(LListener* listener)
{
    mListeners.Remove(listener);
}
