#pragma once
// A plain container view (view class 'Well') that paints its whole frame with its background;
// its sub-panes draw over it. No border.

#include "framework/panes/LView.h"

class TWellView : public LView {
public:
    static constexpr OSType kClassID = FourCC("Well");

    explicit TWellView(LStream* stream) : LView(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream) { return new TWellView(stream); }
    ~TWellView() override = default;

    void DrawSelf() override
    {
        TRect16 frame;
        if (GetFrameInLocal(frame))
            EraseWithBackground(frame);
    }
};
