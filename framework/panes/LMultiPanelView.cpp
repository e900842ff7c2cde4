// The multi-panel view: lazily made panels and switching between them.

#include "framework/panes/LMultiPanelView.h"

#include "foundation/streams/LStream.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/LAttachment.h"
#include "platform/powerplant/LException.h"

#include <algorithm>

LMultiPanelView::LMultiPanelView(LStream* stream) : LView(stream)
{
    mCommanderAtEntry = LCommander::GetDefaultCommander();
    if (stream == nullptr)
        return;
    // The record is read whole or the view is not made: the panels' ids, then the initial index
    // (2 bytes), the switch message (4) and the flags (1).
    const int32_t count = stream->ReadSInt16();
    if (count < 0 || int64_t(stream->GetLength()) - stream->GetMarker() < int64_t(count) * 2 + 7)
        ThrowError(err_ReadPastEnd, "the multi-panel record runs past its end");
    for (int32_t i = 0; i < count; ++i)
        mPanels.push_back(Panel{stream->ReadSInt16(), nullptr});
    mInitialIndex = stream->ReadUInt16();
    mSwitchMessage = stream->ReadSInt32();
    mMakeAllAtStart = (stream->ReadUInt8() & 1) != 0;
}

LRegisteredObject* LMultiPanelView::CreateFromStream(LStream* stream)
{
    return new LMultiPanelView(stream);
}

void LMultiPanelView::OnCreationComplete()
{
    if (mMakeAllAtStart)
        CreateAllPanels();
    if (mInitialIndex != 0)
        SwitchToPanel(mInitialIndex, false);
}

LView* LMultiPanelView::CreatePanel(uint16_t index)
{
    if (index == 0 || index > mPanels.size())
        return nullptr;
    // The panel goes inside before its controls make their native windows, also when the root
    // of its view resource names no superview of its own.
    LView::SetDefaultView(this);
    LCommander::SetDefaultCommander(mCommanderAtEntry);
    LAttachable::SetDefaultAttachable(nullptr);
    LRegisteredObject* built = BuildObjectsFromResource(kViewResourceType, mPanels[index - 1].resourceId);
    auto* view = dynamic_cast<LView*>(built);
    if (view == nullptr) {
        delete built;
        return nullptr;
    }
    if (view->GetSuperView() != this)
        view->PutInside(this);
    try {
        view->CreateNativeWindow();
        view->CompleteCreation();
    } catch (...) {
        delete view;
        throw;
    }
    if (view->GetVisibleState() == TriState::On)
        view->Refresh();
    return view;
}

LView* LMultiPanelView::GetPanel(uint16_t index)
{
    if (index == 0 || index > mPanels.size())
        return nullptr;
    Panel& panel = mPanels[index - 1];
    if (panel.view == nullptr) {
        panel.view = CreatePanel(index);
        if (panel.view != nullptr && index != mCurrentIndex)
            panel.view->Hide();
    }
    return panel.view;
}

void LMultiPanelView::ShowPanel(uint16_t index)
{
    if (LView* panel = GetPanel(index))
        panel->Show();
}

void LMultiPanelView::SwitchToPanel(uint16_t index, bool deleteOld)
{
    if (index == mCurrentIndex || index > mPanels.size())
        return;
    if (mCurrentIndex != 0) {
        Panel& old = mPanels[mCurrentIndex - 1];
        if (old.view != nullptr) {
            old.view->Hide();
            if (deleteOld) {
                delete old.view;
                old.view = nullptr;
            }
        }
    }
    mCurrentIndex = index;
    // The old panel's pixels go with it: where the new panel draws nothing of its own (between
    // its controls), the background shows, not the old panel's labels.
    TRect16 revealed;
    if (GetRevealedRect(revealed))
        InvalidatePortRect(revealed, true);
    if (index != 0)
        ShowPanel(index);
}

void LMultiPanelView::AddPanel(int16_t resourceId, LView* panel, uint16_t position)
{
    const size_t at = position == kAppendPanel || position == 0 ? mPanels.size()
                                                                : std::min<size_t>(position - 1u, mPanels.size());
    if (panel != nullptr && panel->GetSuperView() != this)
        panel->PutInside(this, true);
    mPanels.insert(mPanels.begin() + long(at), Panel{resourceId, panel});
    // A panel given ready-made shows only as the current one, as a panel made lazily does: a
    // visible one behind the current panel would draw over it.
    if (panel != nullptr && at + 1 != mCurrentIndex)
        panel->Hide();
}

void LMultiPanelView::CreateAllPanels()
{
    for (uint16_t i = 1; i <= mPanels.size(); ++i) {
        LCommander::SetDefaultCommander(mCommanderAtEntry);
        GetPanel(i);
    }
}

void LMultiPanelView::ListenToMessage(TMessage& message)
{
    if (mSwitchMessage != 0 && message.GetMessage() == mSwitchMessage)
        SwitchToPanel(uint16_t(message.GetData1()), false);
}
