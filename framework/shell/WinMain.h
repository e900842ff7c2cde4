#pragma once
// The program's entry: one instance per user, the hand-over of a second start's command line to
// the first, the platform services, the resource file beside the program, the framework's
// window classes and the hidden main window, then the program's application main.

#include "platform/win32/WinTypes.h"

#include <string>

// The program's application main: builds the application object and runs it. Defined by the
// program (app/); answers false when the application never got to run (a failed start-up).
// Weak, so that libraries and tests above the framework link without a program to run.
__attribute__((weak)) bool RunApplication();

// 0 when the first instance ends normally; 1 when a second instance has handed over its
// command line (or found no window to hand it to) and when a start-up step fails (the failure
// is shown first).
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// The command line of a start from a shell's arguments (argv[0] is the program): the first
// argument that is not the print switch "/p" becomes an absolute path in double quotes; an
// explicit "/p" adds " /p". Empty without a document.
std::string MakeCommandLineText(int argc, const char* const* argv);

// A second start with the print switch hands the absolute path to this routine instead of the
// wake-up (the program installs its DDE print request).
using PrintHandOver = bool (*)(const char* absolutePath);
void SetPrintHandOver(PrintHandOver handOver);

// The program's own string table: the texts shown before any resource file is open (2, 4, 6,
// 15) and the DDE service's name, topic and command words (9-13).
void RegisterProgramStrings();

// Steps of the start that the hand-over's receiving side needs: the framework's four window
// classes, and the hidden main window (stored in MainWindow).
void RegisterFrameworkWindowClasses();
HWND CreateMainWindow();

// The media layer's version check: IsQuickTimeVersionOK answers true for 6.3 or later, else it
// shows why and answers false. CheckQuickTimeMovies starts the movie services when the version
// is right; IsQuickTimeReady answers whether it did.
bool IsQuickTimeVersionOK();
void CheckQuickTimeMovies();
bool IsQuickTimeReady();
// The version a media layer answer stands for: major in the top byte, first minor digit below.
double QuickTimeVersionFromGestalt(int32_t answer);

// The names of the single-instance protocol and the framework's window classes.
constexpr const char* kInstanceMutexName = "NC/Tessaly App Instance 2002";
constexpr const char* kWakeupMessageName = "NC Wakeup Message";
constexpr const char* kServerMessageName = "NocturoServerMessage";
constexpr const char* kMainWindowClass = "NCAppClassTessalysftwr13";
constexpr const char* kMainWindowTitle = "Nocturo";
constexpr const char* kWindowClass = "LWindowClass";
constexpr const char* kViewClass = "LViewClass";
constexpr const char* kDialogClass = "LDialogClass";
