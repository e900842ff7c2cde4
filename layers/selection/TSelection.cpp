#include "layers/selection/TSelection.h"

#include "layers/selection/ObjectTypes.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/TSelectionMessage.h"

#include "foundation/files/NamedTextFiles.h"
#include "foundation/folders/LocalizedFiles.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "math/TCartesian.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int16_t kCategoryList = 10107;
constexpr int16_t kNameCategoryItem = 54;
constexpr int16_t kTypeCategoryItem = 53;
constexpr int16_t kDataSubfolders = 5001;
constexpr int16_t kMediaSubfolderItem = 28;
constexpr int16_t kMediaEndingItem = 30;
constexpr int16_t kFileNotFound = -43;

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

uint64_t NextSerialNumber()
{
    static uint64_t last = 0;
    return ++last;
}

} // namespace

SelectionServices& GetSelectionServices()
{
    static SelectionServices services;
    return services;
}

TSelection::TSelection(int16_t kindCode, int32_t layerID, int32_t drawOrder)
    : mSerialNumber(NextSerialNumber()), mKindCode(kindCode), mDrawOrder(drawOrder), mLayerID(layerID)
{
    mFade.SetImmediately(false);
}

TSelection::TSelection(const TSelection& other)
    : LBroadcaster(), TMenuBuilderMixin(), mSerialNumber(NextSerialNumber()), mCanAttachImage(other.mCanAttachImage), mKindCode(other.mKindCode),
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

// ---- Information rows (the selection code installs their bodies) ----

void TSelection::AddInfoFields(SelectionSituation* situation, TArray<TInfoAtom*>& rows)
{
    const SelectionServices& services = GetSelectionServices();
    if (services.addInfoFields)
        services.addInfoFields(*this, situation, rows);
}

void TSelection::FormatInfoField(uint16_t fieldID, SelectionSituation* situation, TArray<TInfoAtom*>& rows)
{
    const SelectionServices& services = GetSelectionServices();
    if (services.formatInfoField)
        services.formatInfoField(*this, fieldID, situation, rows);
}

void TSelection::GetInfoFieldValue(int32_t fieldID, SelectionSituation* situation, LString& outText,
                                   TInfoAtom* row) const
{
    outText.AssignCString("");
    const SelectionServices& services = GetSelectionServices();
    if (services.infoFieldValue)
        services.infoFieldValue(*this, fieldID, situation, outText, row);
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

// ---- Descriptions and named files ----

void TSelection::GetFileBaseName(SelectionSituation* situation, LString& outName) const
{
    GetCatalogueDesignation(outName);
    if (outName.Length() == 0)
        GetObjectName(outName, situation);
}

bool TSelection::HasDescription(SelectionSituation* situation)
{
    const char16_t* text = nullptr;
    int32_t length = 0;
    GetDescriptionText(situation, text, length, false);
    return length > 0;
}

void TSelection::GetDescriptionText(SelectionSituation* situation, const char16_t*& outText, int32_t& outLength,
                                    bool preferLong)
{
    if (!mDescriptionLookedUp) {
        // Looked up once, also when nothing is found or the file cannot be read.
        mDescriptionLookedUp = true;
        LStr255 name;
        GetFileBaseName(situation, name);
        ReadWideTextFile(name, mDescription, mDescriptionLength, preferLong);
        if (mDescriptionLength == 0) {
            mDescription.reset();
            GetObjectName(name, situation);
            ReadWideTextFile(name, mDescription, mDescriptionLength, preferLong);
            if (mDescriptionLength == 0)
                mDescription.reset();
        }
    }
    outText = mDescription.get();
    outLength = mDescriptionLength;
}

void TSelection::GetDescriptionTextC(SelectionSituation* situation, const char*& outText, int32_t& outLength)
{
    if (!mDescriptionC) {
        const char16_t* text = nullptr;
        int32_t length = 0;
        GetDescriptionText(situation, text, length, false);
        if (length > 0)
            mDescriptionC = WideToAnsi(text, length, mDescriptionLengthC);
    }
    outText = mDescriptionC.get();
    outLength = mDescriptionC ? mDescriptionLengthC : 0;
}

void TSelection::AppendDescription(const char16_t* text, int32_t textLength, const char16_t* heading,
                                   int32_t headingLength)
{
    textLength = text != nullptr ? std::max(textLength, 0) : 0;
    headingLength = heading != nullptr ? std::max(headingLength, 0) : 0;
    const int32_t oldLength = mDescription ? mDescriptionLength : 0;
    const int64_t total = int64_t(oldLength) + headingLength + textLength;
    if (total > kNamedTextFileLimit)
        return; // more than any description file may hold
    auto joined = std::unique_ptr<char16_t[]>(new char16_t[size_t(total) + 1]);
    char16_t* end = joined.get();
    if (oldLength > 0)
        end = std::copy(mDescription.get(), mDescription.get() + oldLength, end);
    if (headingLength > 0)
        end = std::copy(heading, heading + headingLength, end);
    if (textLength > 0)
        std::copy(text, text + textLength, end);
    mDescription = std::move(joined);
    mDescriptionLength = int32_t(total);
    mDescriptionC.reset(); // the narrow copy follows the new text
    mDescriptionLengthC = 0;
}

bool TSelection::HasNamedFile(SelectionSituation* situation)
{
    FSSpec file{};
    return FindNamedFile(file, situation) == 0;
}

int16_t TSelection::FindNamedFile(FSSpec& outFile, SelectionSituation* situation)
{
    const LStr255 subfolder(kDataSubfolders, kMediaSubfolderItem);
    const LStr255 ending(kDataSubfolders, kMediaEndingItem);
    auto search = [&](const LString& name) -> int16_t {
        if (!IsSafeDataFileName(name))
            return kFileNotFound;
        return FindLocalizedFile(kDataFolder, subfolder, name, ending, outFile, false, false);
    };
    LStr255 name;
    GetFileBaseName(situation, name);
    int16_t result = search(name);
    if (result == kFileNotFound) {
        GetObjectName(name, situation);
        result = search(name);
    }
    return result;
}

int32_t TSelection::QueryLogEnclosures(SelectionSituation* situation) const
{
    const SelectionServices& services = GetSelectionServices();
    return services.logEnclosures ? services.logEnclosures(*this, situation) : 0;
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

void TSelection::GetListName(LString& outName, SelectionSituation* situation, bool) const
{
    GetName(outName, situation);
    TranslateInCategory(outName, kNameCategoryItem);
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
