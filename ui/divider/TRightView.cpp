// The view right of the side panels.

#include "ui/divider/TRightView.h"

#include "ui/divider/TSceneGraphDivider.h"

TRightView::TRightView(LStream* stream) : LView(stream) {}

LRegisteredObject* TRightView::CreateFromStream(LStream* stream) { return new TRightView(stream); }

TRightView::~TRightView() = default;

void TRightView::ListenToMessage(TMessage& message) { FollowTabStrip(*this, message); }
