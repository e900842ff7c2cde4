#pragma once
// Theme primitives that panes draw through: the theme drawing installs its drawer; until then a
// plain default draws kind 3 (a button frame, inverted while pressed) and kind 6 (a filled
// disclosure triangle, pointing down when open).

#include "math/Points.h"

#include <cstdint>

constexpr int32_t kThemePrimitiveButtonFrame = 3;
constexpr int32_t kThemePrimitiveDisclosureTriangle = 6;

// The request of one primitive.
struct SThemeRequest {
    uint16_t value = 0;      // triangle: 1 open, 0 closed; button: 1 pressed
    uint32_t state = 1;      // 1 normal, 2 pressed, 8 inactive
    uint16_t adornment = 0;
};

// What the caller adds: a highlight flag, its own value, and whether the pane is active.
struct SThemeContext {
    uint8_t highlight = 0;
    int32_t callerValue = 0;
    bool active = true;
};

using ThemePrimitiveDrawer = void (*)(int32_t kind, const TRect16& rect,
                                      const SThemeRequest& request, const SThemeContext& context);
// Null restores the plain default.
void SetThemePrimitiveDrawer(ThemePrimitiveDrawer drawer);
// Draws the primitive on the drawing port, in local coordinates.
void DrawThemePrimitive(int32_t kind, const TRect16& rect, const SThemeRequest& request,
                        const SThemeContext& context);
