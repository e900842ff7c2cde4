#pragma once
// The dome message server's part of the start-up: in the dome editions its receive and reply
// thread pools are prepared, each the size of the dome connection limit. None of the server's
// threads starts here; they start with the server itself.

#include <cstdint>

// What the start-up asks of the dome message server; its own subsystem installs it.
class IStartupDomeServer {
public:
    virtual ~IStartupDomeServer() = default;
    virtual void CreateReceivePool(int32_t connections) = 0;
    // The receive-queue reader takes its messages from the receive master's queue.
    virtual void ConnectReceiveQueue() = 0;
    virtual void CreateReplyPool(int32_t connections) = 0;
};

// Nothing outside the dome editions.
void PrepareDomePools(bool domeEdition, int32_t connections, IStartupDomeServer& server);
