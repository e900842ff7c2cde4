#pragma once
// Finding a star by its exact name in every star catalogue, and sending a sky view to a found
// object.

#include <functional>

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
// The application's centring-lock preference (on by default; the preference record's pan-to-found
// flag): the lock flag of every centring on a found object or typed place. Set sets it as the
// record says; Change is the user's choice (the find panel's and the go-to dialog's boxes) and
// also hands it to the store the application installs, which keeps it in the record.
void SetCentringLockPreference(bool on);
bool GetCentringLockPreference();
void ChangeCentringLockPreference(bool on);
void SetCentringLockStore(std::function<void(bool on)> store);
// The find panel's zoom preference (the record's find option, on by default), in the same way.
void SetFindZoomPreference(bool on);
bool GetFindZoomPreference();
void ChangeFindZoomPreference(bool on);
void SetFindZoomStore(std::function<void(bool on)> store);
