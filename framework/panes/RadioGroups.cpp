// Radio groups as an attachment and as a view.

#include "framework/panes/RadioGroups.h"

#include "foundation/streams/LStream.h"
#include "framework/panes/LControl.h"

#include <algorithm>

// ---- LRadioGroup ----

LRadioGroup::LRadioGroup() : LStreamAttachment(msg_FinishCreate, true) {}

LRadioGroup::LRadioGroup(LStream* stream) : LStreamAttachment(stream)
{
    SetMessage(msg_FinishCreate);
    if (stream == nullptr)
        return;
    int32_t count = stream->ReadSInt16();
    const int32_t room = (stream->GetLength() - stream->GetMarker()) / 4;
    count = std::clamp(count, 0, std::max(room, 0));
    for (int32_t i = 0; i < count; ++i)
        mMemberIDs.push_back(stream->ReadSInt32());
}

LRegisteredObject* LRadioGroup::CreateFromStream(LStream* stream) { return new LRadioGroup(stream); }

void LRadioGroup::AddRadio(LControl* radio)
{
    if (radio == nullptr)
        return;
    radio->AddListener(this);
    if (radio->GetValue() != 0) {
        if (mCurrent != nullptr && mCurrent != radio)
            mCurrent->SetValue(0);
        mCurrent = radio;
    }
}

void LRadioGroup::ExecuteSelf(MessageT message, void* ioParam)
{
    if (message != msg_FinishCreate)
        return;
    auto* host = static_cast<LPane*>(ioParam);
    if (host == nullptr)
        return;
    for (int32_t id : mMemberIDs)
        AddRadio(dynamic_cast<LControl*>(host->FindPaneByID(id)));
}

void LRadioGroup::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != msg_ControlClicked)
        return;
    auto* radio = static_cast<LControl*>(message.GetData2());
    if (radio == mCurrent)
        return;
    LControl* before = mCurrent;
    mCurrent = radio;
    if (before != nullptr)
        before->SetValue(0);
}

// ---- LRadioGroupView ----

LRadioGroupView::LRadioGroupView(LStream* stream) : LView(stream)
{
    if (stream != nullptr)
        mInitialID = stream->ReadSInt32();
}

LRegisteredObject* LRadioGroupView::CreateFromStream(LStream* stream)
{
    return new LRadioGroupView(stream);
}

void LRadioGroupView::OnCreationComplete()
{
    // A button may already be on in its layout: the first such is the current one and any other
    // goes off, so that the group's own button below turns it off in its turn.
    for (LPane* pane : mSubPanes) {
        auto* control = dynamic_cast<LControl*>(pane);
        if (control == nullptr)
            continue;
        if (control->GetValue() != 0) {
            if (mCurrent == nullptr)
                mCurrent = control;
            else
                control->SetValue(0);
        }
        control->AddListener(this);
    }
    SetCurrentRadioID(mInitialID);
}

void LRadioGroupView::SetCurrentRadioID(int32_t id)
{
    if (auto* control = dynamic_cast<LControl*>(FindPaneByID(id)))
        control->SetValue(1);
}

int32_t LRadioGroupView::GetCurrentRadioID() const
{
    return mCurrent != nullptr && mCurrent->GetValue() != 0 ? mCurrent->GetPaneID() : -1;
}

void LRadioGroupView::ListenToMessage(TMessage& message)
{
    if (message.GetMessage() != msg_ControlClicked)
        return;
    auto* radio = static_cast<LControl*>(message.GetData2());
    if (radio == mCurrent)
        return;
    LControl* before = mCurrent;
    mCurrent = radio;
    if (before != nullptr)
        before->SetValue(0);
}
