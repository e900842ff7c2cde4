#pragma once
// The time menu behind the date and time view's button: now, the Julian-date dialog, the shared
// time of all sky windows, and the rise, transit and set of the Sun and of the Moon with their
// local times in the items. It is built when shown, from the state of the view's situation, and
// lives for one click. The simple variant offers now (which also stops the time on a one-second
// step), the Julian date and the Sun's events.

#include "framework/menus/TPopupHelper.h"

#include <cstdint>

class LString;
class TEditTimeView;
class TSelection;
class TSituation;
struct TPoint16;

// The menu's commands.
enum : int32_t
{
    cmd_TimeNow = 1100,
    cmd_MoonRise = 1101,
    cmd_MoonSet = 1102,
    cmd_SunRise = 1103,
    cmd_SunSet = 1105,
    cmd_MoonTransit = 1110,
    cmd_SunTransit = 1111,
    cmd_JulianDateDialog = 1113,
    cmd_SharedTime = 1114,
};

class TTimePopupHelper : public TPopupHelper {
public:
    // None of the pointers is owned; the selections may be null.
    TTimePopupHelper(TEditTimeView* owner, TSituation* situation, TSelection* sun, TSelection* moon);

    void BuildMenu(LMenu* menu) override;
    bool HandleChoice(int32_t command) override;

    // Pops up the full or the simple menu for the view at the point and carries out the choice
    // (what the view's button does; the program installs it as the view's time menu).
    static void ShowFor(TEditTimeView& view, const TPoint16& where, bool simpleMenu, TSelection* sun,
                        TSelection* moon);

protected:
    // The first steps of both menus: now (with its mark when asked and the time follows the
    // clock) and the Julian-date item; false when the menu should end there.
    bool BuildHead(LMenu& menu, bool markNow);
    // The three event items of the body, after a separator, when all three were found.
    void AddEvents(LMenu& menu, const TSelection* body, int16_t firstText, const int32_t commands[3]);
    // The local time text of an event's Julian date (UT) at the situation's location.
    void EventTimeText(double julianDate, LString& outText) const;
    // Posts the chosen event of the body as an undoable time change; false when it is not found.
    bool GoToEvent(const TSelection* body, int which);

    TEditTimeView* mOwner;
    TSituation* mSituation;
    TSelection* mSun;
    TSelection* mMoon;
};

class TSimpleTimePopupHelper : public TTimePopupHelper {
public:
    using TTimePopupHelper::TTimePopupHelper;

    void BuildMenu(LMenu* menu) override;
    bool HandleChoice(int32_t command) override;
};
