// The side panels' multi-panel views.
#include "ui/panels/MultiPanelViews.h"
#include "ui/FilledSlots.h"

#include "foundation/streams/StreamRecords.h"
#include "framework/shell/LCommander.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "skyview/scene/TScene.h"

namespace {
bool NoAnimation() { return false; }
PanelAnimationQuery sAnimation = &NoAnimation;

void BindTopAndBottomOnly(LPane* pane, bool all)
{
    SBooleanRect bindings;
    bindings.left = all;
    bindings.right = all;
    bindings.top = true;
    bindings.bottom = true;
    pane->SetFrameBinding(bindings);
}
} // namespace

void SetPanelAnimationQuery(PanelAnimationQuery query) { sAnimation = query != nullptr ? query : &NoAnimation; }
bool IsPanelAnimationQueryFilled() { return sAnimation != &NoAnimation; }


// ---- TSlipperyMultiPanelView ----

TSlipperyMultiPanelView::TSlipperyMultiPanelView(LStream* stream) : LMultiPanelView(stream) {}

int32_t TSlipperyMultiPanelView::SlideStep() const
{
    SPoint32 unit{};
    GetScrollUnit(unit);
    return unit.h;
}

void TSlipperyMultiPanelView::MoveBoth(LPane* a, LPane* b, int32_t dh)
{
    a->MoveBy(dh, 0, true);
    b->MoveBy(dh, 0, true);
}

void TSlipperyMultiPanelView::SwitchToPanel(uint16_t index, bool deleteOld)
{
    const int32_t step = SlideStep();
    if (!sAnimation() || step <= 0) {
        LMultiPanelView::SwitchToPanel(index, deleteOld);
        return;
    }
    if (index > GetPanelCount() || index == GetCurrentIndex())
        return;
    const uint16_t oldIndex = GetCurrentIndex();
    LView* oldPanel = GetPanel(oldIndex);
    LView* newPanel = index != 0 && oldPanel != nullptr ? GetPanel(index) : nullptr;
    if (newPanel == nullptr) {
        LMultiPanelView::SwitchToPanel(index, deleteOld);
        return;
    }
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    newPanel->MoveBy(-width, 0, false);
    newPanel->Show();
    int32_t moved = 0;
    while (moved + step < width) {
        MoveBoth(oldPanel, newPanel, step);
        moved += step;
        UpdateNow();
    }
    MoveBoth(oldPanel, newPanel, width - moved);
    oldPanel->Hide();
    oldPanel->MoveBy(-width, 0, false);
    if (deleteOld)
        DeletePanel(oldIndex);
    SetCurrentIndex(index);
}

// ---- TTabsMultiPanelView ----

TTabsMultiPanelView::TTabsMultiPanelView(LStream* stream) : TSlipperyMultiPanelView(stream) {}

void TTabsMultiPanelView::SwitchToPanel(uint16_t index, bool deleteOld)
{
    if (mSliding)
        return;
    TSlipperyMultiPanelView::SwitchToPanel(index, deleteOld);
}

void TTabsMultiPanelView::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_TabSlideBegins: BeginSlide(message); return;
    case msg_TabSlideStep: StepSlide(); return;
    case msg_TabSlideEnds: EndSlide(); return;
    default: LMultiPanelView::ListenToMessage(message); return;
    }
}

void TTabsMultiPanelView::BeginSlide(TMessage& message)
{
    const int32_t index = message.GetData1();
    if (index < 0 || index > GetPanelCount() || index == GetCurrentIndex() || SlideStep() <= 0)
        return;
    auto* slide = dynamic_cast<TTabSlideMessage*>(&message);
    if (slide == nullptr)
        return;
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    mWidthChange = slide->GetWidthChange();
    mNewWidth = int16_t(width + mWidthChange);
    LView* oldPanel = GetPanel(GetCurrentIndex());
    LView* newPanel = index > 0 && oldPanel != nullptr ? GetPanel(uint16_t(index)) : nullptr;
    if (oldPanel == nullptr || newPanel == nullptr)
        return;
    mTargetIndex = uint16_t(index);
    mOldPanel = oldPanel;
    mNewPanel = newPanel;
    newPanel->SetFrameSize(mNewWidth, height, false);
    if (mWidthChange > 0) {
        newPanel->MoveBy(width, 0, false);
        mDistance = width;
    } else {
        newPanel->MoveBy(-mNewWidth, 0, false);
        mDistance = mNewWidth;
    }
    BindTopAndBottomOnly(oldPanel, false);
    BindTopAndBottomOnly(newPanel, false);
    newPanel->Show();
    mMoved = 0;
    mSliding = true;
}

void TTabsMultiPanelView::StepSlide()
{
    if (!mSliding)
        return;
    const int32_t step = SlideStep();
    const int32_t rest = mDistance - mMoved;
    const int32_t amount = rest > step ? step : rest;
    MoveBoth(mOldPanel, mNewPanel, Direction() * amount);
    mMoved = int16_t(mMoved + amount);
}

void TTabsMultiPanelView::EndSlide()
{
    if (!mSliding)
        return;
    const int32_t step = SlideStep();
    while (mMoved + step < mDistance) {
        MoveBoth(mOldPanel, mNewPanel, Direction() * step);
        mMoved = int16_t(mMoved + step);
        UpdateNow();
    }
    if (mDistance - mMoved > 0) {
        MoveBoth(mOldPanel, mNewPanel, Direction() * (mDistance - mMoved));
        UpdateNow();
    }
    BindTopAndBottomOnly(mOldPanel, true);
    BindTopAndBottomOnly(mNewPanel, true);
    int16_t width = 0;
    int16_t height = 0;
    GetFrameSize(width, height);
    mOldPanel->Hide();
    mOldPanel->SetFrameSize(mNewWidth, height, false);
    if (mWidthChange > 0)
        mOldPanel->MoveBy(mDistance, 0, false);
    else
        mOldPanel->MoveBy(-mNewWidth, 0, false);
    SetCurrentIndex(mTargetIndex);
    mSliding = false;
}

// ---- TMultiPanelViewAssociatedWithScene ----

TMultiPanelViewAssociatedWithScene::TMultiPanelViewAssociatedWithScene(LStream* stream)
    : TTabsMultiPanelView(stream)
{
}

LRegisteredObject* TMultiPanelViewAssociatedWithScene::CreateFromStream(LStream* stream)
{
    return new TMultiPanelViewAssociatedWithScene(stream);
}

void TMultiPanelViewAssociatedWithScene::SwitchToPanel(uint16_t index, bool deleteOld)
{
    if (index != 0 && index <= GetPanelCount()) {
        LView* panel = GetPanel(index);
        if (auto* aware = dynamic_cast<TSceneAssociationMixin*>(panel))
            if (aware->GetScene() != static_cast<LayerScene*>(mScene))
                aware->SetScene(mScene);
        if (auto* commander = dynamic_cast<LCommander*>(panel))
            LCommander::SwitchTarget(commander);
    }
    TTabsMultiPanelView::SwitchToPanel(index, deleteOld);
}

LView* TMultiPanelViewAssociatedWithScene::CreatePanel(uint16_t index)
{
    // A panel made before keeps its size.
    if (HasPanel(index))
        return GetPanel(index);
    LView* panel = LMultiPanelView::CreatePanel(index);
    if (panel != nullptr) {
        int16_t width = 0;
        int16_t height = 0;
        GetFrameSize(width, height);
        panel->SetFrameSize(width, height, true);
    }
    return panel;
}
