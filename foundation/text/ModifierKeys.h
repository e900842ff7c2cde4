#pragma once
// The state of keys by Win32 virtual-key code, and a small cache of the modifier keys that mouse
// and keyboard handlers ask about many times per event: the keys are read at most once every
// 0.02 seconds. The program's command modifier is Control, its option modifier Alt. Main thread.

#include <cstdint>

// True while the key is held.
bool IsKeyDown(int32_t virtualKey);
// True while the key is held or when it was pressed since the previous query of its state.
bool WasKeyPressed(int32_t virtualKey);
bool IsSpaceKeyDown();
// The keys that stop a long operation, each read once (which clears its press): result 1 when the
// key that types "." or Escape was pressed, else 2 for the space bar (finish at once), else 0.
// Answers whether result is not 0.
bool CheckAbortKeys(uint8_t& result);

// Refreshes the cache when its last reading is more than 0.02 seconds old. The first call reads
// the keys and starts the stopwatch.
void UpdateModifierKeys();
bool IsCommandKeyDown();
bool IsControlKeyDown();
bool IsOptionKeyDown();
bool IsShiftKeyDown();

// For tests: where key states are read from (the asynchronous key state by default; null restores
// it), and a cache as at start-up.
using KeyStateReader = int16_t (*)(int32_t virtualKey);
KeyStateReader SetKeyStateReader(KeyStateReader reader);
void ResetModifierKeyCache();
