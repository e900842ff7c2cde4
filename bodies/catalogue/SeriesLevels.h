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

// The catalogue body with the identifier, searched from the catalogue's root depth first; null
// when none has it or there is no catalogue.
TStaticPlanet* FindStaticPlanet(int32_t identifier);
