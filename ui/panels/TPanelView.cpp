// The panel view.
#include "ui/panels/TPanelView.h"

#include "skyview/window/TSkyWindow.h"
#include "ui/toolbars/TNCToolbarView.h"

TPanelView::TPanelView(LStream* stream) : LView(stream) {}

LRegisteredObject* TPanelView::CreateFromStream(LStream* stream) { return new TPanelView(stream); }

TPanelView::~TPanelView() = default;

void TPanelView::SyncSubPaneWindows(LView* view)
{
    if (view == nullptr)
        return;
    for (LPane* pane : std::vector<LPane*>(view->GetSubPanes())) {
        if (auto* subView = dynamic_cast<LView*>(pane))
            SyncSubPaneWindows(subView);
        else
            pane->SyncNativeWindow(false);
    }
}

void TPanelView::DrawSelf()
{
    SyncSubPaneWindows(this);
    auto* window = dynamic_cast<TSkyWindow*>(GetOwnerWindow());
    if (window == nullptr)
        return;
    auto* toolbar = dynamic_cast<TNCToolbarView*>(window->FindPaneByID(int32_t(FourCC("TolB"))));
    if (toolbar == nullptr)
        return;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    TRect16 frame{};
    GetFrameInLocal(frame);
    toolbar->RefreshRect(TRect16{0, 0, height, int16_t(frame.right + 16)});
}
