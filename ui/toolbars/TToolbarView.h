#pragma once
// The base of every tool bar: a view of buttons, pop-ups and read-outs that is also a link of the
// command chain, draws a separator along its bottom edge, may take its background from the
// theme's tool bar picture, and moves out of sight upwards (or back) while its neighbour pane
// takes over (or gives back) the room.

#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "skyview/window/TShowHidePane.h"

#include <cstdint>

class TToolbarView : public LView, public LCommander, public TShowHidePane {
public:
    static constexpr OSType kClassID = FourCC("xToo");

    // The view record, then the tool bar record: a spare flag, the textured-background flag and
    // the neighbour's pane id (6 bytes; a shorter record fails in the stream).
    explicit TToolbarView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TToolbarView() override;

    void DrawSelf() override;
    void OnCreationComplete() override;
    void ToggleShown() override;

    bool HasTexturedBackground() const { return mTexturedBackground; }
    int32_t GetNeighbourPaneID() const { return mNeighbourPaneID; }

protected:
    bool mTexturedBackground = false;
    int32_t mNeighbourPaneID = 0; // 0: no neighbour
};
