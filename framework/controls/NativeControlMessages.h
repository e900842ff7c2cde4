#pragma once
// What the window procedures of the windows hosting native controls do with the controls'
// reports: WM_COMMAND notifications of the popups (4400, 4401), buttons (4403-4405), edit fields
// (4410) and text views (4412), scroll requests of the scroll bars (4402), and the owner drawing
// of the popups' combo boxes. The pane is found from the control's user data; a control without
// one is left alone.

#include "platform/win32/WinUser.h"

// True when the message was a control's and has been handled (outResult then holds the answer).
bool HandleNativeControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& outResult);

// Installs the handling of the popups', edit fields' and text views' notifications and of the
// owner drawing in the shell's window procedures (the buttons' and scroll bars' are the shell's).
void InstallNativeControlHandlers();
