#pragma once
// The program-wide values that the program's entry fills and the whole program reads, and the
// flag that tells timer work a button press or a menu is in progress.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <string>

class LStr255;

// The program's module instance.
extern HINSTANCE ProgramInstance;
// The command line given at start when it has 1 to 254 characters, else empty. The program
// folder is foundation's ProgramFolderPath().
LStr255& CommandLineText();
// The command line given at start when it has 255 characters or more (CommandLineText is empty
// then), else empty: the start-up names the file it could not take instead of opening another.
std::string& LongCommandLineText();
// Numbers of the registered messages "NC Wakeup Message" and "NocturoServerMessage".
extern UINT WakeupMessageId;
extern UINT ServerMessageId;
// 1 while the media layer is started (from its start to the end of the application), else 0.
extern uint8_t QuickTimeActive;
// The open resource file, -1 while none is open.
extern int16_t ResourceFileRef;
// The hidden main window: it receives the wake-up message, posted messages and the timers that
// have no pane window. Null until the entry has made it.
extern HWND MainWindow;
// True on a system of the NT family (set by CheckSystemVersion at start-up).
extern bool IsNTPlatform;
void CheckSystemVersion();

// The floating-point control word as it was right after the platform services started. The host
// keeps one floating-point mode for the whole run, so these only keep the saved word.
extern uint32_t SavedFPUControlWord;
uint32_t GetFPUControlWord();
void SetFPUControlWord(uint32_t word);
void RestoreFPUControlWord();

// Set while a button press is being dispatched or a menu is tracked; periodicals on timers skip
// their work meanwhile unless they run during presses. The edition profile keeps it later.
bool IsMouseDownInProgress();
void SetMouseDownInProgress(bool inProgress);
