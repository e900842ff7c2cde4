#pragma once
// The situation in which the find's visibility tests compute rise and set: one scratch
// situation with the application as its supercommander, made when a search first needs it, whose
// date each test sets to the searched situation's.

class LCommander;

// Installs the maker and the date access of the search situation (the application at start-up).
void InstallSearchSituation(LCommander* application);
// Forgets the maker and deletes the situation made.
void RemoveSearchSituation();
