#pragma once
// Puts the location dialog into the program: the situation's command 4002 opens it on the
// edition's view, the home location's first-run prompt runs it modally, the field groups' web
// page opens through the program's URL opener (http and https only), and the automatic-zone
// preference answers the location code. Remove takes it all out again (the program's end).

// answersFirstRunAtOnce: whether the first-run prompt answers 901 without showing itself (the
// program's own test mode, whose runs start on empty user folders); null: it always shows.
void InstallLocationDialog(bool (*answersFirstRunAtOnce)() = nullptr);
void RemoveLocationDialog();
