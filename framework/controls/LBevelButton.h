#pragma once
// A button that opens a popup menu of its 'MENU' resource when clicked (either button): the chosen
// item's id (its 1-based position) becomes the value and is broadcast. It draws a black rectangle
// and has no native window; its menu's owner is the superview chain's window.

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"

#include <string>
#include <vector>

class LBevelButton : public LControl {
public:
    static constexpr OSType kClassID = FourCC("bbut");

    // The record: the control record (the value's low word the menu id), then two int16, the
    // title (translated, not drawn), five int16, a point and a byte, held without effect.
    explicit LBevelButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void ClickSelf(MouseDownRecord& record) override;
    void RightClickSelf(MouseDownRecord& record) override { ClickSelf(record); }
    void DrawSelf() override;
    virtual void SetCurrentItem(int16_t item) { mValue = item; }
    virtual int16_t GetCurrentItem() const { return int16_t(uint32_t(mValue) & 0xFFFF); }

    // Shows the items as a popup menu with its bottom-left corner at a screen point, owned by a
    // window; answers the chosen item's id, 0 when the menu closed without a choice. The menus
    // of the window layer install it; without one a click shows nothing.
    using MenuTracker = int32_t (*)(HWND owner, POINT screenPoint, const std::vector<std::string>& items);
    static void SetMenuTracker(MenuTracker tracker);

    const std::vector<std::string>& GetItems() const { return mItems; }
    int16_t GetMenuResourceID() const { return mMenuID; }

private:
    int16_t mMenuID = 0;
    LStr255 mTitle;
    std::vector<std::string> mItems;
};
