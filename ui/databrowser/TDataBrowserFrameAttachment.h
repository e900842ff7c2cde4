#pragma once
// Outlines the area that holds a browser in a side panel: the host's frame inset by 9 pixels,
// in grey, drawn when the host is drawn. The host owns it.

#include "math/Points.h"
#include "platform/powerplant/LAttachment.h"

class TDataBrowser;

class TDataBrowserFrameAttachment : public LAttachment {
public:
    explicit TDataBrowserFrameAttachment(TDataBrowser* browser);
    void ExecuteSelf(MessageT message, void* ioParam) override;
    void DrawFrame(MessageT message, const TRect16& rect);

private:
    TDataBrowser* mBrowser; // not owned; drawing does not use it
};
