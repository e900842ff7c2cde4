#pragma once
// The information rows every selection has and their values: the base list of field ids (name,
// menu and web rows, designation and type, rise, transit and set, the position in every frame,
// magnitude, diameter, description, constellation, log, export, ecliptic and galactic), the row
// of one id with its label and section, and the value text of one id computed when it is shown.
// Installed into the selection services at start-up; every selection class's overrides hand the
// ids they do not know to these bodies. Main thread.

#include "platform/powerplant/TArray.h"

#include <cstdint>

class LString;
class SelectionSituation;
class TInfoAtom;
class TSelection;

// The sections the base rows go to.
constexpr int32_t kMainInfoSection = 0;
constexpr int32_t kDescriptionInfoSection = 1;
constexpr int32_t kPositionInfoSection = 3;
constexpr int32_t kBrightnessInfoSection = 6;

// Asks the object's FormatInfoField (the virtual one) for the base ids in their order: the 21
// every object has, 203 while the observing log is in use, 210 unless the edition letter is 'k',
// and 740, 741, 850 and 851 in the editions with advanced features.
void AddBaseInfoFields(TSelection& object, SelectionSituation* situation, TArray<TInfoAtom*>& rows);
// The base row of one id, or none when its test fails (no name, designation or type text, no
// magnitude -9999.0, no diameter -999.0, no description) or the id is not a base id.
void FormatBaseInfoField(TSelection& object, uint16_t fieldID, SelectionSituation* situation,
                         TArray<TInfoAtom*>& rows);
// The base value text of one id (the text is emptied first). Rise, transit and set come from a
// cache of one object in one frame of the scene that shows the situation, and write their status
// into the given row.
void GetBaseInfoFieldValue(const TSelection& object, int32_t fieldID, SelectionSituation* situation,
                           LString& outText, TInfoAtom* row);

// Forgets the cached rise, transit and set (tests; the program keeps them to its end).
void ResetRiseSetCache();

void InstallInfoFieldServices();
void RemoveInfoFieldServices();
