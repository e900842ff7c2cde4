// The common part of the location field groups.

#include "timeloc/location/TLDFields.h"

#include "astro/location/TLocation.h"
#include "astro/location/TLocationMessage.h"
#include "framework/controls/THelpButton.h"
#include "foundation/strings/LString.h"
#include "platform/powerplant/LBroadcaster.h"

namespace {
constexpr MessageT msg_LocationPositionSet = 9600;
}

TLDFields::~TLDFields()
{
    if (mLocation != nullptr)
        mLocation->RemoveListener(this);
    TLocationAssociationMixin::SetLocation(nullptr);
}

void TLDFields::ResizeBy(int16_t widthChange, int16_t heightChange, bool refresh)
{
    LView::ResizeBy(widthChange, heightChange, refresh);
    if (LPane* centred = FindPaneByID(kCentredPaneID); centred != nullptr && centred != this)
        centred->MoveBy(widthChange / 2, 0, refresh); // truncated toward zero
}

void TLDFields::SetLocation(TLocation* location)
{
    if (mLocation != nullptr)
        mLocation->RemoveListener(this);
    TViewWithLocation::SetLocation(location);
    if (location == nullptr)
        return;
    location->AddListener(this);
    ShowLocation();
}

void TLDFields::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_LocationPositionSet:
    case msg_SurfaceCoordinatesChanged:
    case msg_TimeZoneChanged:
        if (mLocation != nullptr)
            ShowLocation();
        break;
    default:
        break;
    }
}

void TLDFields::SetHelpTopic(const char* topic)
{
    LPane* root = GetRootPane();
    auto* help = root != nullptr ? dynamic_cast<THelpButton*>(root->FindPaneByID(THelpButton::kPaneID)) : nullptr;
    if (help != nullptr)
        help->mTopic = LStr255(topic);
}

void TLDFields::ListenToPanes(const int32_t* ids, int count)
{
    for (int i = 0; i < count; ++i) {
        LPane* pane = FindPaneByID(ids[i]);
        // A pane of a location-tied view inside the group (the postal-code view's 'AddL') is
        // that view's own.
        bool nested = false;
        for (LView* above = pane != nullptr ? pane->GetSuperView() : nullptr; above != nullptr && above != this;
             above = above->GetSuperView())
            nested = nested || dynamic_cast<TLocationAssociationMixin*>(above) != nullptr;
        if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane); broadcaster != nullptr && !nested)
            broadcaster->AddListener(this);
    }
}

bool TLDFields::GetPaneText(int32_t id, LString& outText)
{
    outText = LStr255();
    LPane* pane = FindPaneByID(id);
    if (pane == nullptr)
        return false;
    pane->GetText(outText);
    return true;
}

void TLDFields::SetPaneText(int32_t id, const LString& text)
{
    if (LPane* pane = FindPaneByID(id))
        pane->SetText(text);
}
