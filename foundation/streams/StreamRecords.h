#pragma once
// Records that streams read and write field by field: the 16-bit colour and the stored forms
// from which the framework builds panes, views, controls and scroller views.

#include "platform/quicktime/QuickDraw.h" // RGBColor

#include <cstdint>

// Which sides of its superview a pane is bound to.
struct SBooleanRect {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

// A stored pane: 30 bytes.
struct SPaneInfo {
    int32_t paneID = 0;
    int16_t width = 0;
    int16_t height = 0;
    bool visible = false;
    bool enabled = false;
    SBooleanRect bindings;
    int32_t left = 0;
    int32_t top = 0;
    int32_t userCon = 0;
    int32_t superView = 0; // the stored superview reference, kept as read
};

// A stored view: 26 bytes.
struct SViewInfo {
    int32_t imageWidth = 0;
    int32_t imageHeight = 0;
    int32_t scrollPosH = 0;
    int32_t scrollPosV = 0;
    int32_t scrollUnitH = 0;
    int32_t scrollUnitV = 0;
    int16_t reconcileOverhang = 0;
};

// A stored control: 16 bytes.
struct SControlInfo {
    int32_t valueMessage = 0;
    int32_t value = 0;
    int32_t minValue = 0;
    int32_t maxValue = 0;
};

// A stored scroller view: 12 bytes.
struct SScrollerViewInfo {
    int16_t leftIndent = 0;
    int16_t rightIndent = 0;
    int16_t topIndent = 0;
    int16_t bottomIndent = 0;
    int32_t scrollingViewID = 0;
};
