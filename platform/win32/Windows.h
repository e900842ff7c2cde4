#pragma once
// The whole Win32 layer in one include: types, windows and messages, GDI, processes, files and
// folders, the shell, text conversion, time and locale.

#include "platform/win32/WinTypes.h"
#include "platform/win32/WinFile.h"
#include "platform/win32/WinGdi.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinShell.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinTime.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/WinMenu.h"
