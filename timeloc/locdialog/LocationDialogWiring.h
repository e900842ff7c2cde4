#pragma once
// Puts the location dialog into the program: the situation's command 4002 opens it on the
// edition's view, the home location's first-run prompt runs it modally, the field groups' web
// page opens through the program's URL opener (http and https only), and the automatic-zone
// preference answers the location code. Remove takes it all out again (the program's end).

void InstallLocationDialog();
void RemoveLocationDialog();
