#pragma once
// The sky window's divider between the graph view (its first pane) and the sky view. Its left
// edge follows the side-panel tab strip whenever the strip's width changes.

#include "platform/powerplant/LListener.h"
#include "ui/divider/TDividerControl.h"

class TSceneGraphDivider : public TDividerControl, public LListener {
public:
    static constexpr OSType kClassID = FourCC("sVid");

    explicit TSceneGraphDivider(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TSceneGraphDivider() override;

    // 23241 from the tab strip: the left edge moves to the strip's right edge.
    void ListenToMessage(TMessage& message) override;
};

// Moves a pane's left edge onto the right edge of the tab strip of a 23241 message (its left
// edge while the strip is hidden), keeping the pane's right edge. A pane inside a right view
// that hears the same strip is carried by that view and stays where it is in it.
class LPane;
void FollowTabStrip(LPane& pane, TMessage& message);
