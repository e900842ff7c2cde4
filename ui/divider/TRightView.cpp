// The view right of the side panels.

#include "ui/divider/TRightView.h"

#include "framework/panes/ViewResources.h"
#include "platform/powerplant/LException.h"
#include "ui/divider/TSceneGraphDivider.h"

#include <cstdint>

TRightView::TRightView(LStream* stream) : LView(stream) {}

LRegisteredObject* TRightView::CreateFromStream(LStream* stream) { return new TRightView(stream); }

TRightView::~TRightView() = default;

void TRightView::OnCreationComplete()
{
    LView::OnCreationComplete();
    const int32_t links = GetUserValue();
    auto* root = dynamic_cast<LView*>(GetRootPane());
    if (links <= 0 || links > INT16_MAX || root == nullptr)
        return;
    try {
        LinkListenerToBroadcastingPanes(this, root, int16_t(links));
    } catch (const LException&) {
        // a layout without its list: the view stays where the layout put it
    }
}

void TRightView::ListenToMessage(TMessage& message) { FollowTabStrip(*this, message); }
