// Drawing, picking and the memory step of chunked catalogue layers.

#include "layers/catalogue/TChunkedLayer.h"

#include "foundation/strings/LString.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "layers/framework/LayerServices.h"
#include "layers/options/TOptions.h"
#include "math/TTimer.h"
#include "platform/win32/WinProcess.h"
#include "layers/scene/LayerScene.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <cmath>

namespace {

bool NearerPick(const PickMeasure& best, const PickMeasure& candidate)
{
    return candidate.distance < best.distance;
}

TChunkedLayer::BetterHitRule gBetterHit = NearerPick;
TChunkedLayer::SelectionDeleter gDeleter = nullptr;

int32_t TruncateToInt(double value)
{
    if (!(value > -2.0e9))
        return value != value ? 0 : -2000000000;
    if (value > 2.0e9)
        return 2000000000;
    return int32_t(std::trunc(value));
}

} // namespace

void TChunkedLayer::SetBetterHitRule(BetterHitRule rule) { gBetterHit = rule != nullptr ? rule : NearerPick; }
void TChunkedLayer::SetSelectionDeleter(SelectionDeleter deleter) { gDeleter = deleter; }

TChunkedLayer::TChunkedLayer(LayerSituation* situation, TLayerHandler* handler, int32_t recordFrame,
    bool pickable)
    : TLayer(situation, handler), mRecordFrame(recordFrame), mPickable(pickable)
{
}

TChunkedLayer::~TChunkedLayer() = default;

bool TChunkedLayer::IsBetterPick(const PickMeasure& best, const PickMeasure& candidate) const
{
    return gBetterHit(best, candidate);
}

void TChunkedLayer::DeleteSelection(TSelection* selection)
{
    if (selection != nullptr && gDeleter != nullptr)
        gDeleter(selection);
}

void TChunkedLayer::AddChunker(std::unique_ptr<TLayerChunker> chunker)
{
    if (chunker == nullptr)
        return;
    TChunkedDI* item = chunker->GetItem();
    if (item == nullptr) {
        mChunkers.push_back(std::move(chunker));
        return;
    }
    std::size_t at = 0;
    while (at < mChunkers.size() && mChunkers[at]->GetItem() != nullptr &&
           mChunkers[at]->GetItem()->GetBrightestMagnitude() < item->GetBrightestMagnitude())
        ++at;
    mChunkers.insert(mChunkers.begin() + std::ptrdiff_t(at), std::move(chunker));
}

bool TChunkedLayer::TakesPart(const TLayerChunker& chunker) const
{
    return chunker.GetItem() == nullptr || chunker.GetItem()->GetBrightestMagnitude() <= GetSkyLimit();
}

void TChunkedLayer::ComputeVisibleChunks(TLayerChunker& chunker, LayerScene* scene, const TRect32& rect,
    bool recompute)
{
    if (auto* renderScene = dynamic_cast<TRenderScene*>(scene))
        chunker.ComputeVisibleRange(*renderScene, rect, recompute);
    else
        chunker.ClearChunks();
}

double TChunkedLayer::GetSceneScale(LayerScene* scene) const
{
    if (auto* renderScene = dynamic_cast<TRenderScene*>(scene))
        return renderScene->GetProjector().GetScale();
    return 0.0;
}

int64_t TChunkedLayer::GetFreeMemory() const
{
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    return int64_t(status.dwAvailPhys);
}

int64_t TChunkedLayer::MemoryBudget(int64_t wantedBytes, int64_t freeBytes, bool mappingWorks,
    int64_t physicalBytes)
{
    if (mappingWorks || physicalBytes <= 0 || wantedBytes < 5000)
        return 0;
    return wantedBytes - freeBytes + 1000000;
}

void TChunkedLayer::Draw(LayerScene* scene, const TRect32& area, bool printing)
{
    mPickerMilliseconds = mDrawMilliseconds = 0.0;
    mMemoryUsed = mCellsLoaded = mCellsReused = 0;
    SetScene(scene, printing);
    if (!IsVisible(printing))
        return;
    auto* renderScene = dynamic_cast<TRenderScene*>(scene);
    UseLabelFont(1.0);
    mWantedBytes = 0;
    TTimer timer;
    for (auto& chunker : mChunkers) {
        if (!TakesPart(*chunker))
            continue;
        TChunkedDI* item = chunker->GetItem();
        TRect32 rect = area;
        if (item != nullptr) {
            item->BeginDrawing();
            item->ExpandViewRect(renderScene, rect);
        }
        timer.Start();
        ComputeVisibleChunks(*chunker, scene, rect, mRecomputeVisible);
        mPickerMilliseconds += timer.ElapsedMilliseconds();
        timer.Start();
        DrawChunk(*chunker, scene);
        mDrawMilliseconds += timer.ElapsedMilliseconds();
        if (item != nullptr)
            item->EndDrawing();
    }
    int64_t budget = MemoryBudget(mWantedBytes, GetFreeMemory(), TMetaChunkedDI::DoesMappingWork(),
        TMetaChunkedDI::GetPhysicalMemory());
    for (auto& chunker : mChunkers) {
        TChunkedDI* item = chunker->GetItem();
        if (item == nullptr)
            continue;
        bool everything = item->GetBrightestMagnitude() > GetSkyLimit() && !printing;
        timer.Start();
        item->FreeMemory(budget, everything);
        mDrawMilliseconds += timer.ElapsedMilliseconds();
    }
    for (auto& chunker : mChunkers) {
        if (!TakesPart(*chunker))
            continue;
        TChunkedDI* item = chunker->GetItem();
        if (item != nullptr)
            item->BeginDrawing();
        timer.Start();
        DrawChunkSecondPass(*chunker, scene);
        mDrawMilliseconds += timer.ElapsedMilliseconds();
        if (item != nullptr)
            item->EndDrawing();
    }
    for (auto& chunker : mChunkers)
        chunker->DisposeWindowCache();
}

TRect32 TChunkedLayer::SearchRect(LayerScene* scene, float v, float h, double radius) const
{
    double r = radius * GetSceneScale(scene);
    return TRect32(TruncateToInt(v - r), TruncateToInt(h - r), TruncateToInt(v + r), TruncateToInt(h + r));
}

TSelection* TChunkedLayer::FindSelectionNear(LayerScene* scene, float v, float h, double radius, bool force)
{
    if (!mPickable)
        return nullptr;
    SetScene(scene, false);
    if (!IsVisible(false) && !force)
        return nullptr;
    TRect32 rect = SearchRect(scene, v, h, radius);
    TSelection* best = nullptr;
    PickMeasure bestMeasure;
    for (auto& chunker : mChunkers) {
        if (!TakesPart(*chunker))
            continue;
        ComputeVisibleChunks(*chunker, scene, rect, false);
        PickMeasure measure;
        TSelection* candidate = FindInChunker(*chunker, v, h, radius, measure);
        if (candidate == nullptr)
            continue;
        if (best == nullptr) {
            best = candidate;
            bestMeasure = measure;
        } else if (IsBetterPick(bestMeasure, measure)) {
            DeleteSelection(best);
            best = candidate;
            bestMeasure = measure;
        } else {
            DeleteSelection(candidate);
        }
    }
    return best;
}

void TChunkedLayer::CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v,
    float h, double radius)
{
    if (!mPickable)
        return;
    SetScene(scene, false);
    if (!IsVisible(false))
        return;
    TRect32 rect = SearchRect(scene, v, h, radius);
    for (auto& chunker : mChunkers) {
        if (!TakesPart(*chunker))
            continue;
        ComputeVisibleChunks(*chunker, scene, rect, false);
        CollectInChunker(selections, *chunker, v, h, radius);
    }
}

void TChunkedLayer::WriteDebugInfo()
{
    TLayer::WriteDebugInfo();
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (floater == nullptr || mOptions == nullptr || !mOptions->IsOn())
        return;
    const RGBColor black{0, 0, 0};
    floater->AddLine(LStr255("Picker"), LStr255(mPickerMilliseconds, 1, 0), false, black);
    floater->AddLine(LStr255("Draw"), LStr255(mDrawMilliseconds, 1, 0), false, black);
    LStr255 memory(int32_t(mMemoryUsed / 1000));
    memory += 'K';
    floater->AddLine(LStr255("Memory used"), memory, false, black);
    floater->AddLine(LStr255("Meta (loaded)"), LStr255(int32_t(mCellsLoaded)), false, black);
    floater->AddLine(LStr255("Meta (reused)"), LStr255(int32_t(mCellsReused)), false, black);
}
