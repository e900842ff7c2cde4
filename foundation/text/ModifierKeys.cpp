// Key states and the modifier cache.

#include "foundation/text/ModifierKeys.h"

#include "math/TTimer.h"
#include "platform/win32/WinUser.h"

#include <memory>

namespace {

constexpr int32_t kVirtualKeyShift = 16;
constexpr int32_t kVirtualKeyControl = 17;
constexpr int32_t kVirtualKeyAlt = 18;
constexpr int32_t kVirtualKeySpace = 32;
constexpr int32_t kVirtualKeyEscape = 27;
constexpr double kRefreshSeconds = 0.02;

int16_t ReadAsyncKeyState(int32_t virtualKey) { return int16_t(GetAsyncKeyState(virtualKey)); }

KeyStateReader sKeyStateReader = ReadAsyncKeyState;

struct ModifierCache {
    std::unique_ptr<TTimer> stopwatch;  // made at the first query
    bool command = false;
    bool control = false;
    bool option = false;
    bool shift = false;
};

ModifierCache sModifiers;

}  // namespace

bool IsKeyDown(int32_t virtualKey) { return (uint16_t(sKeyStateReader(virtualKey)) & 0x8000) != 0; }

bool WasKeyPressed(int32_t virtualKey)
{
    return (uint16_t(sKeyStateReader(virtualKey)) & 0x8001) != 0;
}

bool IsSpaceKeyDown() { return IsKeyDown(kVirtualKeySpace); }

bool CheckAbortKeys(uint8_t& result)
{
    // All three are asked, in this order, so that none keeps a press for a later check.
    const SHORT periodKey = VkKeyScanA('.');
    const bool period = periodKey != -1 && WasKeyPressed(periodKey & 0xFF);
    const bool escape = WasKeyPressed(kVirtualKeyEscape);
    const bool space = WasKeyPressed(kVirtualKeySpace);
    result = (period || escape) ? 1 : space ? 2 : 0;
    return result != 0;
}

void UpdateModifierKeys()
{
    // The first query reads the keys too: a modifier held when the program starts (Shift and
    // Control for a space document) counts from the start.
    if (!sModifiers.stopwatch)
        sModifiers.stopwatch = std::make_unique<TTimer>();
    else if (sModifiers.stopwatch->ElapsedSeconds() <= kRefreshSeconds)
        return;
    sModifiers.option = IsKeyDown(kVirtualKeyAlt);
    sModifiers.shift = IsKeyDown(kVirtualKeyShift);
    sModifiers.control = IsKeyDown(kVirtualKeyControl);
    sModifiers.command = sModifiers.control;
    sModifiers.stopwatch->Start();
}

bool IsCommandKeyDown()
{
    UpdateModifierKeys();
    return sModifiers.command;
}

bool IsControlKeyDown()
{
    UpdateModifierKeys();
    return sModifiers.control;
}

bool IsOptionKeyDown()
{
    UpdateModifierKeys();
    return sModifiers.option;
}

bool IsShiftKeyDown()
{
    UpdateModifierKeys();
    return sModifiers.shift;
}

KeyStateReader SetKeyStateReader(KeyStateReader reader)
{
    KeyStateReader previous = sKeyStateReader;
    sKeyStateReader = reader != nullptr ? reader : ReadAsyncKeyState;
    return previous;
}

void ResetModifierKeyCache() { sModifiers = ModifierCache{}; }
