#pragma once
// The off-screen view's buffer over the rendering base's screen environment (a 32-bit DIB
// section), owned by the buffer. Installed as the framework's off-screen buffer maker.

#include "framework/panes/LOffscreenView.h"
#include "render/offscreen/TScreenEnvironment.h"

class TScreenEnvironmentBuffer : public LOffscreenBuffer
{
public:
    bool HasOffscreen() const override { return mEnvironment.HasOffscreen(); }
    bool Configure(uint8_t kind, const Rect& bounds, Point origin) override
    {
        return mEnvironment.Configure(kind, bounds, origin, nullptr);
    }
    void BeginDraw() override { mEnvironment.BeginDraw(); }
    void EndDraw() override { mEnvironment.EndDraw(); }
    HDC GetBufferDC() const override { return mEnvironment.GetDC(); }
    void BlitToPort() override { mEnvironment.BlitToPort(nullptr); }

    TScreenEnvironment& GetEnvironment() { return mEnvironment; }
    static LOffscreenBuffer* Make() { return new TScreenEnvironmentBuffer; }

private:
    TScreenEnvironment mEnvironment;
};
