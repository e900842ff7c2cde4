#pragma once
// The base of every popup menu shown at a point of a pane: it fills its menu the first time it
// is shown (BuildMenu), runs the layer's menu loop there and hands the chosen item's command to
// HandleChoice, taking it off the queue before the window sees it.

#include "framework/menus/LMenu.h"

#include <cstdint>
#include <vector>

class LPane;
struct TPoint16;

class TPopupHelper {
public:
    // The menu number is accepted and not used. A null menu makes an empty popup that the
    // helper owns; a given menu is borrowed.
    TPopupHelper(int16_t menuNumber, bool dropDown, LMenu* menu);
    // Destroys an owned menu (its submenus die with it) and frees the submenu wrappers listed
    // in the submenu list, whose native menus are gone by then.
    virtual ~TPopupHelper();
    TPopupHelper(const TPopupHelper&) = delete;
    TPopupHelper& operator=(const TPopupHelper&) = delete;

    // The base stores the command and answers true.
    virtual bool HandleChoice(int32_t command);
    virtual LMenu* GetMenu() { return mMenu; }
    virtual void BuildMenu(LMenu*) {}

    // Shows the menu at a point in the pane's local coordinates; returns when it has closed and
    // the choice, if any, was handled. A dismissing click on the pane's window is swallowed.
    void Popup(LPane* pane, const TPoint16& localPoint);

    int32_t GetChosenCommand() const { return mChosenCommand; }
    bool IsDropDown() const { return mDropDown; }
    // Submenus the builder hangs into the menu; the helper frees their wrappers.
    std::vector<LMenu*>& Submenus() { return mSubmenus; }

private:
    int32_t mChosenCommand = 0;
    std::vector<LMenu*> mSubmenus;
    bool mOwnsMenu = false;
    LMenu* mMenu = nullptr;
    bool mDropDown;
};
