#include "selection/RiseSetTexts.h"

#include "astro/DateTexts.h"
#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/strings/LString.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"
#include "math/Calendar.h"
#include "selection/RiseTransitSet.h"
#include "selection/TBodyTimesSelection.h"
#include "skyview/situation/TSituation.h"

namespace {

constexpr int16_t kFieldLabelsList = 10007;
constexpr int16_t kNoValueItem = 28;
constexpr int32_t kSunBodyID = 1;

// Local civil time is kept only on the Earth.
TLocation* LocalTimeLocation(SelectionSituation* situation)
{
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    bool daylight = false;
    return location != nullptr && location->GetDaylightSaving(&daylight) ? location : nullptr;
}

void FillTime(double julianDate, TLocation* localTime, bool timePattern, bool partOfDay, LStr255& outDate,
              LStr255& outTime)
{
    double shown = julianDate;
    if (localTime != nullptr)
        localTime->ToLocalTime(shown);
    SDateRec date;
    JulianToDate(shown, date);
    LStr255 unused;
    FormatDateTime(date, unused, outTime, timePattern, localTime != nullptr ? kClockFormDisplay : kClockForm24Hour);
    FormatRelativeDate(shown, outDate, partOfDay, true);
}

// One text of the details from its list item with the date and time put in.
void BuildDetail(LString& outText, int16_t listID, int16_t item, double julianDate, TLocation* localTime,
                 bool timePattern)
{
    LStr255 date;
    LStr255 time;
    FillTime(julianDate, localTime, timePattern, false, date, time);
    outText.AssignResource(listID, item);
    outText.ReplaceParameter(1, date);
    outText.ReplaceParameter(2, time);
}

// Whether the time lies strictly inside the night.
bool InsideNight(double julianDate, double start, double end)
{
    return julianDate > start && julianDate < end;
}

} // namespace

bool FillRiseSetText(const TSelection& object, SelectionSituation* situation, LString& ioTemplate, bool quick)
{
    TLocation* localTime = LocalTimeLocation(situation);
    SRiseTransitSet times;
    if (object.ComputeRiseTransitSet(situation, times, kObjectsOwnHorizon, quick) != 0)
        return false;
    if (const uint8_t star = ioTemplate.Find(LStr255("*")); star != 0) {
        LStr255 name;
        object.GetName(name, situation);
        ioTemplate.Replace(star, 1, name.Chars(), name.Length());
    }
    const double events[3] = {times.rise, times.transit, times.set};
    for (int16_t i = 0; i < 3; ++i) {
        LStr255 date;
        LStr255 time;
        FillTime(events[i], localTime, true, true, date, time);
        ioTemplate.ReplaceParameter(int16_t(2 * i + 1), date);
        ioTemplate.ReplaceParameter(int16_t(2 * i + 2), time);
    }
    return true;
}

bool FillRiseTransitSetDetails(const TSelection& object, SelectionSituation* situation, int16_t listID,
                               bool timePattern, bool quick, SRiseTransitSet& outTimes, LString& outRise,
                               LString& outTransit, LString& outSet)
{
    TLocation* localTime = LocalTimeLocation(situation);
    const int32_t status = object.ComputeRiseTransitSet(situation, outTimes, kObjectsOwnHorizon, quick);
    if (status == 1 || status == 3) {
        const int16_t item = status == 1 ? 7 : 5;
        outRise.AssignResource(listID, item);
        outTransit.AssignResource(listID, item);
        outSet.AssignResource(listID, item);
        return false;
    }
    BuildDetail(outTransit, listID, 2, outTimes.transit, localTime, timePattern);
    if (status == 2) {
        outRise.AssignResource(listID, 4);
        outSet.AssignResource(listID, 4);
        return true;
    }
    if (status == 5)
        outRise.AssignResource(kFieldLabelsList, kNoValueItem);
    else
        BuildDetail(outRise, listID, 1, outTimes.rise, localTime, timePattern);
    if (status == 4)
        outSet.AssignResource(kFieldLabelsList, kNoValueItem);
    else
        BuildDetail(outSet, listID, 3, outTimes.set, localTime, timePattern);
    return true;
}

bool CheckNightVisibility(const TSelection& object, SelectionSituation* situation)
{
    auto* caller = dynamic_cast<TSituation*>(situation);
    if (caller == nullptr)
        return true; // no place to compute for: status 1
    const double t = caller->GetCurrentTime().GetJulianDate();
    TSituation* work = TakeOverWorkSituation(*caller, t);
    if (work == nullptr)
        return true;

    bool riseCounts = true;
    bool setCounts = true;
    // Statuses 1 and 2 are visible, 3 is not (the answer); 4 and 5 leave out the missing time.
    auto judge = [&](int32_t status, bool& outAnswer) {
        if (status == 1 || status == 2 || status == 3) {
            outAnswer = status != 3;
            return true;
        }
        if (status == 4)
            setCounts = false;
        if (status == 5)
            riseCounts = false;
        return false;
    };
    bool answer = false;
    SRiseTransitSet times;
    if (judge(object.ComputeRiseTransitSet(work, times, kObjectsOwnHorizon, false), answer))
        return answer;

    const TBodyTimesSelection sun(kSunBodyID);
    SRiseTransitSet sunTimes;
    work->GetCurrentTime().SetJulianDate(t);
    const int32_t sunStatus = sun.ComputeRiseTransitSet(work, sunTimes, kObjectsOwnHorizon, false);
    if (sunStatus == 2)
        return false; // polar day: no night
    const bool polarNight = sunStatus == 3;
    const double start = sunStatus == 0 || sunStatus == 5 ? sunTimes.set : t;

    if (times.set < start) {
        work->GetCurrentTime().SetJulianDate(t + 1.0);
        if (judge(object.ComputeRiseTransitSet(work, times, kObjectsOwnHorizon, false), answer))
            return answer;
    }
    double end = t + 1.0;
    if (!polarNight) {
        work->GetCurrentTime().SetJulianDate(t + 1.0);
        const int32_t endStatus = sun.ComputeRiseTransitSet(work, sunTimes, kObjectsOwnHorizon, false);
        if (endStatus == 0 || endStatus == 4)
            end = sunTimes.rise;
    }
    if ((riseCounts && InsideNight(times.rise, start, end)) || InsideNight(times.transit, start, end) ||
        (setCounts && InsideNight(times.set, start, end)))
        return true;
    return GetAltitudeAt(object, *work, start + 0.5 * (end - start)) > 0.0;
}
