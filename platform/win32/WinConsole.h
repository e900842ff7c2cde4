#pragma once
// Console control events: a handler the program registers is called on a thread of its own when
// the user or the system asks the process to end (Ctrl+C, closing its terminal, logging off,
// shutting down). On this host the events are the signals SIGINT (CTRL_C_EVENT), SIGHUP
// (CTRL_CLOSE_EVENT) and SIGTERM (CTRL_SHUTDOWN_EVENT). When no handler answers TRUE the process
// ends as the signal's default says.

#include "platform/win32/WinTypes.h"

constexpr DWORD CTRL_C_EVENT = 0;
constexpr DWORD CTRL_BREAK_EVENT = 1;
constexpr DWORD CTRL_CLOSE_EVENT = 2;
constexpr DWORD CTRL_LOGOFF_EVENT = 5;
constexpr DWORD CTRL_SHUTDOWN_EVENT = 6;

using PHANDLER_ROUTINE = BOOL (*)(DWORD controlType);

// Adds (add TRUE) or removes a handler; the most recently added runs first. Register the first
// handler before the process starts other threads: the signals are taken from the thread that
// registers it and from the threads started after it.
BOOL SetConsoleCtrlHandler(PHANDLER_ROUTINE handler, BOOL add);
