#pragma once
// The tables of the series truncation levels shared by every body with a planetary series, and
// the lookup of a catalogue body by its identifier.

#include <cstdint>

class TStaticPlanet;

// The accuracy of the five truncation levels, in arcseconds (level 4 keeps every term), and the
// three spans of time, in years from the theory's epoch, for which truncation counts exist.
// Zeros until InitSeriesLevelTables has run.
extern int32_t SeriesPrecisionThresholds[5];
extern int32_t SeriesTimeSpans[3];

// Fills both tables: 4600, 1012, 222, 48, 0 and 148, 1185, 4000. Called once at start-up, before
// any body is computed.
void InitSeriesLevelTables();
void InitSeriesPrecisionThresholds();
void InitSeriesTimeSpans();

// The truncation counts of one series for the span: amplitudes holds the terms' amplitudes in
// radians (those of R divided by the planet's semi-major axis), power the series' power of
// time. For level k (0 to 3) the count is the first n, not below level k - 1's, at which the
// error estimate 2 sqrt(n + 1) A(n) (span in millennia)^power, in arcseconds, falls below the
// level's threshold; count when it never does. Level 4 keeps every term. An empty series gives
// 0 everywhere. The tables must be filled.
void CountSeriesLevels(const double* amplitudes, int32_t count, int32_t span, int32_t power,
                       int32_t outCounts[5]);

// The span for a time distance in whole years (the first whose bound is not below it, else the
// longest) and the level for an accuracy in whole arcseconds (the first, coarsest, whose
// threshold is not above it, else level 4).
int32_t ChooseSeriesSpan(int32_t years);
int32_t ChooseSeriesLevel(int32_t arcseconds);

// The catalogue body with the identifier, searched from the catalogue's root depth first; null
// when none has it or there is no catalogue.
TStaticPlanet* FindStaticPlanet(int32_t identifier);
