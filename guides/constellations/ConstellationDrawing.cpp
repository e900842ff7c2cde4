// What the constellation data item draws for the layer: the constellations of the visible grid
// cells, and one constellation's illustration, figure and boundary at their levels.

#include "guides/constellations/TConstellationDI.h"

#include "framework/draw/TCorvaneGDI.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationLayer.h"
#include "guides/constellations/TConstellationOptions.h"
#include "render/chunker/TChunkerBase.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <algorithm>

namespace cl = constellations;

TConstellationDI::ConstellationMarks
TConstellationDI::MarkConstellationsInChunk(const TChunkerBase& chunker) const
{
    ConstellationMarks marks;
    // The visible columns may run past the last one (the grid's replicas); the cell test takes
    // the unreduced column and the cell's contents the reduced one.
    const TRect32& range = chunker.GetVisibleRange();
    const int32_t columnEnd = std::min(range.right, chunker.GetColumnLimit());
    const int32_t rowEnd = std::min(range.bottom, chunker.GetRowCount());
    for (int32_t column = std::max(range.left, 0); column < columnEnd; ++column)
        for (int32_t row = std::max(range.top, 0); row < rowEnd; ++row) {
            if (!chunker.IsChunkVisible(column, row))
                continue;
            const cl::GridCell cell = GetGridCell(column % cl::kGridColumns, row);
            if (cell.count > 3)
                continue;
            for (int k = 0; k <= cell.count; ++k)
                if (cell.candidates[k] < cl::kCount)
                    marks.set(cell.candidates[k]);
        }
    return marks;
}

void TConstellationDI::DrawMarkedConstellations(TScene* scene, TConstellationLayer* layer,
                                                const ConstellationMarks& marks)
{
    if (scene == nullptr || layer == nullptr)
        return;
    const TConstellationOptions& options = layer->GetConstellationOptions();
    const double figures = options.mStickFigures.GetLevel();
    const double boundaries = options.mBoundaries.GetLevel();
    const double illustrations = options.mIllustrations.GetLevel();
    const auto& offer = GetConstellationServices().offerDrawnObject;
    for (int n = 0; n < cl::kCount; ++n) {
        if (!marks.test(size_t(n)))
            continue;
        DrawConstellation(scene, layer, uint8_t(n), nullptr, figures, boundaries, illustrations,
                          false);
        if (!offer)
            continue;
        ConstellationDrawnObject record;
        record.direction = GetLabelPosition(uint8_t(n));
        record.objectID = (uint32_t('C') << 24) | (uint32_t('S') << 16) | uint32_t(n);
        record.number = uint8_t(n);
        record.zodiac = IsZodiac(uint8_t(n));
        FPoint point;
        scene->GetProjector().SkyToWindowF(TConstellationLayer::kFrame, record.direction, point);
        record.windowH = WindowLongFromDouble(point.h);
        record.windowV = WindowLongFromDouble(point.v);
        record.handlerID = TConstellationOptions::kLayerID;
        record.scene = scene;
        offer(record);
    }
}

void TConstellationDI::DrawConstellation(TScene* scene, TConstellationLayer* layer, uint8_t n,
                                         const TAsterism* figure, double figureLevel,
                                         double boundaryLevel, double illustrationLevel,
                                         bool figureInPlace)
{
    if (scene == nullptr || layer == nullptr || (n >= cl::kCount && n != cl::kNone))
        return;
    bool illustrated = false;
    if (illustrationLevel > 0.0 && !scene->IsPrinting())
        illustrated = DrawIllustration(n, scene, layer->GetConstellationOptions().mIllustrationOpacity,
                                       illustrationLevel);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (figure != nullptr &&
        (figureLevel > 0.0 || (illustrationLevel > 0.0 && !illustrated && figureInPlace))) {
        const double scale = scene->GetPrintScale();
        if (scene->IsPrinting() && scale >= 2.0)
            port.SetPenSize(FPoint{float(scale / 2.0), float(scale / 2.0)});
        layer->DrawStickFigure(scene, figure, figureLevel > 0.0 ? figureLevel : illustrationLevel);
        port.SetPenSize(FPoint{1.0f, 1.0f});
    }
    if (boundaryLevel > 0.0 && n < cl::kCount && mBlocks.boundaries != nullptr) {
        if (scene->IsPrinting()) {
            const float pen = float(std::max(scene->GetPrintScale() * 0.6, 1.0));
            port.SetPenSize(FPoint{pen, pen});
        }
        int32_t count = 0;
        const uint8_t* vertices = cl::GetPolygon(mBlocks, n, count);
        layer->DrawBoundary(scene, vertices, count, boundaryLevel);
        port.SetPenSize(FPoint{1.0f, 1.0f});
    }
}
