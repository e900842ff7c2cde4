#pragma once
// The hover information block: the chosen information fields of the object under the pointer,
// drawn through the drawing port beside the pointer (labels right-aligned against the anchor,
// values to the right, kept inside the view and never above 10) or at the fixed place near the
// view's top-left corner. Every size is summed in 32 bits and saturates where it becomes a 16-bit
// rectangle. On a GDI scene the pixels under the block are saved first; on an OpenGL scene with a
// save-under store a redraw is asked for instead. The hover overlay calls it. Main thread.

#include "astro/location/TChooserAtom.h"
#include "math/Points.h"
#include "platform/powerplant/TArray.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TBlitter;
class TFontFace;
class TScene;
class TSelection;

// The overlay's settings of the block.
struct SHoverBlockStyle {
    const TFontFace* font = nullptr; // null: the port's font as it is
    RGBColor labelColour{0xFFFF, 0xFFFF, 0xFFFF};
    RGBColor valueColour{0xFFFF, 0xFFFF, 0x0000};
    bool fixedPlace = false;
};

// What one drawing laid out (scene-local pixels).
struct SHoverBlockLayout {
    int32_t lineHeight = 0;
    int32_t labelColumn = 0;
    int32_t valueColumn = 0;
    int32_t descriptionHeight = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowCount = 0;
    int32_t rowsDrawn = 0;
    TRect32 block{};
    TRect32 visible{};
    bool redrawAsked = false;
};

// The width of the description column.
constexpr int32_t kHoverDescriptionWidth = 420;

// True when drawn (or a redraw asked for in its place); false without a scene. The anchor is in
// the scene's local coordinates.
bool DrawHoverInfoBlock(TSelection& object, TScene* scene, const TArray<TChooserAtom*>& chooser, float v, float h,
                        TBlitter* saveUnder, const SHoverBlockStyle& style, SHoverBlockLayout* outLayout = nullptr);
