// The checked number fields' base.
#include "ui/controls/TValidationField.h"

#include "foundation/strings/LString.h"
#include "platform/powerplant/TMessage.h"
#include "ui/controls/ControlStreams.h"

TValidationField::TValidationField(LStream* stream) : LEditText(stream)
{
    mChangeMessage = controlstream::ReadSInt32(*stream);
}

TValidationField::~TValidationField() = default;

int32_t TValidationField::GetValue() const
{
    LStr255 text;
    LPane::GetText(text);
    return text.ToInteger();
}

void TValidationField::BroadcastChange()
{
    TMessage changed(mChangeMessage, GetValue(), this);
    BroadcastMessage(changed);
}

bool TValidationField::HandleKey(const FrameworkEvent& event)
{
    if (event.modifiers & kModifierAlt)
        return LEditText::HandleKey(event);
    const uint8_t c = uint8_t(event.message & 0xFF);
    if (c == 9 || c == 13 || c == 27)
        return LCommander::HandleKey(event);
    if (c == '-' && RejectsMinusKey())
        return true;
    return LEditText::HandleKey(event);
}

void TValidationField::TextChanged() { BroadcastChange(); }

void TValidationField::OnBecameTarget()
{
    RememberValue();
    LEditText::OnBecameTarget();
}

void TValidationField::OnStoppedBeingTarget()
{
    Revalidate();
    BroadcastChange();
    LEditText::OnStoppedBeingTarget();
}

uint8_t NumericKeyFilter(const FrameworkEvent& event)
{
    const uint8_t c = uint8_t(event.message & 0xFF);
    const uint8_t keyCode = uint8_t((event.message >> 8) & 0xFF);
    if (c == 8)
        return kKeyActionDelete;
    if (c >= 28 && c <= 31)
        return kKeyActionCursor;
    if (c == 1 || c == 4 || c == 11 || c == 12 || c == 127 || (c == 27 && keyCode == 0x47))
        return kKeyActionEdit;
    if (c < 32)
        return kKeyActionPassUp;
    if ((c >= '0' && c <= '9') || c == '.' || c == '-')
        return kKeyActionInsert;
    return kKeyActionReject;
}
