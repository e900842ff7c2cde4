#include "stars/catalogue/THTStarsDI.h"

#include "stars/appearance/TStarAppearance.h"
#include "stars/catalogue/StarCatalogueLog.h"
#include "stars/catalogue/StarDescriptionLine.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"
#include "stars/selection/THTSelection.h"

#include "foundation/streams/LStream.h"
#include "render/projection/TProjector.h"
#include "render/projection/TRenderScene.h"
#include "layers/catalogue/TChunkedLayer.h"
#include "layers/scene/DrawnObjectHooks.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionPicking.h"
#include "layers/selection/TSelection.h"
#include "platform/powerplant/TArray.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int32_t kRecord = HTStarRecord::kSize;
constexpr double kParsecsPerAU = 4.848136811e-06;

const HTStarRecord& RecordAt(const uint8_t* records, int32_t i)
{
    return *reinterpret_cast<const HTStarRecord*>(records + std::size_t(i) * kRecord);
}

std::unique_ptr<uint8_t[]> ReadTable(LStream& stream, int32_t size, int32_t offset)
{
    if (size <= 0)
        return nullptr;
    std::unique_ptr<uint8_t[]> table(new (std::nothrow) uint8_t[std::size_t(size)]);
    if (table == nullptr)
        return nullptr;
    int32_t marker = stream.GetMarker();
    int32_t read = 0;
    try {
        stream.SetMarker(offset, streamFrom_Start);
        read = stream.ReadData(table.get(), size);
        stream.SetMarker(marker, streamFrom_Start);
    } catch (...) {
        read = 0;
    }
    if (read != size)
        return nullptr;
    return table;
}

const TStarAppearance& Appearance()
{
    static const TStarAppearance factory;
    return gStarAppearance != nullptr ? *gStarAppearance : factory;
}

} // namespace

int32_t SaturatingUnits(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483647.0)
        return -2147483647;
    return int32_t(value);
}

THTStarsDI::THTStarsDI(std::unique_ptr<LStream> stream, const std::string& path, const THTHeader& header)
    : TMetaChunkedDI(std::move(stream), path)
{
    SetRecordSize(kRecord);
    LStream* file = GetStream();
    mFileLength = file != nullptr ? file->GetLength() : 0;
    int32_t auxSize = CheckedTable(header.auxiliaryBlockSize, header.auxiliaryBlockOffset, "auxiliary block");
    mAuxData = std::make_unique<TAuxillaryData>(auxSize, header.auxiliaryBlockOffset, file, 2);
    mNearbyTableSize = CheckedTable(header.nearbyTableSize, header.nearbyTableOffset, "nearby-star table");
    mNearbyTableSize -= mNearbyTableSize % kRecord;
    mNearbyTableOffset = header.nearbyTableOffset;
    mFastMotionThreshold = MotionUnitsFromHeader(header.fastMotionThreshold);
    mLargestMotion = MotionUnitsFromHeader(header.largestMotion);
    mFastTableSize = CheckedTable(header.fastTableSize, header.fastTableOffset, "fast-moving table");
    mFastTableSize -= mFastTableSize % kRecord;
    if (mFastTableSize > 0 && file != nullptr) {
        mFastTable = ReadTable(*file, mFastTableSize, header.fastTableOffset);
        if (mFastTable == nullptr)
            mFastTableSize = 0;
    }
}

THTStarsDI::~THTStarsDI() = default;

int32_t THTStarsDI::CheckedTable(int32_t size, int32_t offset, const char* what) const
{
    if (size == 0)
        return 0;
    if (size < 0 || offset < 0 || offset >= mFileLength) {
        StarCatalogueLog(std::string("bright-star catalogue: the ") + what + " lies outside the file; it is left out");
        return 0;
    }
    // A block that runs past the end of the file keeps the bytes present.
    if (int64_t(offset) + size > mFileLength) {
        StarCatalogueLog(std::string("bright-star catalogue: the ") + what + " runs past the end of the file; it is cut");
        size = int32_t(mFileLength - offset);
    }
    return size;
}

void THTStarsDI::SetTablesForTest(const uint8_t* fast, int32_t fastSize, const uint8_t* nearby, int32_t nearbySize,
    int32_t fastThreshold)
{
    mFastTableSize = fastSize - fastSize % kRecord;
    mFastTable.reset(mFastTableSize > 0 ? new uint8_t[std::size_t(mFastTableSize)] : nullptr);
    if (mFastTableSize > 0)
        std::memcpy(mFastTable.get(), fast, std::size_t(mFastTableSize));
    mNearbyTableSize = nearbySize - nearbySize % kRecord;
    mNearbyTable.reset(mNearbyTableSize > 0 ? new uint8_t[std::size_t(mNearbyTableSize)] : nullptr);
    if (mNearbyTableSize > 0)
        std::memcpy(mNearbyTable.get(), nearby, std::size_t(mNearbyTableSize));
    mNearbyTableTried = true;
    mNearbyList.reset();
    mNearbyListSize = 0;
    mNearbyListMagnitude = 0;
    mNearbyListLow = 0;
    mNearbyListHigh = 2147483647;
    mFastMotionThreshold = fastThreshold;
}

TSelection* THTStarsDI::MakeSelection(const HTStarRecord& record) const
{
    LStr255 aux;
    record.GetAuxiliaryText(aux, *this);
    return new THTSelection(record, aux);
}

void THTStarsDI::BeginDrawing()
{
    if (mAuxData != nullptr)
        mAuxData->Open();
}

double THTStarsDI::MotionWidening(double scale, double centuries, double margin)
{
    double c = std::fabs(centuries * 0.1);
    if (!(c >= 1.0))
        return 0.0;
    double a = margin * c / 3600.0 * 0.017453292519943295 * 0.3;
    if (!(a >= 0.0))
        a = 0.0;
    if (a > 0.5)
        a = 0.5;
    double p = a * scale;
    if (!(p >= 0.0))
        p = 0.0;
    if (p > 1000000.0)
        p = 1000000.0;
    return p;
}

void THTStarsDI::ExpandViewRect(TRenderScene* scene, TRect32& ioRect) const
{
    TChunkedDI::ExpandViewRect(scene, ioRect);
    if (scene == nullptr || mDrawingLayer == nullptr || !mDrawingLayer->GetStarOptions().mProperMotionOn)
        return;
    double p = MotionWidening(scene->GetProjector().GetScale(), mDrawingLayer->GetSkyHost().GetCenturiesTT(),
        GetProperMotionMargin());
    int32_t d = -int32_t(p);
    ioRect.Inset(d, d);
}

int32_t THTStarsDI::GetProperMotionThreshold(double radiansPerPixel, double centuries)
{
    double t = std::fabs(centuries);
    if (!(t >= 1e-12))
        return 2147483647;
    double value = radiansPerPixel * 2578310.0780887045 / t;
    if (!(value < 2147483647.0))
        return 2147483647;
    if (!(value > 0.0))
        return 0;
    return int32_t(value);
}

void THTStarsDI::GetProperMotionPlan(bool displayUse, const TStarLayer& layer, int32_t& outThreshold,
    double& outCenturies) const
{
    if (!displayUse) {
        outThreshold = 0;
        outCenturies = layer.GetSkyHost().GetCenturiesTT();
        return;
    }
    if (!layer.GetStarOptions().mProperMotionOn) {
        outThreshold = 2147483647;
        outCenturies = 0.0;
        return;
    }
    outCenturies = layer.GetSkyHost().GetCenturiesTT();
    outThreshold = GetProperMotionThreshold(layer.GetRadiansPerPixel(), outCenturies);
}

bool THTStarsDI::LoadNearbyTable()
{
    if (mNearbyTable != nullptr)
        return true;
    if (mNearbyTableTried || mNearbyTableSize <= 0 || GetStream() == nullptr)
        return false;
    mNearbyTableTried = true;
    mNearbyTable = ReadTable(*GetStream(), mNearbyTableSize, mNearbyTableOffset);
    return mNearbyTable != nullptr;
}

bool THTStarsDI::UpdateNearbyList(const TStarLayer& layer)
{
    const TStarOptions& options = layer.GetStarOptions();
    int32_t low = 0, high = 2147483647;
    if (options.mDistanceCutOn) {
        low = SaturatingUnits(options.mDistanceCutLow);
        high = SaturatingUnits(options.mDistanceCutHigh);
    }
    if (options.mNearbyMagnitudeLimit == mNearbyListMagnitude && low == mNearbyListLow && high == mNearbyListHigh)
        return mNearbyList != nullptr;
    mNearbyList.reset();
    mNearbyListSize = 0;
    if (!LoadNearbyTable())
        return false;
    mNearbyListMagnitude = options.mNearbyMagnitudeLimit;
    mNearbyListLow = low;
    mNearbyListHigh = high;
    int32_t count = mNearbyTableSize / kRecord;
    std::unique_ptr<uint8_t[]> list(new (std::nothrow) uint8_t[std::size_t(count > 0 ? count : 1) * kRecord]);
    if (list == nullptr)
        return false;
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        const HTStarRecord& r = RecordAt(mNearbyTable.get(), i);
        int32_t p = r.GetParallaxCode();
        if (p >= low && p <= high && r.GetMagnitude() < options.mNearbyMagnitudeLimit)
            std::memcpy(list.get() + std::size_t(kept++) * kRecord, &r, kRecord);
    }
    mNearbyList = std::move(list);
    mNearbyListSize = kept * kRecord;
    return true;
}

void THTStarsDI::RunExtraTables(TStarLayer* layer, void*, ChunkAction action, TChunkActionMixin* target)
{
    if (action == nullptr || layer == nullptr || target == nullptr)
        return;
    if (layer->mMotionPass && mFastTableSize > 0) {
        mInFastPass = true;
        if (mFastTable != nullptr)
            (target->*action)(mFastTable.get(), mFastTableSize, layer);
        mInFastPass = false;
    }
    if (layer->mViewpointAway && mNearbyTableSize > 0) {
        mInNearbyPass = true;
        TCartesian p = layer->GetSkyHost().GetObserverPosition();
        mViewpoint = TCartesian(p.x * kParsecsPerAU, p.y * kParsecsPerAU, p.z * kParsecsPerAU);
        mViewpointDistance = mViewpoint.Length();
        UpdateNearbyList(*layer);
        if (mNearbyList != nullptr)
            (target->*action)(mNearbyList.get(), mNearbyListSize, layer);
        mInNearbyPass = false;
    }
}

bool THTStarsDI::IsRecordShown(const HTStarRecord& record, const TStarLayer& layer) const
{
    const TStarOptions& options = layer.GetStarOptions();
    bool known = record.HasParallax();
    int32_t p = known ? record.GetParallaxCode() : 0;
    int32_t m = record.GetMagnitude();
    if (options.mDistanceCutOn && !(options.mDistanceCutLow <= double(p) && double(p) < options.mDistanceCutHigh))
        return false;
    if (options.IsMagnitudeCutOn() && m < options.GetBrightLimit())
        return false;
    if (layer.mViewpointAway) {
        if (mInNearbyPass)
            return true;
        bool c = known && ((mNearbyListLow <= p && p < mNearbyListHigh) || m < mNearbyListMagnitude);
        return !(c && m < options.mNearbyMagnitudeLimit);
    }
    if (layer.mMotionPass && mFastTableSize != 0) {
        int32_t limit = layer.mMotionThreshold > mFastMotionThreshold ? layer.mMotionThreshold : mFastMotionThreshold;
        bool moving = std::abs(int32_t(record.GetPMRACode())) + std::abs(int32_t(record.GetPMDecCode())) > limit;
        return mInFastPass ? moving : !moving;
    }
    return true;
}

void THTStarsDI::DrawAction(const uint8_t* records, int32_t length, TChunkedLayer* layer)
{
    auto* stars = dynamic_cast<TStarLayer*>(layer);
    if (stars != nullptr)
        DrawRecords(records, length, *stars, false);
}

void THTStarsDI::PrintAction(const uint8_t* records, int32_t length, TChunkedLayer* layer)
{
    auto* stars = dynamic_cast<TStarLayer*>(layer);
    if (stars != nullptr)
        DrawRecords(records, length, *stars, true);
}

void THTStarsDI::GetPluginDescription(const HTStarRecord& record, const TStarLayer& layer,
    unsigned char buffer[256]) const
{
    LStr255 aux;
    record.GetAuxiliaryText(aux, *this);
    LStr255 label;
    record.GetLabel(label, *this, &layer.GetStarOptions());
    FormatStarDescriptionLine(record, aux, label, buffer);
}

void THTStarsDI::DrawRecords(const uint8_t* records, int32_t length, TStarLayer& layer, bool printing)
{
    const TStarOptions& options = layer.GetStarOptions();
    if (layer.mViewpointAway && !mInNearbyPass && !options.mCatalogueWhileAway)
        return;
    int32_t limit, offset = 0;
    if (mInNearbyPass) {
        limit = int16_t(options.mNearbyMagnitudeLimit & 0xFFFF);
    } else {
        limit = layer.mLimitingMagnitude;
        if (limit < 600 && !printing)
            offset = (600 - limit) / 4;
    }
    int32_t n = length > 0 ? length / kRecord : 0;
    if (n == 0 || records == nullptr)
        return;
    int32_t threshold = 0;
    double centuries = 0.0;
    GetProperMotionPlan(true, layer, threshold, centuries);
    StarSkyHost& host = layer.GetSkyHost();
    for (int32_t i = 0; i < n; ++i) {
        const HTStarRecord& r = RecordAt(records, i);
        int32_t m = r.GetMagnitude();
        if (m > limit)
            break;
        if (!IsRecordShown(r, layer))
            continue;
        int32_t dm32 = m + offset;
        if (!printing && dm32 > layer.mSizeMagnitude)
            dm32 = layer.mSizeMagnitude;
        int16_t dm = int16_t(dm32 > 32767 ? 32767 : (dm32 < -32768 ? -32768 : dm32));
        TCartesian u;
        double distance = 0.0;
        if (mInNearbyPass) {
            TCartesian position;
            r.ViewFromPoint(mViewpoint, mViewpointDistance, u, distance, position, dm);
            if (host.CollectsNearbyStars())
                host.OfferNearbyStar(r, position);
        } else if (options.mProperMotionOn) {
            r.GetDirectionAt(u, threshold, centuries);
        } else {
            r.GetDirection(u);
        }
        // The nearby pass has placed the star for its viewpoint already.
        layer.ToSeenDirection(u, mInNearbyPass || !r.HasParallax() ? 0.0 : r.GetParallax() / 1000.0);
        FPoint p;
        bool label = false;
        bool faint = false;
        if (printing) {
            bool drawn = false;
            label = layer.DrawPrintStar(u, dm, p, drawn, r.GetPMRACode(), r.GetPMDecCode(), r.GetVariabilityClass(),
                r.IsMultiple() ? 1 : 0);
            if (!drawn)
                continue;
        } else {
            if (!layer.ProjectStar(u, p))
                continue;
            bool known = false;
            int16_t k = r.GetColourIndexCode(known);
            const TGLColour* colour = known ? Appearance().GetStarColour(k, options.mSpecialColourOn) : nullptr;
            layer.DrawStar(p.h, p.v, dm, colour, r.GetPMRACode(), r.GetPMDecCode(), r.GetVariabilityClass(),
                r.IsMultiple() ? 1 : 0, u);
            label = layer.WantsLabel(dm, faint);
            if (layer.mObjectOfferScene != nullptr) {
                SDrawnObjectRecord offer;
                offer.direction[0] = u.x;
                offer.direction[1] = u.y;
                offer.direction[2] = u.z;
                offer.designationNumber = int32_t(r.GetIdentifierWord() >> 14);
                offer.catalogueCode = kBrightStarCatalogueCode;
                offer.magnitudeHundredths = m;
                offer.colourIndexThousandths = known ? k : -32768;
                offer.parallaxUnits = r.GetParallaxCode();
                offer.hasParallax = r.HasParallax();
                offer.windowV = ClampToInt16(p.v);
                offer.windowH = ClampToInt16(p.h);
                offer.scene = layer.mObjectOfferScene;
                unsigned char line[256];
                if (offer.scene->GetFrameHookRequest().wantTexts) {
                    GetPluginDescription(r, layer, line);
                    offer.text = line;
                }
                OfferDrawnObject(offer);
            }
        }
        if (label) {
            LStr255 text;
            bool letterFirst = r.GetLabel(text, *this, &options);
            if (text.Length() > 0)
                layer.AddStarLabel(u, text.ToStdString().c_str(), printing ? int16_t(m) : dm, r.GetCatalogueKey(),
                    letterFirst);
        }
        // Hit candidates of the nearby pass and the plug-in offers join when the scene and the
        // plug-in host are there.
    }
}

// ---- Picking ----

double THTStarsDI::SearchMeasure(const TCartesian& star, const TCartesian& direction)
{
    if (!(star.Dot(direction) > 0.0))
        return 1.0;
    TCartesian cross;
    cross.SetCross(star, direction);
    return cross.Length();
}

void THTStarsDI::SearchAction(const uint8_t* records, int32_t length, TChunkedLayer* walkLayer)
{
    auto* layer = dynamic_cast<TStarLayer*>(walkLayer);
    if (layer == nullptr || records == nullptr)
        return;
    const TStarOptions& options = layer->GetStarOptions();
    if (layer->mViewpointAway && !mInNearbyPass && !options.mCatalogueWhileAway)
        return;
    const int32_t limit = mInNearbyPass ? int32_t(int16_t(options.mNearbyMagnitudeLimit & 0xFFFF))
                                        : int32_t(layer->mLimitingMagnitude);
    const int32_t n = length > 0 ? length / kRecord : 0;
    if (n == 0)
        return;
    int32_t threshold = 0;
    double centuries = 0.0;
    GetProperMotionPlan(true, *layer, threshold, centuries);
    auto* render = dynamic_cast<TRenderScene*>(static_cast<LayerScene*>(mSearchScene));
    const double radiansPerPixel = render != nullptr ? render->GetProjector().GetInverseScale() : 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const HTStarRecord& r = RecordAt(records, i);
        const int32_t m = r.GetMagnitude();
        if (m > limit)
            break;
        if (!IsRecordShown(r, *layer))
            continue;
        TCartesian u;
        if (mInNearbyPass) {
            TCartesian position;
            double distance = 0.0;
            int16_t seen = int16_t(m);
            r.ViewFromPoint(mViewpoint, mViewpointDistance, u, distance, position, seen);
        } else {
            r.GetDirectionAt(u, threshold, centuries);
        }
        const double d = SearchMeasure(u, mSearchDirection);
        if (mSearchSingle) {
            if (mSearchBest == 1.0 || IsBetterHit(mSearchBest, mSearchRecord.GetMagnitude() / 100.0, d, m / 100.0,
                                          radiansPerPixel)) {
                std::memcpy(&mSearchRecord, &r, kRecord);
                mSearchBest = d;
            }
        } else if (d < mSearchRadius && mSearchList != nullptr) {
            TSelection* selection = MakeSelection(r);
            if (selection == nullptr)
                continue;
            selection->SetHitDistance(d);
            static_cast<TArray<TSelection*>*>(mSearchList)->AddItem(selection);
        }
    }
}

TSelection* THTStarsDI::GetSearchResult()
{
    if (mSearchBest == 1.0)
        return nullptr;
    TSelection* selection = MakeSelection(mSearchRecord);
    if (selection != nullptr)
        selection->SetHitDistance(mSearchBest);
    return selection;
}
