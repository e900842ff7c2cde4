#pragma once
// A container of controls built from view resources ('PaVi'): it paints nothing, but each time
// it draws it brings the native windows of its leaf panes, at every depth, into line with their
// frames, and in a sky window asks the tool bar to repaint a strip as wide as itself plus 16.

#include "framework/panes/LView.h"

class TPanelView : public LView {
public:
    static constexpr OSType kClassID = FourCC("PaVi");

    explicit TPanelView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TPanelView() override;

    void DrawSelf() override;
    virtual void SyncSubPaneWindows(LView* view);
};
