// The user data object's selection: its record copy, names, position, sizes and record forms.

#include "userdata/selection/TCustomSelection.h"

#include "userdata/data/TCustomDI.h"
#include "userdata/layer/TCustomLH.h"
#include "userdata/layer/TCustomLayer.h"

#include "foundation/streams/LStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/resources/ClassRegistry.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/CustomRecordView.h"
#include "layers/framework/TLHList.h"
#include "layers/selection/SelectionPicking.h"
#include "layers/selection/SelectionRecords.h"
#include "math/TCartesian.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

using namespace chunked;

namespace {

constexpr double kFiveArcMinutes = 0.001454441043328608;

TCustomLH* HandlerOfLayer(int32_t layerID)
{
    TLHList* list = TLHList::GetProgramList();
    return dynamic_cast<TCustomLH*>(list != nullptr ? list->GetHandler(layerID) : nullptr);
}

bool SizeGiven(float value) { return value != -999.0f && std::isfinite(value); }

} // namespace

TCustomSelection::TCustomSelection(TCustomDI* item, const uint8_t* record, int32_t layerID, int32_t drawOrder)
    : TSelection(kKindCode, layerID, std::max(drawOrder, 9500)), mLayerID(layerID), mDataItem(item)
{
    std::memcpy(mRecord, record, sizeof mRecord);
    mHandler = HandlerOfLayer(layerID);
    if (mHandler == nullptr)
        ThrowError(err_AssertFailed, "no user data handler for the selection's layer");
    LoadURL();
}

TCustomSelection::TCustomSelection(const TCustomSelection& other)
    : TSelection(other), mLayerID(other.mLayerID), mDataItem(other.mDataItem), mHandler(other.mHandler)
{
    std::memcpy(mRecord, other.mRecord, sizeof mRecord);
    LoadURL();
}

TCustomSelection::TCustomSelection(LStream* stream) : TSelection(stream)
{
    if (stream != nullptr) {
        mLayerID = stream->ReadSInt32();
        if (stream->ReadData(mRecord, int32_t(sizeof mRecord)) != int32_t(sizeof mRecord))
            return;
        CustomRecordView::NormalizeToFileOrder(mRecord);
    } else if (sRecordList != nullptr) {
        ReadRecordValues(*sRecordList, sRecordNumber);
    } else {
        return;
    }
    Attach();
}

void TCustomSelection::ReadRecordValues(const TValueList& list, int32_t n)
{
    auto key = [&](int16_t item) { return MakeIndexedKey(kSelectionRecordKeys, item, n); };
    LStr255 text;
    if (list.GetString(key(4), text)) {
        int32_t fixed[3] = {};
        if (std::sscanf(text.ToStdString().c_str(), "%d , %d , %d", &fixed[0], &fixed[1], &fixed[2]) == 3)
            for (int i = 0; i < 3; ++i)
                StoreS32(mRecord + 4 * i, fixed[i]);
    }
    int32_t value = -999;
    StoreS32(mRecord + 12, list.GetLong(key(5), value) ? value : -999);
    value = -999;
    StoreS32(mRecord + 16, list.GetLong(key(6), value) ? value : -999);
    for (int16_t item = 7; item <= 9; ++item) {
        double size = -999.0;
        list.GetDouble(key(item), size);
        StoreU32(mRecord + 20 + 4 * (item - 7), std::bit_cast<uint32_t>(std::isfinite(size) ? float(size) : -999.0f));
    }
    int8_t byte = 0;
    mRecord[32] = list.GetChar(key(10), byte) ? uint8_t(byte) : 0;
    byte = 0;
    mRecord[33] = list.GetChar(key(11), byte) ? uint8_t(byte) : 0;
    int16_t magnitude = -9999;
    list.GetShort(key(12), magnitude);
    StoreS16(mRecord + 34, magnitude);
    list.GetLong(key(13), mLayerID);
}

// The handler of the record's layer, and the checks a file record gets before use.
void TCustomSelection::Attach()
{
    mHandler = HandlerOfLayer(mLayerID);
    const CustomRecordView view(mRecord);
    const TCartesian direction = view.GetDirection();
    if (mHandler == nullptr || !view.IsUsable() || !(std::fabs(direction.Length() - 1.0) <= 0.01))
        return;
    mDataItem = mHandler->GetDataItem();
    for (int field = 0; field < 3; ++field) {
        const float size = std::bit_cast<float>(LoadU32(mRecord + 20 + 4 * field));
        if (!std::isfinite(size))
            StoreU32(mRecord + 20 + 4 * field, std::bit_cast<uint32_t>(-999.0f));
    }
    LoadURL();
}

TSelection* TCustomSelection::Make(LStream* stream)
{
    auto* made = new TCustomSelection(stream);
    if (made->IsIntact())
        return made;
    delete made;
    return nullptr;
}

void TCustomSelection::RegisterClass()
{
    RegisterClassID(kClassID, kClassFamilySelection, [](LStream* stream) -> void* { return Make(stream); });
}

std::string TCustomSelection::GetObjectText() const
{
    return mDataItem != nullptr ? mDataItem->GetEntryText(CustomRecordView(mRecord).GetTextOffset()) : std::string();
}

void TCustomSelection::LoadURL()
{
    mURL = LStr255();
    if (mDataItem == nullptr || mDataItem->GetSpecialColumn() < 0)
        return;
    const std::string text = GetObjectText();
    std::size_t start = 0;
    for (int32_t skip = 0; skip <= mDataItem->GetSpecialColumn(); ++skip) {
        start = text.find('\t', start);
        if (start == std::string::npos)
            return;
        ++start;
    }
    mURL = LStr255(text.substr(start, text.find('\t', start) - start).c_str());
}

bool TCustomSelection::GetWebAddress(LString& outText) const
{
    outText = mURL;
    return mURL.Length() > 0;
}

bool TCustomSelection::IsEqual(const TSelection& other) const
{
    const auto* custom = dynamic_cast<const TCustomSelection*>(&other);
    if (custom == nullptr)
        return false;
    const CustomRecordView a(mRecord), b(custom->mRecord);
    return a.GetMagnitude() == b.GetMagnitude() && a.GetCatalogueNumber() == b.GetCatalogueNumber() &&
           a.GetStyle() == b.GetStyle() && a.GetDirection().x == b.GetDirection().x;
}

void TCustomSelection::WriteStream(LStream& stream) const
{
    TSelection::WriteStream(stream);
    stream.WriteSInt32(mLayerID);
    stream.WriteBlock(mRecord, int32_t(sizeof mRecord));
}

void TCustomSelection::WriteValueList(TValueList& list, int32_t n) const
{
    TSelection::WriteValueList(list, n);
    const CustomRecordView view(mRecord);
    auto key = [&](int16_t item) { return MakeIndexedKey(kSelectionRecordKeys, item, n); };
    int32_t fixed[3];
    view.GetFixedPosition(fixed);
    const std::string position =
        std::to_string(fixed[0]) + ", " + std::to_string(fixed[1]) + ", " + std::to_string(fixed[2]);
    list.SetString(key(4), LStr255(position.c_str()), false);
    list.SetLong(key(5), view.GetTextOffset(), false);
    list.SetLong(key(6), view.GetCatalogueNumber(), false);
    list.SetDouble(key(7), view.GetFirstSize(), 1, 18, false);
    list.SetDouble(key(8), view.GetSecondSize(), 1, 18, false);
    list.SetDouble(key(9), view.GetAngle(), 1, 18, false);
    list.SetChar(key(10), int8_t(view.GetObjectTypeIndex()), false);
    list.SetChar(key(11), int8_t(view.GetStyle()), false);
    list.SetShort(key(12), view.GetMagnitude(), false);
    list.SetLong(key(13), mLayerID, false);
}

void TCustomSelection::GetName(LString& outName, SelectionSituation* situation) const
{
    TSelection::GetName(outName, situation);
    if (outName.Length() == 0 && mDataItem != nullptr)
        outName = LStr255(CustomRecordView(mRecord).GetName(*mDataItem).c_str());
}

void TCustomSelection::GetCatalogueDesignation(LString& outText) const
{
    outText = mDataItem != nullptr ? LStr255(CustomRecordView(mRecord).MakeDesignation(*mDataItem).c_str()) : LStr255();
}

void TCustomSelection::GetDisplayDesignation(LString& outText) const { GetCatalogueDesignation(outText); }

void TCustomSelection::GetTypeName(LString& outText) const
{
    const uint8_t style = CustomRecordView(mRecord).GetStyle();
    outText = mDataItem != nullptr && style < 50 ? LStr255(mDataItem->GetStyleTypeName(style).c_str()) : LStr255();
}

OSType TCustomSelection::GetObjectType() const
{
    return mDataItem != nullptr ? CustomRecordView(mRecord).GetObjectType(*mDataItem) : FourCC("xxxx");
}

double TCustomSelection::GetMagnitude(SelectionSituation*) const
{
    const int16_t magnitude = CustomRecordView(mRecord).GetMagnitude();
    return magnitude == -9999 ? -9999.0 : magnitude / 100.0;
}

float TCustomSelection::GetApparentDiameter(SelectionSituation*) const { return CustomRecordView(mRecord).GetFirstSize(); }

void TCustomSelection::GetNativePosition(SelectionSituation*, TCartesian& outPosition) const
{
    outPosition = CustomRecordView(mRecord).GetDirection();
}

uint32_t TCustomSelection::GetCatalogueIndex(SelectionSituation*) const
{
    return CustomRecordView(mRecord).GetPositionKey();
}

void TCustomSelection::GetAngularSize(LayerScene* scene, double& outWidth, double& outHeight) const
{
    const CustomRecordView view(mRecord);
    float first = 0.0f, second = 0.0f, angle = 0.0f;
    const float defaultSize = mDataItem != nullptr ? float(mDataItem->GetDefaultSize()) : 0.0f;
    if (view.GetExtent(defaultSize, 0.0f, first, second, angle) && SizeGiven(first)) {
        const double s = std::max(6.0 * std::max(first, second), kFiveArcMinutes);
        outWidth = outHeight = s;
        return;
    }
    int16_t magnitude = view.GetMagnitude();
    if (magnitude == -9999 && mDataItem != nullptr)
        magnitude = mDataItem->GetDefaultMagnitude();
    AngularSizeFromMagnitude(scene, magnitude * 0.01, outWidth, outHeight);
}

void InstallCustomSelectionMaker()
{
    TCustomSelection::RegisterClass();
    TCustomLayer::SetSelectionMaker([](TCustomLayer& layer, const uint8_t* record) -> TSelection* {
        TCustomDI* item = layer.GetDataItem();
        if (item == nullptr)
            return nullptr;
        try {
            return new TCustomSelection(item, record, layer.GetID(), item->GetDrawOrder());
        } catch (const LException&) {
            return nullptr;
        }
    });
}
