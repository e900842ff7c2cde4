// The live field.
#include "ui/controls/TLiveField.h"

#include "platform/powerplant/TMessage.h"

TLiveField::TLiveField(LStream* stream) : LEditText(stream) {}

LRegisteredObject* TLiveField::CreateFromStream(LStream* stream) { return new TLiveField(stream); }

TLiveField::~TLiveField() = default;

void TLiveField::TextChanged()
{
    TMessage changed(GetPaneID(), GetValue(), this);
    BroadcastMessage(changed);
}
