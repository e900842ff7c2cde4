#pragma once
// The hand-over point between a dome networking thread and the scene it received a message for.
// The network thread places the message and waits; the scene's 10 ms poll on the main thread
// carries it out and then releases the thread, on every path (a failing handler included).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

class TValueList;

class TDomeLink
{
public:
    explicit TDomeLink(int32_t port) : mPort(port) {}
    TDomeLink(const TDomeLink&) = delete;
    TDomeLink& operator=(const TDomeLink&) = delete;

    // Network thread: waits until the message was handled (or the link was closed).
    void HandOver(TValueList& message);
    // Main thread: handles a waiting message with the handler; false when none waited. An
    // exception of the handler goes on after the waiting thread was released.
    bool HandleWaiting(const std::function<void(TValueList&)>& handler);
    // Releases a waiting thread without handling its message (the scene goes away).
    void Close();

    bool IsBusy() const;
    int32_t GetPort() const { return mPort; }

private:
    void Release();

    int32_t mPort;
    mutable std::mutex mMutex;
    std::condition_variable mDone;
    TValueList* mMessage = nullptr; // the waiting thread's, not owned
    bool mHandling = false;
    bool mClosed = false;
    uint64_t mHandled = 0;
};
