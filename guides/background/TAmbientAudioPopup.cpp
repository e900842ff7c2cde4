#include "guides/background/TAmbientAudioPopup.h"

#include "guides/background/TAmbientAudioOptions.h"

#include <cstring>

TAmbientAudioPopup::TAmbientAudioPopup(LStream* stream) : LPopupButton(stream)
{
    // The menu stays the sound list's (null before the first list: no items).
    BuildFromMenu(GetAmbientSoundMenu());
}

void TAmbientAudioPopup::GetSelectedName(LString& outName) const { GetItemText(int16_t(GetValue()), outName); }

void TAmbientAudioPopup::SelectItemByName(const LString& name)
{
    const int32_t count = CountItems();
    for (int32_t item = 1; item <= count; ++item) {
        LStr255 text;
        GetItemText(int16_t(item), text);
        if (text.Length() == name.Length() &&
            std::memcmp(text.ConstTextPtr() + 1, name.ConstTextPtr() + 1, name.Length()) == 0) {
            SetValue(item);
            return;
        }
    }
}
