#pragma once
// The framework's event record: what every key, mouse, paint and periodical operation receives.

#include "math/Points.h"

#include <cstdint>

// Event kinds.
constexpr int16_t kEventNone = 0;
constexpr int16_t kEventMouseDown = 1;
constexpr int16_t kEventMouseUp = 2;
constexpr int16_t kEventKeyDown = 3;
constexpr int16_t kEventKeyUp = 4;
constexpr int16_t kEventUpdate = 6;

// Modifier bits of event records (Control sets both command and control).
constexpr uint16_t kModifierPrimaryButton = 0x0080;
constexpr uint16_t kModifierAlt = 0x0100;
constexpr uint16_t kModifierShift = 0x0200;
constexpr uint16_t kModifierCapsLockHeld = 0x0400;
constexpr uint16_t kModifierCommand = 0x0800;
constexpr uint16_t kModifierControl = 0x1000;

struct FrameworkEvent {
    int16_t kind = kEventNone;
    int32_t message = 0;   // keys: the character in the low byte, the key code in the second
    int32_t time = 0;      // ticks of the event clock (milliseconds since start-up)
    TPoint16 where;        // the cursor in screen coordinates
    uint16_t modifiers = 0;
};
