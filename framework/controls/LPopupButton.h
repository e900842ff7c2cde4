#pragma once
// A popup menu: an optional title at the left of the frame and a native drop-down combo box of
// the items beside it. The value is the 1-based number of the chosen item. Items come from a
// 'MENU' resource at construction (menu id -12345: the owner builds them) and are added and
// removed one by one afterwards. A pane with user value 100 gets an editable combo box.

#include "foundation/strings/LString.h"
#include "framework/controls/LWin32Control.h"
#include "platform/quicktime/Menus.h"
#include "platform/win32/WinMenu.h"

#include <string>
#include <vector>

class LStaticText;

constexpr int16_t kPopupWithoutMenu = -12345;

class LPopupButton : public LWin32Control {
public:
    static constexpr OSType kClassID = FourCC("popb");

    // The record: the control record (minimum's low word the menu id, maximum's the title width),
    // option flags (bit 0 fixed width), the text traits id, the title (translated), an int32
    // (unused) and the initial item (0 taken as 1).
    explicit LPopupButton(LStream* stream);
    LPopupButton(const PaneSettings& settings, MessageT valueMessage, int16_t menuID, int16_t titleWidth,
                 int16_t options, int16_t textTraitsID, const LString& title, int16_t initialItem);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Frees the title pane while no view has taken it.
    ~LPopupButton() override;

    void SetValue(int32_t value) override;
    void OnShown() override;
    void OnHidden() override;

    // Makes the combo box and its items from a menu (null: no items). Built once.
    virtual void BuildFromMenu(MenuHandle menu, int32_t unused = 0);
    // The same from a Win32 menu (null: no items). A separator item reads "-"; the mnemonic marks
    // and any shortcut text after a tab are left out of the item texts. The menu stays the caller's.
    virtual void BuildFromNativeMenu(HMENU menu, int32_t unused = 0);
    virtual void CalcTitleRect(TRect16& outRect);
    virtual void PlaceNativeControl(bool repaint);

    int32_t CountItems() const;
    int32_t AppendItem(const LString& text);
    void RemoveItem(int16_t item);
    void DeleteItem(int16_t item) { RemoveItem(item); }
    void RemoveAllItems();
    // Replaces the items of a built popup by a Win32 menu's items, keeping the value and
    // broadcasting nothing.
    void SetItemsFromNativeMenu(HMENU menu);
    // The item texts a Win32 menu gives a popup (see BuildFromNativeMenu).
    static std::vector<std::string> NativeMenuItemTexts(HMENU menu);
    // At most 255 characters; empty outside 1..count.
    LString& GetItemText(int16_t item, LString& outText) const;
    // The user picked an item or edited the text; a pick of the separator "-" moves to a
    // neighbour.
    void SelectionChanged();
    int16_t CalcTitleWidth();

    int16_t GetMenuID() const { return mMenuID; }
    int16_t GetTitleWidth() const { return mTitleWidth; }
    LStaticText* GetTitlePane() const { return mTitlePane; }
    bool IsFixedWidth() const { return mFixedWidth; }

protected:
    void InitMenu(int16_t initialItem);
    void AddItem(const std::string& text);
    void BuildFromItems(const std::vector<std::string>& items);
    // Minimum 1, maximum the count and the native selection on the value, without a broadcast.
    void TakeItemRange(int32_t count);
    int32_t TextWidthInTraits(const LString& text) const;

    LStaticText* mTitlePane = nullptr; // owned by the superview, else by the popup
    bool mOwnsTitlePane = false;
    int16_t mTextTraitsID = 0;
    LStr255 mTitle;
    int16_t mMenuID = kPopupWithoutMenu;
    int16_t mTitleWidth = -1;
    bool mFixedWidth = false;
};

// A popup whose text follows the user's picks and can be selected whole.
class TComboBox : public LPopupButton {
public:
    static constexpr OSType kClassID = FourCC("Comb");

    explicit TComboBox(LStream* stream) : LPopupButton(stream) {}
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void SelectAllText();
};
