#include "timeloc/timeview/TTimePopupHelper.h"

#include "astro/DateTexts.h"
#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/location/TLocation.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "math/Calendar.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timeview/TEditTimeView.h"
#include "timeloc/timewindows/TJulianDialog.h"

#include <cmath>
#include <memory>

namespace {
constexpr int16_t kMenuTexts = 10162;
constexpr int16_t kNowText = 11;
constexpr int16_t kSunRiseText = 12;
constexpr int16_t kMoonRiseText = 15;
constexpr int16_t kJulianText = 18;
constexpr int16_t kSharedTimeText = 19;
constexpr int16_t kAtTheEnd = 32760;
constexpr double kNoHorizonAltitude = -999999.9;
constexpr int16_t kDateWords = 10021;
constexpr int16_t kSecondsName = 6;

constexpr int32_t kSunCommands[3] = {cmd_SunRise, cmd_SunTransit, cmd_SunSet};
constexpr int32_t kMoonCommands[3] = {cmd_MoonRise, cmd_MoonTransit, cmd_MoonSet};

void AddSeparator(LMenu& menu) { menu.InsertItem(LStr255("-("), 0, kAtTheEnd); }

void AddItem(LMenu& menu, int16_t text, int32_t command)
{
    LStr255 item;
    item.AssignResource(kMenuTexts, text);
    menu.InsertItem(item, command, kAtTheEnd);
}

void MarkItem(LMenu& menu, int32_t command, bool marked)
{
    const int16_t position = menu.IndexOfCommand(command);
    if (position > 0)
        menu.SetItemMark(position, marked);
}

bool ShowsJulianDateCommand()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->HasTimeMenuItemA();
}

bool ShowsSharedTimeCommand()
{
    const TProduct* product = GetProduct(true);
    return product != nullptr && product->HasTimeMenuItemB();
}

// The body's three events; false unless all three were found.
bool ComputeEvents(const TSelection* body, TSituation* situation, SRiseTransitSet& outEvents)
{
    if (body == nullptr)
        return false;
    return body->ComputeRiseTransitSet(situation, outEvents, kNoHorizonAltitude, false) == 0;
}
} // namespace

TTimePopupHelper::TTimePopupHelper(TEditTimeView* owner, TSituation* situation, TSelection* sun, TSelection* moon)
    : TPopupHelper(0, false, nullptr), mOwner(owner), mSituation(situation), mSun(sun), mMoon(moon)
{
}

void TTimePopupHelper::ShowFor(TEditTimeView& view, const TPoint16& where, bool simpleMenu, TSelection* sun,
                               TSelection* moon)
{
    TSituation* situation = view.GetSituation();
    std::unique_ptr<TTimePopupHelper> helper = simpleMenu
                                                   ? std::make_unique<TSimpleTimePopupHelper>(&view, situation, sun, moon)
                                                   : std::make_unique<TTimePopupHelper>(&view, situation, sun, moon);
    helper->Popup(&view, where);
}

bool TTimePopupHelper::BuildHead(LMenu& menu, bool markNow)
{
    TFlowingTime* time = mSituation != nullptr ? mSituation->GetFlowingTime() : nullptr;
    if (time == nullptr)
        return false;
    AddItem(menu, kNowText, cmd_TimeNow);
    MarkItem(menu, cmd_TimeNow, markNow && time->IsNow());
    if (ShowsJulianDateCommand()) {
        AddSeparator(menu);
        AddItem(menu, kJulianText, cmd_JulianDateDialog);
    }
    return mOwner == nullptr || mOwner->ShowsTime();
}

void TTimePopupHelper::BuildMenu(LMenu* menu)
{
    if (menu == nullptr || !BuildHead(*menu, true))
        return;
    if (ShowsSharedTimeCommand()) {
        if (ShowsJulianDateCommand())
            AddSeparator(*menu);
        AddItem(*menu, kSharedTimeText, cmd_SharedTime);
        MarkItem(*menu, cmd_SharedTime, AreTimesLinked());
    }
    AddEvents(*menu, mSun, kSunRiseText, kSunCommands);
    AddEvents(*menu, mMoon, kMoonRiseText, kMoonCommands);
}

void TTimePopupHelper::AddEvents(LMenu& menu, const TSelection* body, int16_t firstText, const int32_t commands[3])
{
    SRiseTransitSet events;
    if (!ComputeEvents(body, mSituation, events))
        return;
    AddSeparator(menu);
    const double dates[3] = {events.rise, events.transit, events.set};
    for (int i = 0; i < 3; ++i) {
        LStr255 text;
        text.AssignResource(kMenuTexts, int16_t(firstText + i));
        const LStr255 marker("@1");
        const uint8_t at = text.Find(marker);
        if (at != 0) {
            LStr255 time;
            EventTimeText(dates[i], time);
            text.Replace(at, 2, time.Chars(), time.Length());
        }
        menu.InsertItem(text, commands[i], kAtTheEnd);
    }
}

void TTimePopupHelper::EventTimeText(double julianDate, LString& outText) const
{
    outText.AssignCString("");
    if (!std::isfinite(julianDate))
        return;
    double local = julianDate;
    if (TLocation* location = mSituation->GetLocation())
        location->ToLocalTime(local);
    SDateRec date;
    JulianToDate(local, date);
    LStr255 dateText;
    FormatDateTime(date, dateText, outText, true, 0);
}

bool TTimePopupHelper::GoToEvent(const TSelection* body, int which)
{
    SRiseTransitSet events;
    if (!ComputeEvents(body, mSituation, events))
        return false;
    const double date = which == 0 ? events.rise : which == 1 ? events.transit : events.set;
    if (!std::isfinite(date))
        return false;
    TTime::PostSetTimeAction(mSituation, date, false);
    return true;
}

bool TTimePopupHelper::HandleChoice(int32_t command)
{
    TPopupHelper::HandleChoice(command);
    TFlowingTime* time = mSituation != nullptr ? mSituation->GetFlowingTime() : nullptr;
    if (time == nullptr)
        return false;
    switch (command) {
    case cmd_TimeNow:
        time->PostGoToNowAction(mSituation, true, false);
        return true;
    case cmd_SunRise:
        return GoToEvent(mSun, 0);
    case cmd_SunTransit:
        return GoToEvent(mSun, 1);
    case cmd_SunSet:
        return GoToEvent(mSun, 2);
    case cmd_MoonRise:
        return GoToEvent(mMoon, 0);
    case cmd_MoonTransit:
        return GoToEvent(mMoon, 1);
    case cmd_MoonSet:
        return GoToEvent(mMoon, 2);
    case cmd_JulianDateDialog:
        // Without a current sky view no dialog is left behind.
        return TJulianDialog::Open(TScene::GetCurrentScene()) != nullptr;
    case cmd_SharedTime:
        SetTimesLinked(!AreTimesLinked());
        return true;
    default:
        return false;
    }
}

void TSimpleTimePopupHelper::BuildMenu(LMenu* menu)
{
    if (menu == nullptr || !BuildHead(*menu, false))
        return;
    AddEvents(*menu, mSun, kSunRiseText, kSunCommands);
}

bool TSimpleTimePopupHelper::HandleChoice(int32_t command)
{
    TFlowingTime* time = mSituation != nullptr ? mSituation->GetFlowingTime() : nullptr;
    if (time == nullptr)
        return false;
    if (command != cmd_TimeNow)
        return TTimePopupHelper::HandleChoice(command);
    TPopupHelper::HandleChoice(command);
    time->PostGoToNowAction(mSituation, true, false);
    // Now, stopped, on a plain one-second step (outside the undoable change).
    time->SetFlowMode(kFlowStopped);
    TTimeStep second;
    second.mValue = 1.0 / 86400.0;
    second.mName.AssignResource(kDateWords, kSecondsName);
    second.mIsRate = false;
    second.mMultiplier = 1.0;
    time->SetTimeStep(second);
    return true;
}
