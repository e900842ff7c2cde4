#pragma once
// The edit control's style bits beyond those of WinControls.h.

#include "platform/win32/WinTypes.h"

// Single-line: every character is shown as an asterisk, and the text is never copied or cut.
constexpr DWORD ES_PASSWORD = 0x0020;
