#pragma once
// What the time object needs of a situation when it reads its date from a value list or posts
// an undoable change of it (the situation implements it, through its observer location, its
// document and the application's preferences).

#include "math/SDateRec.h"

#include <cstdint>
#include <memory>

class TFlowingTime;
class TValueList;

class TTimeSituation
{
public:
    virtual ~TTimeSituation() = default;

    // The situation's flowing time in use (null when it has none).
    virtual TFlowingTime* GetFlowingTime() = 0;
    // The observer location's local date of the situation's time, and back to Universal Time.
    virtual void GetLocalDate(SDateRec& outDate) = 0;
    virtual double LocalDateToJulian(const SDateRec& localDate) = 0;
    // The observer location's zone, in days.
    virtual double GetTimeZoneOffset() = 0;

    // Restarts the stopwatch of the document that shows the situation (if any).
    virtual void RestartDocumentStopwatch() = 0;
    // The application preference that goes with an undoable time change (key 10086/21).
    virtual double GetTimeChangePreference() const = 0;
    // Applies the list as one undoable action with the undo text listId/item and the redo text
    // (listId + 1)/item; the situation reads it back, which reaches TTime::ReadValueList.
    virtual void ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                                     int16_t item) = 0;
    // The same with the values to restore on undo given (the situation records them itself
    // otherwise).
    virtual void ApplyValuesUndoableWithRecord(std::unique_ptr<TValueList> values,
                                               int16_t listId, int16_t item,
                                               std::unique_ptr<TValueList> undoRecord);
};

// The situation whose value list is being read (null when none); the situation records itself
// before it reads and clears the record afterwards.
void SetSituationBeingRead(TTimeSituation* situation);
TTimeSituation* GetSituationBeingRead();
