#pragma once
// The user's own places: the location dialog's "add place" windows append the observer's place
// to its body's user place list, which the city list and the body's nearest-place texts read.

class LString;
class TPlanetLocation;

// Appends the location's longitude, latitude and (on the Earth) zone as a place line to its
// body's user place list, making the list and its folder on first use, shows it at once in an
// open city list of the same body, then has the body read its places again. Other bodies' lines
// take the type as their second field. A list that cannot be written is told on standard error
// only; the body's places are read again all the same.
void AddUserPlace(const LString& country, const LString& province, const LString& city,
                  const LString& type, TPlanetLocation& location);
