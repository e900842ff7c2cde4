#pragma once
// A plain view that holds what lies right of the side panels: its left edge follows the
// side-panel tab strip, so that its contents always start at the strip's edge. Its user value
// names the listener-link list (RidL) of the panes it hears, linked once the layout is built
// (0: it hears no pane of the layout).

#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"

class TRightView : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("rSiz");

    explicit TRightView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TRightView() override;

    void OnCreationComplete() override;
    void ListenToMessage(TMessage& message) override;
};
