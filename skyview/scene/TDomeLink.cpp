#include "skyview/scene/TDomeLink.h"

void TDomeLink::HandOver(TDomeTCPMessage& message)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (mClosed)
        return;
    // One message at a time: a second thread waits for the first to be handled.
    mDone.wait(lock, [this] { return mMessage == nullptr || mClosed; });
    if (mClosed)
        return;
    mMessage = &message;
    const uint64_t ticket = mHandled;
    mDone.wait(lock, [this, ticket] { return mHandled != ticket || mClosed; });
}

bool TDomeLink::HandleWaiting(const std::function<void(TDomeTCPMessage&)>& handler)
{
    TDomeTCPMessage* message = nullptr;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mMessage == nullptr || mHandling)
            return false;
        message = mMessage;
        mHandling = true;
    }
    try {
        if (handler)
            handler(*message);
    } catch (...) {
        Release();
        throw;
    }
    Release();
    return true;
}

void TDomeLink::Release()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mMessage = nullptr;
        mHandling = false;
        ++mHandled;
    }
    mDone.notify_all();
}

void TDomeLink::Close()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mClosed = true;
        mMessage = nullptr;
    }
    mDone.notify_all();
}

bool TDomeLink::IsBusy() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHandling;
}

TDomeTCPMessage* TDomeLink::GetMessageInHand() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mHandling ? mMessage : nullptr;
}
