#pragma once
// The open and print service other programs reach by DDE (here: a second start of the program,
// over the per-user channel). Commands are Open("<path>") and Print("<path>") on the topic
// "System" of the service "Nocturo". The callback checks a command and answers at once; the
// document operation runs afterwards from the event loop. Commands that come while the program
// starts up wait (up to 16) until it runs; while it quits they are refused.

#include "platform/win32/WinDDE.h"

#include <cstdint>

class TXApplication;

// The application that owns the service (set once, by the first application object), the
// instance (0: no service) and the two names.
extern TXApplication* gDDEApplication;
extern DWORD gDDEInstance;
extern HSZ gDDEServiceName;
extern HSZ gDDETopicName;

// The last step of the application's construction; nothing for a second application object.
void RegisterDDEService(TXApplication* application);
// The destructor's step: unregisters the names, frees them and ends the instance; nothing when
// the service never started or belongs to another object.
void EndDDEService(TXApplication* application);
// The DDE callback (see the Win32 DDE layer).
HDDEDATA DDECallback(UINT type, UINT format, HCONV conversation, HSZ topic, HSZ service, HDDEDATA data,
                     uintptr_t data1, uintptr_t data2);
// Carries out the commands accepted so far, once the application runs (the event loop calls it).
void RunPendingDDECommands();
int CountPendingDDECommands();
// Forgets the service so that the next application object registers it again (tests).
void ResetDDEServiceForTesting();

// A second start's print request: Print("<absolute path>") to the running copy. False (with one
// line on standard error) when the copy refused or could not be reached.
bool SendDDEPrintRequest(const char* absolutePath);
