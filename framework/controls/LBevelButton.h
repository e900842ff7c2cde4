#pragma once
// A button that opens a popup menu of its 'MENU' resource when clicked (either button): the chosen
// item's id (its 1-based position) becomes the value and is broadcast. It draws a black rectangle
// and has no native window; its menu's owner is the superview chain's window.

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "platform/win32/WinMenu.h"

class LBevelButton : public LControl {
public:
    static constexpr OSType kClassID = FourCC("bbut");

    // The record: the control record (the value's low word the menu id), then two int16, the
    // title (translated, not drawn), five int16, a point and a byte, held without effect.
    explicit LBevelButton(LStream* stream);
    ~LBevelButton() override;
    LBevelButton(const LBevelButton&) = delete;
    LBevelButton& operator=(const LBevelButton&) = delete;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void ClickSelf(MouseDownRecord& record) override;
    void RightClickSelf(MouseDownRecord& record) override { ClickSelf(record); }
    void DrawSelf() override;
    virtual void SetCurrentItem(int16_t item) { mValue = item; }
    virtual int16_t GetCurrentItem() const { return int16_t(uint32_t(mValue) & 0xFFFF); }

    // The popup menu the button owns: one text item for each item of the menu resource, each
    // with its 1-based position as its id.
    HMENU GetNativeMenu() const { return mNativeMenu; }
    int16_t GetMenuResourceID() const { return mMenuID; }

private:
    int16_t mMenuID = 0;
    LStr255 mTitle;
    HMENU mNativeMenu = nullptr;
};
