#pragma once
// The message a colour swatch broadcasts: its value message, 0, the swatch, and its colour at
// the time of sending. Listeners check the type before they read the colour.

#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/QuickDraw.h"

class TColourMessage : public TMessage {
public:
    TColourMessage(MessageT message, void* sender, const RGBColor& colour)
        : TMessage(message, 0, sender), mColour(colour)
    {
    }
    ~TColourMessage() override = default;

    RGBColor mColour;
};
