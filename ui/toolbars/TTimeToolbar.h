#pragma once
// The sky window's time and view tool bar: a scene tool bar that keeps its centre pane 'Cent'
// centred as its width changes and whose left edge follows the right edge of a side-panel area
// beside it (message 23241 from the tabs view); an area that starts below the bar leaves it
// across its window.

#include "ui/toolbars/TNCToolbarView.h"

constexpr MessageT msg_SidePanelFrameChanged = 23241;

class TTimeToolbar : public TNCToolbarView {
public:
    static constexpr OSType kClassID = FourCC("TiTo");

    explicit TTimeToolbar(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void ListenToMessage(TMessage& message) override;
};
