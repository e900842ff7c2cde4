#pragma once
// The record a broadcaster hands to its listeners: a message number and two data words (the
// second pointer-sized). Messages with more data derive from it.

#include <cstdint>

using MessageT = int32_t;

// Sent by a broadcaster that is being destroyed, with itself as the second data word.
constexpr MessageT msg_BroadcasterDied = 202;

class TMessage
{
public:
    explicit TMessage(MessageT message = 0, int32_t data1 = 0, void* data2 = nullptr)
        : mMessage(message), mData1(data1), mData2(data2)
    {
    }
    virtual ~TMessage() = default;

    MessageT GetMessage() const { return mMessage; }
    int32_t GetData1() const { return mData1; }
    void* GetData2() const { return mData2; }
    // The first data word under its listener-side name: a control's new value, 0 for most
    // notifications.
    int32_t GetParam() const { return mData1; }
    // The second data word, which most broadcasters fill with themselves.
    void* GetBroadcaster() const { return mData2; }

    MessageT mMessage;
    int32_t mData1;
    void* mData2;
};
