#pragma once
// What the solar system gives the rest of the program at start-up: the list of open situations
// that a new catalogue body joins, the situation's altitude step (the handler's setting) and the
// scenes' early drawing of the body underfoot.

class TSituationList;

// The program's open situations as the catalogue bodies see them.
TSituationList& GetProgramSituationList();

// Fills the body services' situation list, the situations' altitude step and the scenes' body
// drawing before the layers of order 3000.
void InstallSolarSystemServices();
// Empties what InstallSolarSystemServices filled.
void RemoveSolarSystemServices();
