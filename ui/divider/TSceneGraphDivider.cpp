// The sky window's graph divider and the following of the side-panel tab strip.

#include "ui/divider/TSceneGraphDivider.h"

#include "platform/powerplant/TMessage.h"
#include "ui/divider/TRightView.h"
#include "ui/tabs/TVerticalTabsView.h"

#include <algorithm>

void FollowTabStrip(LPane& pane, TMessage& message)
{
    if (message.GetMessage() != msg_TabsFrameChanged || message.GetData2() == nullptr)
        return;
    // The strip sends itself.
    auto* strip = static_cast<TVerticalTabsView*>(message.GetData2());
    // Inside a right view that hears the same strip, the pane goes along with that view.
    for (LView* super = pane.GetSuperView(); super != nullptr; super = super->GetSuperView()) {
        auto* right = dynamic_cast<TRightView*>(super);
        if (right != nullptr && right->HasBroadcaster(strip))
            return;
    }
    TRect16 stripFrame{};
    strip->GetFrameInPort(stripFrame);
    const int32_t stripRight = strip->IsVisible() ? stripFrame.right : stripFrame.left;
    TRect16 own{};
    pane.GetFrameInPort(own);
    const int32_t d = int32_t(own.left) - stripRight;
    if (d == 0)
        return;
    pane.MoveBy(-d, 0, false);
    pane.ResizeBy(int16_t(std::clamp<int32_t>(d, INT16_MIN, INT16_MAX)), 0, true);
}

TSceneGraphDivider::TSceneGraphDivider(LStream* stream) : TDividerControl(stream) {}

LRegisteredObject* TSceneGraphDivider::CreateFromStream(LStream* stream)
{
    return new TSceneGraphDivider(stream);
}

TSceneGraphDivider::~TSceneGraphDivider() = default;

void TSceneGraphDivider::ListenToMessage(TMessage& message) { FollowTabStrip(*this, message); }
