#pragma once
// What the solar system gives the rest of the program at start-up: the list of open situations
// that a new catalogue body joins, and the situation's altitude step (the handler's setting).

class TSituationList;

// The program's open situations as the catalogue bodies see them.
TSituationList& GetProgramSituationList();

// Fills the body services' situation list and the situations' altitude step.
void InstallSolarSystemServices();
// Empties what InstallSolarSystemServices filled.
void RemoveSolarSystemServices();
