#include "layers/selection/TSelection.h"

#include "layers/selection/ObjectTypes.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/TSelectionMessage.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "math/TCartesian.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kCategoryList = 10107;
constexpr int16_t kNameCategoryItem = 54;
constexpr int16_t kTypeCategoryItem = 53;

std::unique_ptr<unsigned char[]> CopyName(const LString& name)
{
    auto copy = std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[256]);
    if (copy)
        std::memcpy(copy.get(), name.ConstTextPtr(), size_t(name.Length()) + 1);
    return copy;
}

// Translates the text in place in the category of list 10107's item; false (unchanged) when the
// translator has nothing for it.
bool TranslateInCategory(LString& ioText, int16_t categoryItem)
{
    const TLanguageTranslator* translator = GetSelectionServices().translator;
    if (translator == nullptr || ioText.Length() == 0)
        return false;
    LStr255 translated;
    if (!translator->Translate(LStr255(kCategoryList, categoryItem), ioText, translated))
        return false;
    ioText = translated;
    return true;
}

} // namespace

SelectionServices& GetSelectionServices()
{
    static SelectionServices services;
    return services;
}

TSelection::TSelection(int16_t kindCode, int32_t layerID, int32_t drawOrder)
    : mKindCode(kindCode), mDrawOrder(drawOrder), mLayerID(layerID)
{
    mFade.SetImmediately(false);
}

TSelection::TSelection(const TSelection& other)
    : LBroadcaster(), TMenuBuilderMixin(), mCanAttachImage(other.mCanAttachImage), mKindCode(other.mKindCode),
      mHitDistance(other.mHitDistance), mDrawOrder(other.mDrawOrder), mLayerID(other.mLayerID)
{
    // A fresh switch that takes the other's state at once, mid-fade or not.
    mFade.SetImmediately(other.mFade.GetState());
    if (other.mName)
        mName = CopyName(LStr255(other.mName.get()));
}

TSelection::~TSelection()
{
    // Listeners hear of the end while everything is still in place.
    TSelectionMessage message(msg_SelectionDying, this);
    BroadcastMessage(message);
    mName.reset();
    mDescription.reset();
    mDescriptionC.reset();
    mDescriptionLength = 0;
    mDescriptionLengthC = 0;
}

void TSelection::SetName(const LString* name)
{
    mName.reset();
    if (name != nullptr)
        mName = CopyName(*name);
}

std::string TSelection::GetNameText(SelectionSituation* situation) const
{
    LStr255 name;
    GetName(name, situation);
    return name.ToStdString();
}

bool TSelection::IsSelectable(const void*) const
{
    return true;
}

// ---- Stand-ins until their owners give them bodies ----

bool TSelection::DrawInfoBlock(LayerScene*, const FPoint&, int32_t, bool, double)
{
    return false;
}

bool TSelection::DrawMarker(LayerScene*, const FPoint&, float, double)
{
    return false;
}

void TSelection::FormatInfoField(uint16_t, SelectionSituation*, std::vector<TSelectionAtom>&) const {}

void TSelection::GetInfoFieldLabel(uint16_t, SelectionSituation*, LString& outText, bool) const
{
    outText.AssignCString("");
}

void TSelection::AddContextMenuItems(LayerScene* scene, const FPoint&, std::vector<TContextualMenuItem>& ioItems,
                                     bool flag)
{
    const SelectionServices& services = GetSelectionServices();
    if (services.contextMenuItems)
        services.contextMenuItems(*this, scene, ioItems, flag);
}

bool TSelection::ObeyCommand(LayerScene* scene, int32_t command)
{
    const SelectionServices& services = GetSelectionServices();
    return services.obeyCommand && services.obeyCommand(*this, scene, command);
}

bool TSelection::BuildContextMenu(void*, TContextPopupHelper*, const TContextualMenuItem&)
{
    return false;
}

void TSelection::AddToImageLayer(void*)
{
    const SelectionServices& services = GetSelectionServices();
    if (services.addToImageLayer)
        services.addToImageLayer(*this);
}

bool TSelection::HasDescription(SelectionSituation*)
{
    return false;
}

void TSelection::GetDescriptionText(SelectionSituation*, const char16_t*& outText, int32_t& outLength, bool)
{
    outText = nullptr;
    outLength = 0;
}

void TSelection::GetDescriptionTextC(SelectionSituation*, const char*& outText, int32_t& outLength)
{
    outText = nullptr;
    outLength = 0;
}

bool TSelection::HasNamedFile(SelectionSituation*)
{
    return false;
}

int16_t TSelection::FindNamedFile(FSSpec&, SelectionSituation*)
{
    return -43;
}

int32_t TSelection::QueryLogEnclosures(SelectionSituation*) const
{
    return 0;
}

bool TSelection::HasSurfaceFeatures(LayerScene*) const
{
    return false;
}

bool TSelection::HasBodyCount(LayerScene*) const
{
    return false;
}

// ---- Rise, transit and set ----

bool TSelection::GetRiseSetText(SelectionSituation* situation, LString& ioTemplate, bool quick) const
{
    const SelectionServices& services = GetSelectionServices();
    return services.riseSetText && services.riseSetText(*this, situation, ioTemplate, quick);
}

bool TSelection::GetRiseTransitSetDetails(SelectionSituation* situation, int16_t listID, SRiseTransitSet& outTimes,
                                          LString& outRise, LString& outTransit, LString& outSet, bool timePattern,
                                          bool quick) const
{
    const SelectionServices& services = GetSelectionServices();
    if (services.riseTransitSetDetails)
        return services.riseTransitSetDetails(*this, situation, listID, timePattern, quick, outTimes, outRise,
                                              outTransit, outSet);
    outRise.AssignCString("");
    outTransit.AssignCString("");
    outSet.AssignCString("");
    ComputeRiseTransitSet(situation, outTimes, kObjectsOwnHorizon, quick);
    return false;
}

int32_t TSelection::ComputeRiseTransitSet(SelectionSituation* situation, SRiseTransitSet& outTimes,
                                          double horizonAltitude, bool quick) const
{
    outTimes = SRiseTransitSet();
    const SelectionServices& services = GetSelectionServices();
    if (services.riseTransitSet)
        outTimes.status = services.riseTransitSet(*this, situation, horizonAltitude, quick, outTimes);
    return outTimes.status;
}

bool TSelection::CheckVisibility(SelectionSituation* situation) const
{
    const SelectionServices& services = GetSelectionServices();
    return services.checkVisibility && services.checkVisibility(*this, situation);
}

// ---- Names and values ----

double TSelection::GetMagnitude(SelectionSituation*) const
{
    return kNoMagnitude;
}

double TSelection::GetMagnitudeWithFlags(SelectionSituation* situation, bool& outHasMagnitude,
                                         bool& outDeepSky) const
{
    const double magnitude = GetMagnitude(situation);
    outHasMagnitude = !(magnitude == kNoMagnitude);
    outDeepSky = IsDeepSkyObject();
    return magnitude;
}

bool TSelection::IsDeepSkyObject() const
{
    const OSType type = GetObjectType();
    return ObjectTypeMatches(FourCC("Gxxx"), type) || ObjectTypeMatches(FourCC("Nxxx"), type);
}

float TSelection::GetApparentDiameter(SelectionSituation*) const
{
    return kNoApparentDiameter;
}

double TSelection::GetDistance(SelectionSituation*) const
{
    return -1.0;
}

bool TSelection::Get3DPosition(TCartesian&, SelectionSituation*) const
{
    return false;
}

void TSelection::GetLocationText(LString& outText, SelectionSituation*) const
{
    outText.AssignCString("");
}

void TSelection::GetName(LString& outName, SelectionSituation*) const
{
    outName.AssignCString("");
    if (mName)
        outName.AssignPString(mName.get());
}

void TSelection::GetObjectName(LString& outName, SelectionSituation* situation) const
{
    GetName(outName, situation);
}

bool TSelection::GetLabelName(LString& outName, SelectionSituation* situation, bool) const
{
    GetName(outName, situation);
    TranslateInCategory(outName, kNameCategoryItem);
    return false;
}

void TSelection::GetCatalogueDesignation(LString& outText) const
{
    outText.AssignCString("");
}

void TSelection::GetDisplayDesignation(LString& outText) const
{
    GetCatalogueDesignation(outText);
    TranslateInCategory(outText, kNameCategoryItem);
}

double TSelection::GetOrbitValue(SelectionSituation*) const
{
    return 0.0;
}

void TSelection::GetTypeName(LString& outText) const
{
    GetObjectTypeName(GetObjectType(), outText);
    TranslateInCategory(outText, kTypeCategoryItem);
}

OSType TSelection::GetObjectType() const
{
    return kAnyObjectType;
}

double TSelection::GetIlluminatedPercent(SelectionSituation*) const
{
    return 0.0;
}

int32_t TSelection::GetConstellation(SelectionSituation* situation) const
{
    const SelectionServices& services = GetSelectionServices();
    if (!services.constellationOf)
        return kNoConstellation;
    TCartesian position;
    GetNativePosition(situation, position);
    return services.constellationOf(position);
}

bool TSelection::GetSpatialExtent(SelectionSituation*, double& outExtent) const
{
    outExtent = 1.0;
    return false;
}

void TSelection::GetSourceName(LString& ioText) const
{
    const SelectionServices& services = GetSelectionServices();
    LStr255 name;
    if (mLayerID != 0 && services.layerHandlerName && services.layerHandlerName(mLayerID, name))
        ioText = name;
}

bool TSelection::GetWebAddress(LString& outText) const
{
    outText.AssignCString("");
    return false;
}

uint32_t PackDirectionCode(int32_t x, int32_t y, int32_t)
{
    const auto high = uint32_t(uint16_t(x >> 16));
    const auto low = uint32_t(uint16_t(y >> 16));
    return (high << 16) | low;
}
