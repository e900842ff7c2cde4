// The radio button.

#include "framework/controls/LRadioButton.h"

#include "platform/powerplant/TMessage.h"
#include "platform/win32/WinUser.h"

LRadioButton::LRadioButton(LStream* stream) : LCheckBox(stream) {}

LRegisteredObject* LRadioButton::CreateFromStream(LStream* stream)
{
    return new LRadioButton(stream);
}

void LRadioButton::CreateNativeWindow()
{
    MakeButton(BS_RADIOBUTTON, kRadioButtonControlID);
}

void LRadioButton::SetValue(int32_t value)
{
    if (value == GetValue())
        return;
    LCheckBox::SetValue(value);
    if (value == 1) {
        TMessage clicked(msg_ControlClicked, 1, this);
        BroadcastMessage(clicked);
    }
}
