// The separator line.

#include "framework/controls/LSeparatorLine.h"

#include "framework/draw/TCorvaneGDI.h"

LRegisteredObject* LSeparatorLine::CreateFromStream(LStream* stream)
{
    return new LSeparatorLine(stream);
}

void LSeparatorLine::DrawSelf()
{
    TRect16 r;
    GetFrameInLocal(r);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const RGBColor shadow{53456, 51400, 45232};
    const RGBColor highlight{65535, 65535, 65535};
    if (r.right - r.left > r.bottom - r.top) {
        port.SetForeColour(shadow);
        port.MoveTo(r.left, r.top);
        port.LineTo(r.right - 1, r.top);
        port.SetForeColour(highlight);
        port.MoveTo(r.left, r.top + 1);
        port.LineTo(r.right - 1, r.top + 1);
    } else {
        port.SetForeColour(shadow);
        port.MoveTo(r.left, r.top);
        port.LineTo(r.left, r.bottom - 1);
        port.SetForeColour(highlight);
        port.MoveTo(r.left + 1, r.top);
        port.LineTo(r.left + 1, r.bottom - 1);
    }
}
