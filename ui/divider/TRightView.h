#pragma once
// A plain view that holds what lies right of the side panels: its left edge follows the
// side-panel tab strip, so that its contents always start at the strip's edge.

#include "framework/panes/LView.h"
#include "platform/powerplant/LListener.h"

class TRightView : public LView, public LListener {
public:
    static constexpr OSType kClassID = FourCC("rSiz");

    explicit TRightView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TRightView() override;

    void ListenToMessage(TMessage& message) override;
};
