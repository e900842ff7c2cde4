#pragma once
// The layer's own side of the key-state tables (WinKeys.cpp): the live table that the host's
// routes feed and read, and the modifiers stamped into each posted input message (in MSG's
// lPrivate, above the typed character's 16 bits), which become the state GetKeyState answers when
// the message is taken from the queue. GetAsyncKeyState answers the live table.

#include "platform/win32/WinTypes.h"

namespace win32 {

// Changes the live table only (win32::SetKeyDown changes both, as if its message had been taken).
void SetHostKeyDown(int virtualKey, bool down);
// The live table without running the host pump.
SHORT LiveKeyState(int virtualKey);

constexpr DWORD kStampValid = DWORD(1) << 16;
constexpr DWORD kStampShift = DWORD(1) << 17;
constexpr DWORD kStampControl = DWORD(1) << 18;
constexpr DWORD kStampAlt = DWORD(1) << 19;
constexpr DWORD kTypedCharacterMask = 0xFFFF;
// The live modifiers as a stamp, and a taken message's stamp made current (no stamp: nothing).
DWORD ModifierStamp();
void TakeModifierStamp(DWORD stamp);

} // namespace win32
