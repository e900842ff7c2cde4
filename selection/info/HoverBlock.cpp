// The hover information block of the object under the pointer.

#include "selection/info/HoverBlock.h"

#include "astro/location/TInfoAtom.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/TextLayout.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionAtom.h"
#include "render/offscreen/TBlitter.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kGap = 5;
constexpr int32_t kTopMargin = 10;

// A float of the anchor as a whole pixel, truncated toward zero; what is not finite or lies
// beyond 32 bits is held at the nearest whole number that is.
int32_t WholePixel(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double limit = double(std::numeric_limits<int32_t>::max());
    return int32_t(std::clamp(std::trunc(value), -limit, limit));
}

int32_t Sum(int64_t a, int64_t b)
{
    return int32_t(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Where the block stands: beside the anchor and kept inside the view, or at the fixed place.
TRect32 PlaceBlock(const SHoverBlockLayout& layout, const TRect32& view, float v, float h, bool fixedPlace)
{
    const int32_t width = layout.width;
    const int32_t height = layout.height;
    TRect32 block;
    if (fixedPlace) {
        block.top = layout.lineHeight;
        block.left = kTopMargin;
    } else {
        block.top = WholePixel(double(v) + layout.lineHeight + kTopMargin);
        block.left = WholePixel(double(h) - (layout.labelColumn + kGap));
    }
    block.bottom = Sum(block.top, height);
    block.right = Sum(block.left, width);
    if (fixedPlace)
        return block;
    if (block.bottom > view.bottom) {
        block.top = std::max(Sum(view.bottom, -int64_t(height)), kTopMargin);
        block.bottom = Sum(block.top, height);
    }
    if (block.right > view.right) {
        block.left = Sum(view.right, -int64_t(width));
        block.right = Sum(block.left, width);
    }
    if (block.left < view.left) {
        block.left = view.left;
        block.right = Sum(block.left, width);
    }
    return block;
}

void SaveUnderBlock(TBlitter& saveUnder, const TRect32& visible)
{
    HDC dc = TCorvaneGDI::Instance().GetDC();
    const int32_t width = visible.right - visible.left;
    const int32_t height = visible.bottom - visible.top;
    saveUnder.SetSize(dc, width, height); // nothing for a width or height of 0
    if (saveUnder.HasBitmap())
        saveUnder.SaveBackground(dc, visible.left, visible.top);
}

void DrawLine(const LString& text, const TRect32& cell, int16_t justification)
{
    DrawStringInBox(text, cell.ToRect16(), justification, true);
}

} // namespace

bool DrawHoverInfoBlock(TSelection& object, TScene* scene, const TArray<TChooserAtom*>& chooser, float v, float h,
                        TBlitter* saveUnder, const SHoverBlockStyle& style, SHoverBlockLayout* outLayout)
{
    SHoverBlockLayout layout;
    if (scene == nullptr)
        return false;
    if (scene->IsOpenGLReady() && saveUnder != nullptr) {
        scene->Refresh();
        layout.redrawAsked = true;
        if (outLayout != nullptr)
            *outLayout = layout;
        return true;
    }
    TSituation* situation = scene->GetSituation();
    TArray<TInfoAtom*> rows;
    for (ArrayIndexT i = 1; i <= chooser.GetCount(); ++i)
        if (const TChooserAtom* entry = chooser[i]; entry != nullptr && entry->IsChosen())
            object.FormatInfoField(uint16_t(uint32_t(entry->GetCode()) & 0xFFFF), situation, rows);

    TCorvaneGDI& port = TCorvaneGDI::Instance();
    RGBColor savedColour{};
    port.GetForeColour(savedColour);
    if (style.font != nullptr)
        style.font->Apply(1.0);
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    layout.lineHeight = int32_t(metrics.ascent) + metrics.descent + metrics.leading;

    // Measuring.
    const char* description = nullptr;
    int32_t descriptionLength = 0;
    for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i) {
        TInfoAtom* row = rows[i];
        LStr255 label;
        row->GetLabel(label);
        row->SetLabelWidth(port.TextWidth(label));
        layout.labelColumn = std::max(layout.labelColumn, row->GetLabelWidth());
        if (auto* atom = dynamic_cast<TDescriptionAtom*>(row)) {
            description = nullptr;
            descriptionLength = 0;
            if (atom->GetSelection() != nullptr)
                atom->GetSelection()->GetDescriptionTextC(situation, description, descriptionLength);
            layout.descriptionHeight = MeasureTextBoxHeight(description, descriptionLength, kHoverDescriptionWidth);
            layout.valueColumn = std::max(layout.valueColumn, kHoverDescriptionWidth);
        } else {
            LStr255 value;
            row->GetValueText(value);
            layout.valueColumn = std::max(layout.valueColumn, port.TextWidth(value));
        }
    }
    layout.rowCount = rows.GetCount();
    layout.width = Sum(Sum(layout.labelColumn, 2 * kGap), Sum(layout.valueColumn, kGap));
    layout.height = Sum(int64_t(layout.lineHeight) * layout.rowCount, layout.descriptionHeight);

    TRect16 frame16{};
    scene->GetFrameInLocal(frame16);
    const TRect32 view(frame16);
    layout.block = PlaceBlock(layout, view, v, h, style.fixedPlace);
    layout.block.SetIntersection(view, layout.visible);
    if (saveUnder != nullptr && !scene->IsOpenGLReady())
        SaveUnderBlock(*saveUnder, layout.visible);

    // The rows.
    const TRect32& block = layout.block;
    TRect32 labelCell{block.top, block.left, Sum(block.top, layout.lineHeight),
                      Sum(block.left, Sum(layout.labelColumn, kGap))};
    TRect32 valueCell{block.top, Sum(labelCell.right, kGap), labelCell.bottom,
                      Sum(Sum(labelCell.right, kGap), Sum(layout.valueColumn, kGap))};
    if (style.fixedPlace) {
        valueCell.left = block.left;
        valueCell.right = block.right;
    }
    for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i) {
        TInfoAtom* row = rows[i];
        const bool isDescription = dynamic_cast<TDescriptionAtom*>(row) != nullptr;
        LStr255 label;
        row->GetLabel(label);
        if (label.Length() > 0)
            label.AppendChar(':');
        port.SetForeColour(style.labelColour);
        port.SetTextFontID(1);
        if (!style.fixedPlace) {
            DrawLine(label, labelCell, -1);
        } else if (!isDescription) {
            DrawLine(label, valueCell, 0);
            valueCell.left = Sum(valueCell.left, Sum(row->GetLabelWidth(), 10));
        }
        port.SetForeColour(scene->IsDrawing() ? RGBColor{0, 0, 0} : style.valueColour);
        int32_t rowHeight = layout.lineHeight;
        if (isDescription) {
            const TRect32 box{valueCell.top, valueCell.left, Sum(valueCell.top, layout.descriptionHeight),
                              Sum(valueCell.left, kHoverDescriptionWidth)};
            if (descriptionLength > 0)
                DrawTextBox(description, descriptionLength, box.ToRect16(), 0, true);
            rowHeight = layout.descriptionHeight;
        } else {
            LStr255 value;
            row->GetValueText(value);
            DrawLine(value, valueCell, 0);
        }
        ++layout.rowsDrawn;
        labelCell.top = Sum(labelCell.top, rowHeight);
        labelCell.bottom = Sum(labelCell.bottom, rowHeight);
        valueCell.top = Sum(valueCell.top, rowHeight);
        valueCell.bottom = Sum(valueCell.bottom, rowHeight);
        if (style.fixedPlace)
            valueCell.left = block.left;
        if (labelCell.top > view.bottom)
            break; // rows below the view are not drawn
    }
    DeleteInfoAtoms(rows);
    port.SetForeColour(savedColour);
    if (outLayout != nullptr)
        *outLayout = layout;
    return true;
}
