#include "stars/layer/TStarLayer.h"

#include "stars/appearance/TStarAppearance.h"
#include "stars/catalogue/TStellarDIMixIn.h"
#include "stars/layer/StarCanvas.h"
#include "stars/layer/StarDrawing.h"
#include "stars/layer/SituationStarSkyHost.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarOptions.h"
#include "stars/layer/TStarLH.h"
#include "stars/exoplanets/TExtraSolarPlanetsData.h"

#include "astro/ApparentPlace.h"
#include "bodies/draw/BodyScene.h"
#include "layers/catalogue/TMetaChunkedDI.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionPicking.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "stars/selection/TStarSelection.h"
#include "render/labels/TNameList.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>

namespace {

constexpr double kParsecsPerAU = 4.848136811e-06;
constexpr int32_t kEquatorialJ2000 = 4;
constexpr int32_t kStarScope = 1008;

const TStarAppearance& Appearance()
{
    static const TStarAppearance factory;
    return gStarAppearance != nullptr ? *gStarAppearance : factory;
}

} // namespace

StarSkyHost& DefaultStarSkyHost()
{
    static StarSkyHost host;
    return host;
}

TStarLayer::TStarLayer(LayerSituation* situation, TLayerHandler* handler)
    : TChunkedLayer(situation, handler, kEquatorialJ2000, true), mSkyHost(&DefaultStarSkyHost())
{
    mOptions = new TStarOptions();
    // In a sky view the stars are those of the situation's date, seen from its observer.
    if (auto* own = dynamic_cast<TSituation*>(situation)) {
        mSituationHost = std::make_unique<SituationStarSkyHost>(*own);
        mSkyHost = mSituationHost.get();
    }
}

TStarLayer::~TStarLayer() = default; // after the label list's type is known (TNameList.h)

TStarOptions& TStarLayer::GetStarOptions() const { return *static_cast<TStarOptions*>(mOptions); }

void TStarLayer::SetSkyHost(StarSkyHost* host)
{
    if (host == nullptr)
        host = mSituationHost != nullptr ? mSituationHost.get() : &DefaultStarSkyHost();
    mSkyHost = host;
}

void TStarLayer::ToSeenDirection(TCartesian& ioDirection, double parallaxArcsec) const
{
    if (mParallaxOn && parallaxArcsec > 0.0)
        ApplyStellarParallax(ioDirection, parallaxArcsec, mObserverAU);
    if (mAberrationOn)
        ApplyAnnualAberration(ioDirection, mAberration);
}

StarLimits TStarLayer::ComputeLimits(int16_t adjusted, int16_t viewLimit, int16_t interactiveLimit, bool interactive,
    int32_t offset, int32_t skyLimit, bool viewJumped)
{
    StarLimits limits;
    int32_t current = interactive ? interactiveLimit : adjusted;
    int32_t base = viewLimit;
    if (offset > 0)
        base += offset / 8;
    if (current > skyLimit + 100)
        current = skyLimit + 100;
    if (viewJumped && current > 899)
        current = 899;
    limits.current = int16_t(current < -32768 ? -32768 : (current > 32767 ? 32767 : current));
    limits.base = int16_t(base < -32768 ? -32768 : (base > 32767 ? 32767 : base));
    return limits;
}

bool TStarLayer::ComputeMotionPass(double radiansPerPixel, double centuries, bool applyMotion, bool awayFromSun,
    int32_t& outThreshold)
{
    outThreshold = 0;
    double years = std::fabs(centuries * 100.0);
    if (years == 0.0 || !applyMotion || awayFromSun || !(years == years))
        return false;
    double x = radiansPerPixel * 1031324031.2354819 / years;
    if (!(x < 10000.0))
        return false;
    outThreshold = int32_t(x * 2.5);
    return true;
}

double TStarLayer::GetRadiansPerPixel() const
{
    if (mCanvas != nullptr)
        return mCanvas->RadiansPerPixel();
    double scale = GetSceneScale(mScene);
    return scale > 0.0 ? 1.0 / scale : 0.0;
}

bool TStarLayer::IsVisible(bool printing) const
{
    if (!TChunkedLayer::IsVisible(printing))
        return false;
    return mSkyHost->GetObserverPosition().Length() * kParsecsPerAU < 100000.0;
}

void TStarLayer::SetScene(LayerScene* scene, bool interactive)
{
    TChunkedLayer::SetScene(scene, interactive);
    // The flag is the drag's (interactive); a print is the scene's own state.
    const auto* body = dynamic_cast<const TBodyScene*>(scene);
    mPrinting = body != nullptr && body->IsPrinting();
    if (mPrinting)
        mPrintScale = body->GetLineScale();
    mDrawnCount = mOutsideCount = 0;
    mPendingRecords = 0;
    mLabelLimit = 2147483647;
    TStarOptions& options = GetStarOptions();
    mLabelsOn = options.GetLabelsShown();
    BeginLabelList(scene);
    mObserverAU = mSkyHost->GetObserverPosition();
    mAberration = mSkyHost->GetAberration();
    mParallaxOn = mObserverAU.Length() > 0.0;
    mAberrationOn = mAberration.Length() > 0.0;
    double away = mObserverAU.Length() * kParsecsPerAU;
    mViewpointAway = away > 0.01;
    if (auto* render = dynamic_cast<TRenderScene*>(scene)) {
        render->GetViewRect(mDrawRect);
    }
    for (int32_t i = 0; i < CountChunkers(); ++i)
        if (auto* stellar = dynamic_cast<TStellarDIMixIn*>(GetChunker(i)->GetItem()))
            stellar->SetDrawingLayer(this);
    if (scene == nullptr || !IsVisible(mPrinting))
        return;
    int16_t viewLimit = 0, brighter = 0;
    int16_t adjusted = options.GetLimits(*scene, viewLimit, brighter);
    StarLimits limits = ComputeLimits(adjusted, viewLimit, brighter, interactive, options.GetOffset(),
        mSkyHost->GetSkyBackgroundLimit(), mSkyHost->HasViewJumped());
    mLimitingMagnitude = limits.current;
    mSizeMagnitude = limits.base;
    mMotionPass = ComputeMotionPass(GetRadiansPerPixel(), mSkyHost->GetCenturiesTT(), options.mProperMotionOn,
        mViewpointAway, mMotionThreshold);
}

void TStarLayer::DrawChunk(TLayerChunker& chunker, LayerScene*)
{
    TChunkedDI* item = chunker.GetItem();
    if (item == nullptr)
        return;
    if (mViewpointAway && !GetStarOptions().mCatalogueWhileAway)
        return;
    ChunkAction action = mPrinting ? item->GetChunkAction2() : item->GetChunkAction4();
    if (action == nullptr)
        return;
    if (auto* meta = dynamic_cast<TMetaChunkedDI*>(item))
        mPendingRecords += meta->VisitPresentCells(this, chunker, action, item);
    else
        item->ForEachVisibleChunk(this, chunker, action, item);
}

void TStarLayer::DrawChunkSecondPass(TLayerChunker& chunker, LayerScene*)
{
    TChunkedDI* item = chunker.GetItem();
    if (item == nullptr)
        return;
    ChunkAction action = mPrinting ? item->GetChunkAction2() : item->GetChunkAction4();
    if (action == nullptr)
        return;
    auto* meta = dynamic_cast<TMetaChunkedDI*>(item);
    if (meta == nullptr)
        return;
    if (!(mViewpointAway && !GetStarOptions().mCatalogueWhileAway))
        meta->VisitVisibleCells(this, chunker, action, item);
    if (auto* stellar = dynamic_cast<TStellarDIMixIn*>(item))
        stellar->RunExtraTables(this, nullptr, action, item);
}

bool TStarLayer::ProjectStar(const TCartesian& direction, FPoint& outPoint)
{
    bool front = false;
    if (mCanvas != nullptr)
        front = mCanvas->SkyToWindow(direction, outPoint);
    else if (auto* render = dynamic_cast<TRenderScene*>(mScene))
        front = render->GetProjector().SkyToWindowF(kEquatorialJ2000, direction, outPoint);
    if (front && outPoint.h >= mDrawRect.left && outPoint.h < mDrawRect.right && outPoint.v >= mDrawRect.top &&
        outPoint.v < mDrawRect.bottom)
        return true;
    ++mOutsideCount;
    return false;
}

int16_t TStarLayer::DimmedMagnitude(int16_t magnitude) const
{
    int32_t s = mSkyHost->GetSkyBackgroundLimit();
    int32_t m = magnitude;
    if (s < 500)
        m += 500 - s;
    return int16_t(m > 32767 ? 32767 : m);
}

float TStarLayer::GetStarDiscSize(int16_t magnitude) const
{
    return float(Appearance().GetStarRadius(mPrinting, mPrintScale, nullptr, magnitude / 100.0,
        mSizeMagnitude / 100.0, false));
}

void TStarLayer::DrawStar(float x, float y, int16_t magnitude, const TGLColour* colour, int32_t pmRA, int32_t pmDec,
    int32_t variableKind, int32_t multiple, const TCartesian& direction)
{
    TStarOptions& options = GetStarOptions();
    magnitude = DimmedMagnitude(magnitude);
    float size = float(Appearance().GetStarRadius(false, 1.0, colour, magnitude / 100.0, mSizeMagnitude / 100.0,
        false));
    ++mDrawnCount;
    if (mCanvas == nullptr)
        return;
    double on = options.GetEnabled().GetLevel() * options.GetBrightness();
    FPoint point{y, x};
    bool bright = true;
    if (options.mProperMotionVectors.IsOnOrFading())
        DrawProperMotionVector(*mCanvas, x, y, direction, pmRA, pmDec, size, options.mVectorColour, bright,
            options.mProperMotionVectors.GetLevel() * on, options.mVectorScale,
            options.mVectorThresholdOn ? double(options.mVectorThreshold) : -1.0);
    if (options.mMarkVariables.IsOnOrFading() && variableKind != 1 && size > 1.0f)
        DrawVariableMark(*mCanvas, point, size, colour, variableKind, bright, on * options.mMarkVariables.GetLevel());
    if (options.mMarkBinaries.IsOnOrFading() && multiple != 0 && size > 1.0f)
        DrawDoubleStarMark(*mCanvas, point, 4.0f, size, options.mBinaryMarkColour, bright,
            on * options.mMarkBinaries.GetLevel());
    DrawStarDisc(*mCanvas, point, size, colour, bright, false, on);
}

bool TStarLayer::DrawPrintStar(const TCartesian& direction, int16_t magnitude, FPoint& outPoint, bool& outDrawn,
    int32_t pmRA, int32_t pmDec, int32_t variableKind, int32_t multiple)
{
    outDrawn = true;
    if (!ProjectStar(direction, outPoint)) {
        outDrawn = false;
        return false;
    }
    ++mDrawnCount;
    float size = GetStarDiscSize(magnitude);
    TStarOptions& options = GetStarOptions();
    if (mCanvas != nullptr) {
        float x = outPoint.h, y = outPoint.v;
        if (options.mProperMotionVectors.IsOnOrFading())
            DrawProperMotionVector(*mCanvas, x, y, direction, pmRA, pmDec, size, options.mVectorColour, true, 1.0,
                options.mVectorScale, options.mVectorThresholdOn ? double(options.mVectorThreshold) : -1.0);
        if (options.mMarkVariables.IsOnOrFading() && variableKind != 1 && size > mPrintScale)
            DrawVariableMark(*mCanvas, outPoint, size, nullptr, variableKind, true, 1.0);
        if (options.mMarkBinaries.IsOnOrFading() && multiple != 0 && size > mPrintScale)
            DrawDoubleStarMark(*mCanvas, outPoint, float(4.0 * mPrintScale), size, options.mBinaryMarkColour, true,
                1.0);
        float half = size / 2.0f;
        if (half < 0.51f)
            half = 0.51f;
        mCanvas->PaintOval(FRect(y - half, x - half, y - half + size, x - half + size));
    }
    return mLabelsOn && int32_t(magnitude) + 100 < mLabelLimit;
}

bool TStarLayer::WantsLabel(int16_t magnitude, bool& outFaint) const
{
    outFaint = magnitude >= mSizeMagnitude;
    return mLabelsOn && int32_t(magnitude) + 100 < mLabelLimit;
}

// ---- Picking ----

TExtraSolarPlanetsData* TStarLayer::GetExoplanetHosts() const
{
    auto* handler = dynamic_cast<TStarLH*>(mHandler);
    return handler != nullptr ? &handler->GetExoplanetHosts() : nullptr;
}

TSelection* TStarLayer::FindSelectionNear(LayerScene* scene, float v, float h, double radius, bool force)
{
    TSelection* best = TChunkedLayer::FindSelectionNear(scene, v, h, radius, force);
    TExtraSolarPlanetsData* hosts = GetExoplanetHosts();
    if (hosts == nullptr || !GetStarOptions().mMarkExoplanetHosts.GetState() || !IsVisible(false))
        return best;
    std::unique_ptr<TSelection> host(hosts->FindSelectionNear(scene, FPoint{v, h}, radius, force));
    if (host == nullptr)
        return best;
    if (best != nullptr) {
        const double bestMagnitude = best->GetMagnitude(nullptr);
        // The host counts as the brighter of the two.
        PickMeasure kept{best->GetHitDistance(), int32_t(std::lround(bestMagnitude * 100.0))};
        PickMeasure candidate{host->GetHitDistance(), kept.magnitude - 200};
        if (!IsBetterPick(kept, candidate))
            return best;
        delete best;
    }
    return host.release();
}

void TStarLayer::CollectSelectionsNear(TArray<TSelection*>& selections, LayerScene* scene, float v, float h,
    double radius)
{
    TChunkedLayer::CollectSelectionsNear(selections, scene, v, h, radius);
    TExtraSolarPlanetsData* hosts = GetExoplanetHosts();
    if (hosts != nullptr && GetStarOptions().mMarkExoplanetHosts.GetState() && IsVisible(false))
        hosts->CollectSelectionsNear(selections, scene, FPoint{v, h}, radius);
}

void TStarLayer::DrawExoplanetMarks(LayerScene* scene)
{
    TStarOptions& options = GetStarOptions();
    TExtraSolarPlanetsData* hosts = GetExoplanetHosts();
    if (hosts == nullptr || mCanvas == nullptr || !options.mMarkExoplanetHosts.IsOnOrFading())
        return;
    const double intensity =
        options.GetEnabled().GetLevel() * options.GetBrightness() * options.mMarkExoplanetHosts.GetLevel();
    hosts->DrawMarks(scene, *mCanvas, options.mExoplanetMarkColour, intensity, mPrinting ? mPrintScale : 1.0);
}

bool TStarLayer::RunSearch(TLayerChunker& chunker, float v, float h, double radius, void* list)
{
    TChunkedDI* item = chunker.GetItem();
    auto* stellar = dynamic_cast<TStellarDIMixIn*>(item);
    auto* render = dynamic_cast<TRenderScene*>(mScene);
    if (stellar == nullptr || render == nullptr)
        return false;
    ChunkAction action = item->GetChunkAction1();
    if (action == nullptr)
        return false;
    TCartesian direction;
    if (!render->GetProjector().WindowToSky(kEquatorialJ2000, FPoint{v, h}, direction))
        return false;
    stellar->BeginSearch(direction, static_cast<void*>(mScene), list, radius);
    item->ForEachVisibleChunk(this, chunker, action, item);
    stellar->RunExtraTables(this, nullptr, action, item);
    return true;
}

TSelection* TStarLayer::FindInChunker(TLayerChunker& chunker, float v, float h, double radius,
    PickMeasure& outMeasure)
{
    auto* stellar = dynamic_cast<TStellarDIMixIn*>(chunker.GetItem());
    if (!RunSearch(chunker, v, h, radius, nullptr))
        return nullptr;
    TSelection* found = stellar->GetSearchResult();
    stellar->EndSearch();
    if (found == nullptr)
        return nullptr;
    outMeasure.distance = found->GetHitDistance();
    outMeasure.magnitude = TStarSelection::MagnitudeHundredths(found->GetMagnitude(nullptr));
    return found;
}

void TStarLayer::CollectInChunker(TArray<TSelection*>& selections, TLayerChunker& chunker, float v, float h,
    double radius)
{
    if (RunSearch(chunker, v, h, radius, &selections))
        if (auto* stellar = dynamic_cast<TStellarDIMixIn*>(chunker.GetItem()))
            stellar->EndSearch();
}

bool TStarLayer::IsBetterPick(const PickMeasure& best, const PickMeasure& candidate) const
{
    auto* render = dynamic_cast<TRenderScene*>(mScene);
    const double radiansPerPixel = render != nullptr ? render->GetProjector().GetInverseScale() : 0.0;
    return IsBetterHit(best.distance, best.magnitude / 100.0, candidate.distance, candidate.magnitude / 100.0,
        radiansPerPixel);
}

// ---- Finds ----

void TStarLayer::RunFinds(TSearchQuery* query, TArray<TSelection*>& results, bool designations)
{
    if (query == nullptr || (query->GetScope() != kAllLayersScope && query->GetScope() != kStarScope))
        return;
    auto* situation = dynamic_cast<SelectionSituation*>(mSituation);
    for (int32_t i = 0; i < CountChunkers(); ++i) {
        if (uint32_t(results.GetCount()) >= uint32_t(query->resultLimit))
            return;
        auto* stellar = dynamic_cast<TStellarDIMixIn*>(GetChunker(i)->GetItem());
        if (stellar == nullptr)
            continue;
        stellar->SetFindSituation(situation);
        if (designations)
            stellar->FindByDesignation(*query, results);
        else
            stellar->FindByName(*query, results);
        stellar->SetFindSituation(nullptr);
    }
}

void TStarLayer::SearchNames(TSearchQuery* query, TArray<TSelection*>& results)
{
    RunFinds(query, results, false);
}

void TStarLayer::SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results)
{
    RunFinds(query, results, true);
}

// AddStarLabel: TStarLayerLabels.cpp
