// The user data layer: limits, chunk walks, picks and searches. The drawing of one object is in
// TCustomLayerDrawing.cpp.

#include "userdata/layer/TCustomLayer.h"

#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLH.h"
#include "userdata/layer/TCustomOptions.h"

#include "stars/appearance/TStarAppearance.h"
#include "stars/layer/GLStarCanvas.h"

#include "foundation/strings/LString.h"
#include "layers/catalogue/CustomRecordView.h"
#include "layers/framework/LayerServices.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/TSelection.h"
#include "render/labels/TLabelPassScene.h"
#include "render/labels/TNameList.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

TCustomLayer::SelectionMaker gSelectionMaker;

constexpr double kLargestMargin = 0.05235987755982989;  // 3 degrees

float Clamp16(double value) { return float(std::clamp(std::trunc(value), -32768.0, 32767.0)); }

std::string UpperCased(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return text;
}

} // namespace

void TCustomLayer::SetSelectionMaker(SelectionMaker maker) { gSelectionMaker = std::move(maker); }

TCustomLayer::TCustomLayer(LayerSituation* situation, TCustomLH* handler, TCustomDI* item)
    : TChunkedLayer(situation, handler, kEquatorialJ2000, true), mDataItem(item)
{
    TChunkGridTables tables;
    item->GetGridTables(tables);
    AddChunker(std::make_unique<TLayerChunker>(kEquatorialJ2000, item, tables));
    auto* options = new TCustomOptions(handler->GetID(), item->GetOptionsNumber());
    options->SetDefaults();
    mOptions = options;
    LStr255 name;
    handler->GetName(name);
    if (name == LStr255(10010, 18))
        mSearchOrder = 11000;
    else if (name == LStr255(10010, 17))
        mSearchOrder = 15000;
}

TCustomLayer::~TCustomLayer() = default;

TCustomOptions& TCustomLayer::GetCustomOptions() const { return *static_cast<TCustomOptions*>(mOptions); }

TSelection* TCustomLayer::MakeSelection(const uint8_t* record)
{
    return gSelectionMaker ? gSelectionMaker(*this, record) : nullptr;
}

bool TCustomLayer::IsVisible(bool) const
{
    return mOptions != nullptr && mOptions->IsOn() && mDataItem->GetBrightestMagnitude() < GetSkyLimit();
}

void TCustomLayer::SetScene(LayerScene* scene, bool printing)
{
    TChunkedLayer::SetScene(scene, printing);
    mPrinting = false; // the flag given says the frame is drawn during a drag, not printed
    mCollectingNames = false;
    mNameList.reset();
    if (scene == nullptr || !scene->IsCollectingNames())
        return;
    mNameLimitKey = 2147483647;
    TCustomOptions& options = GetCustomOptions();
    if (!options.AreLabelsVisible())
        return;
    TLabelFace face;
    const LStr255& fontName = options.GetFontFace().GetNameRef();
    const size_t length = std::min(sizeof face.name - 1, size_t(fontName.ConstTextPtr()[0]));
    std::memcpy(face.name, fontName.ConstTextPtr() + 1, length);
    face.name[length] = '\0';
    face.SetSize(options.GetFontFace().GetSize());
    face.style = int16_t(options.GetFontFace().GetStyle());
    mNameList = std::make_unique<TNameList>(options.GetLabelLimit(), face, options.GetLabelColour(), true, GetID(), 0);
    mCollectingNames = true;
}

double TCustomLayer::GetMagnitudeDiscRadius(LayerScene*, int16_t magnitude)
{
    static const TStarAppearance factory;
    const TStarAppearance& appearance = gStarAppearance != nullptr ? *gStarAppearance : factory;
    return appearance.GetStarRadius(mPrinting, mPrintScale, nullptr, magnitude / 100.0, mAutoLimit / 100.0, false);
}

void TCustomLayer::SetFrameLimits(int16_t faintLimit, int16_t autoLimit, const FRect& view)
{
    mFaintLimit = faintLimit;
    mAutoLimit = autoLimit;
    mBrightLimit = -32768;
    mViewRect = mDrawRect = view;
}

double TCustomLayer::PixelScale() const
{
    if (mCanvas != nullptr) {
        const double perPixel = mCanvas->RadiansPerPixel();
        return perPixel > 0.0 ? 1.0 / perPixel : 0.0;
    }
    return GetSceneScale(mScene);
}

bool TCustomLayer::Project(const TCartesian& direction, FPoint& outPoint) const
{
    if (mCanvas != nullptr)
        return mCanvas->SkyToWindow(direction, outPoint);
    if (auto* render = dynamic_cast<TRenderScene*>(mScene))
        return render->GetProjector().SkyToWindowF(kEquatorialJ2000, direction, outPoint);
    return false;
}

void TCustomLayer::Draw(LayerScene* scene, const TRect32& area, bool printing)
{
    std::unique_ptr<StarCanvas> frameCanvas;
    StarCanvas* given = mCanvas;
    if (mCanvas == nullptr) {
        frameCanvas = MakeSceneStarCanvas(scene, false); // a drag's frame goes to the screen too
        mCanvas = frameCanvas.get();
    }
    struct Forget {
        StarCanvas*& canvas;
        StarCanvas* given;
        ~Forget() { canvas = given; }
    } forget{mCanvas, given};
    SetScene(scene, printing);
    if (scene == nullptr || !IsVisible(printing))
        return;
    mDataItem->BeginDrawing();
    TCustomOptions& options = GetCustomOptions();
    int16_t brighter = 0;
    mFaintLimit = options.GetLimits(*scene, mAutoLimit, brighter);
    mBrightLimit = options.IsCutOn() ? int16_t(options.GetCutBrightEnd() & 0xFFFF) : int16_t(-32768);
    if (mFaintLimit > GetSkyLimit())
        mFaintLimit = GetSkyLimit();
    const double scale = PixelScale();
    const double largest = std::min(mDataItem->GetLargestSize(), kLargestMargin);
    const double margin = std::min(std::trunc(largest / 2.0 * scale), 3000.0);
    mViewRect = FRect(Clamp16(area.top), Clamp16(area.left), Clamp16(area.bottom), Clamp16(area.right));
    mDrawRect = FRect(Clamp16(area.top - margin), Clamp16(area.left - margin), Clamp16(area.bottom + margin),
        Clamp16(area.right + margin));
    mDrawnCount = mNotDrawnCount = 0;
    TRect32 grown{int32_t(mDrawRect.top), int32_t(mDrawRect.left), int32_t(mDrawRect.bottom), int32_t(mDrawRect.right)};
    TChunkedLayer::Draw(scene, grown, printing);
    if (mNameList != nullptr) {
        const double level = options.GetEnabled().GetLevel() * options.GetBrightness() *
                             options.GetLabelsSwitch().GetLevel();
        scene->AddNameList(mNameList.release(), level);
    }
    mCollectingNames = false;
}

void TCustomLayer::DrawChunk(TLayerChunker& chunker, LayerScene*)
{
    TChunkedDI* item = chunker.GetItem();
    if (item == nullptr)
        return;
    item->ForEachVisibleChunk(this, chunker, static_cast<ChunkAction>(&TCustomLayer::DrawChunkRecords), this);
}

bool TCustomLayer::PassesLimits(const uint8_t* record, int16_t& outMagnitude) const
{
    const CustomRecordView view(record);
    if (!view.IsUsable())
        return false;
    int16_t magnitude = view.GetMagnitude();
    if (magnitude == CustomRecordView::kNoMagnitude)
        magnitude = mDataItem->GetDefaultMagnitude();
    if (magnitude > mFaintLimit)
        return false;
    const TFadingBoolean& shown = GetCustomOptions().Category(view.GetStyle());
    if (!shown.GetState() && shown.GetLevel() <= 0.0)
        return false;
    outMagnitude = magnitude;
    return true;
}

void TCustomLayer::DrawChunkRecords(const uint8_t* records, int32_t length, TChunkedLayer*)
{
    const int32_t count = length / CustomRecordView::kSize;
    const double scale = PixelScale();
    const double symbolSize = 6.0 * (mPrinting ? mPrintScale / 2.0 : 1.0);
    mMinExtentAngle = scale > 0.0 ? float(symbolSize / scale) : 0.0f;
    mExtentsPossible = mMinExtentAngle < mDataItem->GetLargestSize() ||
                       (mDataItem->GetLargestSize() == 0.0 && mDataItem->GetOutlines() != nullptr);
    TCustomOptions& options = GetCustomOptions();
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = records + std::size_t(i) * CustomRecordView::kSize;
        const CustomRecordView view(record);
        // Records are sorted by magnitude within a chunk: the first too faint ends the chunk.
        if (view.GetMagnitude() > mFaintLimit)
            break;
        int16_t magnitude = 0;
        if (!PassesLimits(record, magnitude) || magnitude < mBrightLimit) {
            ++mNotDrawnCount;
            continue;
        }
        const TCartesian direction = view.GetDirection();
        FPoint point;
        if (!Project(direction, point) || point.v < mDrawRect.top || point.v >= mDrawRect.bottom ||
            point.h < mDrawRect.left || point.h >= mDrawRect.right) {
            ++mNotDrawnCount;
            continue;
        }
        const double fade = options.Category(view.GetStyle()).GetLevel();
        DrawObject(point.v, point.h, record, magnitude, fade);
        ++mDrawnCount;
        if (mCollectingNames && magnitude < mNameLimitKey && point.v >= mViewRect.top && point.v < mViewRect.bottom &&
            point.h >= mViewRect.left && point.h < mViewRect.right)
            AddLabelCandidate(direction, record, magnitude, fade);
    }
}

void TCustomLayer::AddLabelCandidate(const TCartesian& direction, const uint8_t* record, int16_t key, double fade)
{
    if (mNameList == nullptr)
        return;
    FPoint point;
    if (!Project(direction, point))
        return;
    const CustomRecordView view(record);
    const LStr255 name(view.GetName(*mDataItem).c_str());
    const float offset = mPrinting ? float(mPrintScale * 3.0) : 0.0f;
    mNameLimitKey = mNameList->AddCandidate(point, name.ConstTextPtr(), key, false, offset,
        int32_t(view.GetPositionKey()), 0, true, fade);
}

// ---- Picks ----

void TCustomLayer::HitTestChunkRecords(const uint8_t* records, int32_t length, TChunkedLayer*)
{
    const int32_t count = length / CustomRecordView::kSize;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = records + std::size_t(i) * CustomRecordView::kSize;
        const CustomRecordView view(record);
        if (view.GetMagnitude() > mFaintLimit)
            break;
        int16_t magnitude = 0;
        if (!PassesLimits(record, magnitude))
            continue;
        TCartesian cross;
        cross.SetCross(view.GetDirection(), mClickDirection);
        double distance = cross.Length();
        float size = view.GetSecondSize();
        if (!(size != -999.0f && std::isfinite(size)))
            size = view.GetFirstSize();
        if (!(size != -999.0f && std::isfinite(size)))
            size = 0.0f;
        distance -= size / 2.0;
        if (mCollectTarget != nullptr) {
            if (distance < mPickRadius)
                if (TSelection* selection = MakeSelection(record)) {
                    selection->SetHitDistance(distance < 0.0 ? 0.0 : distance);
                    mCollectTarget->AddItem(selection);
                }
            continue;
        }
        bool better = distance < mHitDistance;
        if (!better && distance == mHitDistance) {
            int16_t best = CustomRecordView(mHitRecord).GetMagnitude();
            if (best == CustomRecordView::kNoMagnitude)
                best = mDataItem->GetDefaultMagnitude();
            better = magnitude < best;
        }
        if (better) {
            mHitDistance = distance;
            std::memcpy(mHitRecord, record, sizeof mHitRecord);
        }
    }
}

TSelection* TCustomLayer::FindInChunker(TLayerChunker& chunker, float v, float h, double radius,
    PickMeasure& outMeasure)
{
    mHitDistance = 1.0;
    mPickRadius = radius;
    mCollectTarget = nullptr;
    auto* render = dynamic_cast<TRenderScene*>(mScene);
    if (render == nullptr || chunker.GetItem() == nullptr)
        return nullptr;
    if (!render->GetProjector().WindowToSky(kEquatorialJ2000, FPoint{v, h}, mClickDirection))
        return nullptr;
    chunker.GetItem()->ForEachVisibleChunk(this, chunker, static_cast<ChunkAction>(&TCustomLayer::HitTestChunkRecords),
        this);
    if (mHitDistance == 1.0)
        return nullptr;
    double d = mHitDistance > 0.0 ? mHitDistance : 0.0;
    const CustomRecordView hit(mHitRecord);
    const float first = hit.GetFirstSize();
    const double scale = render->GetProjector().GetScale();
    if (hit.GetStyle() < 40 && first != -999.0f && std::isfinite(first) && first / 2.0 >= d && scale > 0.0) {
        const double a = 1.0 / scale;
        if (20.0 * a >= d)
            d = 2.0 * a;
        else if (300.0 * a > d)
            d = radius;
    }
    TSelection* selection = MakeSelection(mHitRecord);
    if (selection == nullptr)
        return nullptr;
    selection->SetHitDistance(d);
    int16_t magnitude = hit.GetMagnitude();
    if (magnitude == CustomRecordView::kNoMagnitude)
        magnitude = mDataItem->GetDefaultMagnitude();
    outMeasure.distance = d;
    outMeasure.magnitude = magnitude;
    return selection;
}

void TCustomLayer::CollectInChunker(TArray<TSelection*>& selections, TLayerChunker& chunker, float v, float h,
    double radius)
{
    mHitDistance = 1.0;
    mPickRadius = radius;
    auto* render = dynamic_cast<TRenderScene*>(mScene);
    if (render == nullptr || chunker.GetItem() == nullptr)
        return;
    if (!render->GetProjector().WindowToSky(kEquatorialJ2000, FPoint{v, h}, mClickDirection))
        return;
    mCollectTarget = &selections;
    chunker.GetItem()->ForEachVisibleChunk(this, chunker, static_cast<ChunkAction>(&TCustomLayer::HitTestChunkRecords),
        this);
    mCollectTarget = nullptr;
}

// ---- Searches ----

bool TCustomLayer::AcceptsQuery(const TSearchQuery* query) const
{
    return query != nullptr && (query->GetScope() == kAllLayersScope || query->GetScope() == mHandler->GetScopeID());
}

void TCustomLayer::SearchNames(TSearchQuery* query, TArray<TSelection*>& results)
{
    if (!AcceptsQuery(query))
        return;
    SelectionSituation* situation = mScene != nullptr ? mScene->GetSelectionSituation() : nullptr;
    int32_t visited = 0;
    mDataItem->SearchNames(
        [&](const std::string& name) {
            if (++visited % 300 == 1)
                query->AdvanceSpinners();
            return query->MatchesName(LStr255(name.c_str()), &LString::CompareBytes, true);
        },
        [&](const uint8_t* record) {
            if (!query->MatchesObjectType(CustomRecordView(record).GetObjectType(*mDataItem)))
                return true;
            TSelection* selection = MakeSelection(record);
            if (selection == nullptr)
                return true;
            if (!query->MatchesSelection(selection, situation, 0)) {
                delete selection;
                return true;
            }
            results.AddItem(selection);
            return results.GetCount() < query->resultLimit;
        });
}

void TCustomLayer::SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results)
{
    if (!AcceptsQuery(query))
        return;
    SelectionSituation* situation = mScene != nullptr ? mScene->GetSelectionSituation() : nullptr;
    mDataItem->ForEachRecord([&](const uint8_t* record) {
        const CustomRecordView view(record);
        if (!query->MatchesObjectType(view.GetObjectType(*mDataItem)))
            return true;
        const std::string designation = UpperCased(view.MakeDesignation(*mDataItem));
        if (!query->MatchesName(LStr255(designation.c_str()), &LString::CompareBytes, true))
            return true;
        TSelection* selection = MakeSelection(record);
        if (selection == nullptr)
            return true;
        if (!query->MatchesSelection(selection, situation, 0)) {
            delete selection;
            return true;
        }
        const LStr255 name(view.MakeDesignation(*mDataItem).c_str());
        selection->SetName(&name);
        results.AddItem(selection);
        return results.GetCount() < query->resultLimit;
    });
}

void TCustomLayer::Search(TSearchQuery* query, TArray<TSelection*>& results)
{
    if (!AcceptsQuery(query))
        return;
    SelectionSituation* situation = mScene != nullptr ? mScene->GetSelectionSituation() : nullptr;
    mDataItem->ForEachRecord([&](const uint8_t* record) {
        if (!query->MatchesObjectType(CustomRecordView(record).GetObjectType(*mDataItem)))
            return true;
        TSelection* selection = MakeSelection(record);
        if (selection == nullptr)
            return true;
        if (!query->MatchesSelection(selection, situation, 0)) {
            delete selection;
            return true;
        }
        results.AddItem(selection);
        return results.GetCount() < query->resultLimit;
    });
}

void TCustomLayer::WriteDebugInfo()
{
    TChunkedLayer::WriteDebugInfo();
    LayerDebugFloater* floater = GetLayerDebugFloater();
    if (floater == nullptr || mOptions == nullptr || !mOptions->IsOn())
        return;
    const RGBColor black{0, 0, 0};
    floater->AddLine(LStr255("# Drawn"), LStr255(std::to_string(mDrawnCount).c_str()), false, black);
    floater->AddLine(LStr255("# Not Drawn"), LStr255(std::to_string(mNotDrawnCount).c_str()), false, black);
}
