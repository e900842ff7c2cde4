#pragma once
// What a scroll bar broadcasts for a scroll action: the message number, the value (the thumb
// position, or 0), the bar as the second data word and again in its own field, and the part
// (20, 21 a line; 22, 23 a page; 129 the thumb tracking; 0 the thumb released).

#include "platform/powerplant/TMessage.h"

#include <cstdint>

class LPane;

class TScrollerMessage : public TMessage {
public:
    // The data word is the broadcasting object as its listeners know it (the control).
    TScrollerMessage(MessageT message, int32_t value, void* barWord, LPane* bar, int16_t part)
        : TMessage(message, value, barWord), mValue(value), mBar(bar), mPart(part)
    {
    }

    int32_t GetValue() const { return mValue; }
    LPane* GetBar() const { return mBar; }
    int16_t GetPart() const { return mPart; }

private:
    int32_t mValue;
    LPane* mBar;
    int16_t mPart;
};
