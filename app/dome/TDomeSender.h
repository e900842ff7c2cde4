#pragma once
// What carries a dome message to a peer machine: the host and port, the sender id and up to
// three value lists (requests, document state, preferences; each may be null). A sender copies
// the lists before it returns and sends later; the caller keeps its lists. The dome transport
// installs the program's sender; without one nothing is sent.

#include <cstdint>

class LString;
class TValueList;

class TDomeSender {
public:
    virtual ~TDomeSender() = default;
    virtual void Send(const LString& host, int32_t port, int32_t senderId, const TValueList* requests,
        const TValueList* state, const TValueList* prefs) = 0;
};

// The program's sender (not owned; null: none).
void SetDomeSender(TDomeSender* sender);
TDomeSender* GetDomeSender();
