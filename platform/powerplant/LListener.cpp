// The receiving side of the broadcaster and listener pair.

#include "platform/powerplant/LListener.h"

#include "platform/powerplant/LBroadcaster.h"

LListener::LListener() = default;

LListener::LListener(const LListener& other) : mIsListening(other.mIsListening) {}

LListener& LListener::operator=(const LListener& other)
{
    mIsListening = other.mIsListening;
    return *this;
}

LListener::~LListener()
{
    LBroadcaster* broadcaster = nullptr;
    while (mBroadcasters.FetchItemAt(index_Last, broadcaster)) {
        mBroadcasters.RemoveItemsAt(1, index_Last);
        broadcaster->ListenerDied(this);
    }
}

void LListener::ListenToMessage(TMessage&) {}

bool LListener::HasBroadcaster(const LBroadcaster* broadcaster) const
{
    return mBroadcasters.ContainsItem(const_cast<LBroadcaster*>(broadcaster));
}

void LListener::AddBroadcaster(LBroadcaster* broadcaster)
{
    if (!mBroadcasters.ContainsItem(broadcaster))
        mBroadcasters.AddItem(broadcaster);
}

void LListener::RemoveBroadcaster(LBroadcaster* broadcaster)
{
    mBroadcasters.Remove(broadcaster);
}
