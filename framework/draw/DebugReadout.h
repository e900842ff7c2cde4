#pragma once
// The drawing statistics read-out: while one is open (the debug floater of ui), the layers and the
// other drawing code write a heading and label/value lines through it into the view being drawn.
// Writers ask for the open read-out first and write nothing when there is none.

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"

class DebugReadout
{
public:
    virtual ~DebugReadout() = default;
    virtual void AddHeading(const LStr255& text) = 0;
    // The label, and the value right-aligned beside it, in the colour; framed when asked.
    virtual void AddLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor& colour) = 0;
    // A frame of the sky has been drawn: the read-out shows the writers' figures of it.
    virtual void FrameDrawn() {}
};

// The open read-out, null when none is open.
DebugReadout* GetOpenDebugReadout();
void SetOpenDebugReadout(DebugReadout* readout);
