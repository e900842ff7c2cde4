#pragma once
// What a flowing time needs of the scene that advances it and of the application's preferences.
// The sky view's scene implements the scene side; the application installs its preferences.

#include "astro/TTimeStep.h"

#include <cstdint>

class TTimeFlowScene
{
public:
    virtual ~TTimeFlowScene() = default;
    // The object-tracking controller holds the time.
    virtual bool IsTimeHeld() const = 0;
    virtual bool IsRecordingMovie() const = 0;
    virtual bool IsFullRedrawPending() const = 0;
    virtual double GetLastDrawMilliseconds() const = 0;
    // The situation's options: the flowing time stops when the kind is 3 and the date has moved
    // more than the span (days) since the flow started.
    virtual int32_t GetTimeLimitKind() const = 0;
    virtual double GetTimeLimitSpanDays() const = 0;
};

// The time preferences of the application.
struct STimePreferences
{
    TTimeStep defaultStep;         // 3 x 1/1440 day, named by item 7 of the date words
    uint8_t defaultFlowMode = 3;   // forward
    int32_t stepIntervalTicks = 0; // sixtieths of a second between calendar steps
};

const STimePreferences& GetTimePreferences();
void SetTimePreferences(const STimePreferences& preferences);
