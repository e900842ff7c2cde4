// The sound popup.
#include "app/preferences/TSoundPopup.h"

#include "app/TXApplication.h"
#include "platform/quicktime/Menus.h"

TSoundPopup::TSoundPopup(LStream* stream) : LPopupButton(stream)
{
    const TXApplication* application = TXApplication::GetTXApplication();
    MenuHandle menu = application != nullptr ? application->GetSoundMenu() : nullptr;
    if (menu == nullptr)
        return;
    if (mNativeWindow == nullptr) {
        BuildFromMenu(menu);
        return;
    }
    const int32_t value = GetValue();
    RemoveAllItems();
    for (int16_t item = 1; item <= CountMenuItems(menu); ++item) {
        Str255 text{};
        GetMenuItemText(menu, item, text);
        AppendItem(LStr255(text));
    }
    mValue = value >= 1 && value <= CountItems() ? value : 1;
    TakeItemRange(CountItems());
}

LRegisteredObject* TSoundPopup::CreateFromStream(LStream* stream) { return new TSoundPopup(stream); }

TSoundPopup::~TSoundPopup() = default;

void TSoundPopup::GetCurrentItemText(LString& outText) const { GetItemText(int16_t(GetValue()), outText); }
