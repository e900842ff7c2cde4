#pragma once
// The rise, transit and set texts of a selection and whether it can be seen at night: the bodies
// of TSelection::GetRiseSetText, GetRiseTransitSetDetails and CheckVisibility. Times are shown in
// the local civil time of an observer on the Earth, in universal time on the 24-hour clock
// elsewhere.

#include <cstdint>

class LString;
class SelectionSituation;
class TSelection;
struct SRiseTransitSet;

// Fills the first "*" with the object's name and "@1"-"@6" with the date and time texts of the
// rise, transit and set; false, the template untouched, unless the status is 0.
bool FillRiseSetText(const TSelection& object, SelectionSituation* situation, LString& ioTemplate, bool quick);
// The three times as computed (universal time) and their texts from the items of list listID:
// 1-3 with "@1" the date and "@2" the time, 4 for rise and set of status 2, 5 for status 3 and
// 7 for status 1; the missing time of status 4 or 5 reads 10007/28. True for status 0, 2, 4, 5.
bool FillRiseTransitSetDetails(const TSelection& object, SelectionSituation* situation, int16_t listID,
                               bool timePattern, bool quick, SRiseTransitSet& outTimes, LString& outRise,
                               LString& outTransit, LString& outSet);
// True when the object rises, culminates or sets during the night that follows the situation's
// time (the Sun's set to its next rise, strictly inside), or stands above the horizon at its
// middle; true for status 1 and 2, false for 3. No night in polar day; the whole day is night in
// polar night. Runs in the rise and set code's work situation.
bool CheckNightVisibility(const TSelection& object, SelectionSituation* situation);
