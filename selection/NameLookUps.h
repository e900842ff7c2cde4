#pragma once
// Finding a star by its exact name in every star catalogue, and sending a sky view to a found
// object.

class LString;
class TScene;
class TSelection;

// The first star whose designation (in any catalogue, in the handler's order) or, failing that,
// whose proper name equals the name (trimmed, case-blind); a new selection the caller owns, or
// null when there is no star handler or no catalogue knows the name.
TSelection* FindStarByName(const LString& name);

// Makes the scene the command target and has it go to (and select) a copy of the object, locked
// as the application's centring-lock preference says, undoably. The object stays the caller's;
// a null scene or object does nothing.
void GoToFoundObject(TScene* scene, const TSelection* object);
// The application's centring-lock preference (on by default).
void SetCentringLockPreference(bool on);
