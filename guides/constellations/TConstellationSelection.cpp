// The constellation selection: binding, records, names, geometry and the highlight.

#include "guides/constellations/TConstellationSelection.h"

#include "astro/location/StreamVersion.h"
#include "astro/location/TStaticAtom.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/draw/TFontFace.h"
#include "framework/product/TProduct.h"
#include "guides/asterisms/TAsterism.h"
#include "guides/constellations/ConstellationLookup.h"
#include "guides/constellations/ConstellationServices.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/TConstellationLH.h"
#include "guides/constellations/TConstellationLayer.h"
#include "layers/framework/TLHList.h"
#include "layers/selection/SelectionRecords.h"
#include "math/TCartesian.h"
#include "prefs/TPreferences.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cstring>

namespace cl = constellations;

namespace {

constexpr int16_t kListedNames = 10056;
constexpr double kSmallestSize = 0.17453292519943295;
constexpr double kLargestSize = 1.7453292519943295;

// A number read from outside: 0..88, else none.
uint8_t SaneNumber(int32_t number)
{
    return number >= 0 && number < cl::kCount ? uint8_t(number) : cl::kNone;
}

} // namespace

TConstellationSelection::TConstellationSelection(uint8_t number, const TAsterism*,
                                                 const LString& setName, const LString& figureName)
    : TSelection(kKindCode, kLayerID, kLowestOrder), mConstellation(number), mSetName(setName),
      mFigureName(figureName)
{
    AttachToData();
}

TConstellationSelection::TConstellationSelection(const TConstellationSelection& other)
    : TSelection(other), mConstellation(other.mConstellation), mSetName(other.mSetName),
      mFigureName(other.mFigureName), mDataItem(other.mDataItem), mFigure(other.mFigure),
      mOrderingValue(other.mOrderingValue)
{
}

TConstellationSelection::TConstellationSelection(LStream* stream) : TSelection(stream)
{
    AttachToData();
    mConstellation = 0;
    if (stream != nullptr) {
        if (stream->AtEnd())
            ThrowIfError(err_ReadPastEnd);
        mConstellation = SaneNumber(stream->ReadSInt8());
        if (gStreamVersion >= kNamesVersion) {
            stream->ReadPString(mSetName);
            stream->ReadPString(mFigureName);
        } else if (mDataItem != nullptr) {
            mDataItem->FindFigureByConstellation(mConstellation, mSetName, mFigureName);
        }
    } else if (const TValueList* list = sRecordList) {
        int32_t number = 0;
        if (list->GetLong(MakeIndexedKey(kSelectionRecordKeys, 3, sRecordNumber), number))
            mConstellation = SaneNumber(number);
        list->GetString(MakeIndexedKey(kSelectionRecordKeys, 32, sRecordNumber), mSetName);
        list->GetString(MakeIndexedKey(kSelectionRecordKeys, 33, sRecordNumber), mFigureName);
        if ((mSetName.Length() == 0 || mFigureName.Length() == 0) && mDataItem != nullptr)
            mDataItem->FindFigureByConstellation(mConstellation, mSetName, mFigureName);
    }
    mFigure = mDataItem != nullptr ? mDataItem->FindFigure(mSetName, mFigureName) : nullptr;
}

TConstellationSelection::~TConstellationSelection() = default;

void TConstellationSelection::AttachToData()
{
    mFigure = nullptr;
    TLHList* list = TLHList::GetProgramList();
    auto* handler = dynamic_cast<TConstellationLH*>(
        list != nullptr ? list->GetHandler(TConstellationLH::kID) : nullptr);
    mDataItem = handler != nullptr ? handler->GetDataItem() : nullptr;
    SetLayerID(kLayerID);
    SetCanAttachImage(false);
    mOrderingValue = std::max(handler != nullptr ? handler->GetDrawOrder() : 0, kLowestOrder);
    mFigure = mDataItem != nullptr ? mDataItem->FindFigure(mSetName, mFigureName) : nullptr;
}

// ---- Records ----

void TConstellationSelection::WriteStream(LStream& stream) const
{
    TSelection::WriteStream(stream);
    stream.WriteSInt8(int8_t(mConstellation));
    if (gStreamVersion >= kNamesVersion) {
        stream.WritePString(mSetName);
        stream.WritePString(mFigureName);
    }
}

void TConstellationSelection::WriteValueList(TValueList& list, int32_t record) const
{
    TSelection::WriteValueList(list, record);
    list.SetLong(MakeIndexedKey(kSelectionRecordKeys, 3, record), mConstellation, false);
    list.SetString(MakeIndexedKey(kSelectionRecordKeys, 32, record), mSetName, false);
    list.SetString(MakeIndexedKey(kSelectionRecordKeys, 33, record), mFigureName, false);
}

// ---- Names ----

void TConstellationSelection::GetName(LString& outName, SelectionSituation* situation) const
{
    TSelection::GetName(outName, situation);
    if (outName.Length() > 0)
        return;
    if (mFigure != nullptr)
        mFigure->GetDisplayName(outName);
    else if (mDataItem != nullptr)
        mDataItem->GetConstellationName(mConstellation, outName);
}

void TConstellationSelection::GetObjectName(LString& outName, SelectionSituation* situation) const
{
    TSelection::GetName(outName, situation);
    if (outName.Length() > 0)
        return;
    if (mFigure != nullptr)
        mFigure->GetName(outName);
    else if (mDataItem != nullptr)
        mDataItem->GetPlainConstellationName(mConstellation, outName);
}

void TConstellationSelection::GetSecondName(LString& outName) const
{
    TSelection::GetName(outName, nullptr);
    if (outName.Length() > 0)
        return;
    if (mFigure != nullptr)
        mFigure->GetDisplaySecondName(outName);
    else if (mDataItem != nullptr)
        mDataItem->GetConstellationSecondName(mConstellation, outName);
}

void TConstellationSelection::GetListedName(LString& outName) const
{
    outName.AssignBytes("", 0);
    if (mConstellation >= cl::kCount)
        return; // the list names the 88 constellations only
    const int16_t item = mConstellation <= 75 ? int16_t(mConstellation + 1) : int16_t(mConstellation);
    outName.AssignResource(kListedNames, item);
}

// ---- Identity and geometry ----

void TConstellationSelection::AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& rows)
{
    TSelection::AddInfoFields(situation, rows);
    FormatInfoField(kSecondNameField, situation, rows);
    FormatInfoField(kListedNameField, situation, rows);
}

void TConstellationSelection::FormatInfoField(uint16_t fieldID, SelectionSituation* situation,
                                              TArray<TInfoAtom*>& rows)
{
    if (fieldID != kSecondNameField && fieldID != kListedNameField) {
        TSelection::FormatInfoField(fieldID, situation, rows);
        return;
    }
    constexpr int16_t kInfoLabels = 10007;
    const LStr255 label(kInfoLabels, fieldID == kSecondNameField ? 83 : 84);
    LStr255 text;
    if (fieldID == kSecondNameField)
        GetSecondName(text);
    else
        GetListedName(text);
    rows.AddItem(new TStaticAtom(fieldID, 0, label, text));
}

OSType TConstellationSelection::GetObjectType() const
{
    return mConstellation == cl::kNone ? FourCC("CAxx") : FourCC("CCxx");
}

uint32_t TConstellationSelection::GetCatalogueIndex(SelectionSituation*) const
{
    if (mConstellation != cl::kNone)
        return (uint32_t(0x4353) << 16) | mConstellation;
    uint32_t sum = 0;
    for (int i = 1; i <= mFigureName.Length(); ++i)
        sum += uint32_t(static_cast<unsigned char>(mFigureName.Chars()[i - 1])) << std::min(i, 12);
    return sum;
}

void TConstellationSelection::GetNativePosition(SelectionSituation*, TCartesian& outPosition) const
{
    outPosition = mFigure != nullptr ? mFigure->GetCentre() : TCartesian(0.0, 0.0, 1.0);
}

void TConstellationSelection::GetAngularSize(LayerScene* scene, double& outWidth,
                                             double& outHeight) const
{
    const TProduct* product = GetProduct(true);
    if (mFigure != nullptr && (product == nullptr || !product->UsesDomeViewMode())) {
        outWidth = outHeight =
            std::clamp(mFigure->GetExtent() * 2.0 * 1.4, kSmallestSize, kLargestSize);
        return;
    }
    TSelection::GetAngularSize(scene, outWidth, outHeight);
}

bool TConstellationSelection::IsEqual(const TSelection& other) const
{
    const auto* that = dynamic_cast<const TConstellationSelection*>(&other);
    return that != nullptr && that->mConstellation == mConstellation && that->mFigure == mFigure;
}

// ---- The highlight ----

void TConstellationSelection::DrawHighlight(TScene* scene) const
{
    if (scene == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    TLayer* layer = situation != nullptr ? situation->FindLayerById(kLayerID) : nullptr;
    if (layer != nullptr) {
        layer->UseLabelFont(scene->GetLabelPrintScale());
    } else {
        TFontFace font;
        font.SetSize(9);
        font.Apply(scene->GetLabelPrintScale());
    }
    auto* constellations = dynamic_cast<TConstellationLayer*>(layer);
    TConstellationDI* item = TConstellationDI::GetProgramItem();
    if (constellations == nullptr || item == nullptr)
        return;
    LStr255 stored;
    TSelection::GetName(stored, nullptr);
    const double level = GetFade().GetLevel();
    const TPreferences& prefs = GetAutoIdentifyPreferences();
    item->DrawConstellation(scene, constellations, mConstellation, mFigure,
                            prefs.mAutoIdentifyStickFigure ? level : 0.0,
                            prefs.mAutoIdentifyBoundary ? level : 0.0,
                            prefs.mAutoIdentifyIllustration ? level : 0.0, true);
    if (prefs.mAutoIdentifyLabel && mFigure != nullptr && level > 0.0)
        mFigure->DrawLabel(scene, constellations, &stored, level);
}
