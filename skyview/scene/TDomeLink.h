#pragma once
// The hand-over point between a dome networking thread and the scene it received a message for.
// The network thread places the message and waits; the scene's 10 ms poll on the main thread
// carries it out and then releases the thread, on every path (a failing handler included).

#include "foundation/valuelist/TValueList.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

// One received dome message, split into its parts; any part may be missing.
struct TDomeTCPMessage {
    bool kindIsR = false; // the header's kind: "R" (false for "L" or a header that was not valid)
    std::unique_ptr<TValueList> statePart;    // part 2: document state
    std::unique_ptr<TValueList> settingsPart; // part 3: preferences, for requests 6 and 7
    std::unique_ptr<TValueList> requestPart;  // part 1: the requests, and a status report's values
    std::string peerAddress;                  // the sender's IPv4 address, dotted
    int32_t replyPort = 0;                    // where the sender listens for answers
};

class TDomeLink
{
public:
    explicit TDomeLink(int32_t port) : mPort(port) {}
    TDomeLink(const TDomeLink&) = delete;
    TDomeLink& operator=(const TDomeLink&) = delete;

    // Network thread: waits until the message was handled (or the link was closed).
    void HandOver(TDomeTCPMessage& message);
    // Main thread: handles a waiting message with the handler; false when none waited. An
    // exception of the handler goes on after the waiting thread was released.
    bool HandleWaiting(const std::function<void(TDomeTCPMessage&)>& handler);
    // Main thread: the message being handled, null outside a hand-over (the request actions that
    // use it do nothing then).
    TDomeTCPMessage* GetMessageInHand() const;
    // Releases a waiting thread without handling its message (the scene goes away).
    void Close();

    bool IsBusy() const;
    int32_t GetPort() const { return mPort; }

private:
    void Release();

    int32_t mPort;
    mutable std::mutex mMutex;
    std::condition_variable mDone;
    TDomeTCPMessage* mMessage = nullptr; // the waiting thread's, not owned
    bool mHandling = false;
    bool mClosed = false;
    uint64_t mHandled = 0;
};
