// The base information rows of every selection and their values.

#include "selection/info/InfoFields.h"

#include "astro/TLocalizer.h"
#include "astro/location/TStaticAtom.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "framework/product/TProduct.h"
#include "guides/constellations/TConstellationLayer.h"
#include "guides/constellations/TConstellationSelection.h"
#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionAtom.h"
#include "math/TPolar.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

enum class Kind { Named, Fixed, Quantity, Computed };

struct FieldRow {
    uint16_t id;
    int16_t labelList;
    int16_t labelItem;
    Kind kind;
    int32_t section;
};

constexpr int16_t kFieldLabels = 10007;
constexpr int16_t kInfoTexts = 10036;
constexpr int16_t kBesideLabels = 10084;

// The base ids in the order AddBaseInfoFields asks for them (the first 21 always).
constexpr FieldRow kBaseFields[] = {
    {100, kBesideLabels, 24, Kind::Named, kMainInfoSection},
    {200, kInfoTexts, 34, Kind::Fixed, kMainInfoSection},
    {205, kInfoTexts, 35, Kind::Fixed, kMainInfoSection},
    {135, kBesideLabels, 12, Kind::Named, kMainInfoSection},
    {140, kBesideLabels, 13, Kind::Named, kMainInfoSection},
    {300, kFieldLabels, 6, Kind::Computed, kMainInfoSection},
    {305, kFieldLabels, 7, Kind::Computed, kMainInfoSection},
    {310, kFieldLabels, 8, Kind::Computed, kMainInfoSection},
    {511, kFieldLabels, 9, Kind::Computed, kPositionInfoSection},
    {510, kFieldLabels, 10, Kind::Computed, kPositionInfoSection},
    {512, kFieldLabels, 87, Kind::Computed, kPositionInfoSection},
    {620, kFieldLabels, 76, Kind::Computed, kPositionInfoSection},
    {621, kFieldLabels, 77, Kind::Computed, kPositionInfoSection},
    {630, kFieldLabels, 78, Kind::Computed, kPositionInfoSection},
    {631, kFieldLabels, 79, Kind::Computed, kPositionInfoSection},
    {2705, kFieldLabels, 12, Kind::Quantity, kBrightnessInfoSection},
    {2910, kFieldLabels, 59, Kind::Quantity, kBrightnessInfoSection},
    {5020, kFieldLabels, 80, Kind::Quantity, kDescriptionInfoSection},
    {400, kFieldLabels, 3, Kind::Computed, kPositionInfoSection},
    {405, kFieldLabels, 83, Kind::Computed, kPositionInfoSection},
    {410, kFieldLabels, 84, Kind::Computed, kPositionInfoSection},
    {203, kInfoTexts, 30, Kind::Computed, kMainInfoSection},
    {210, kInfoTexts, 37, Kind::Fixed, kMainInfoSection},
    // The longitude rows take the higher item of each pair.
    {740, kBesideLabels, 4, Kind::Computed, kPositionInfoSection},
    {741, kBesideLabels, 3, Kind::Computed, kPositionInfoSection},
    {850, kBesideLabels, 6, Kind::Computed, kPositionInfoSection},
    {851, kBesideLabels, 5, Kind::Computed, kPositionInfoSection},
};
constexpr int kAlwaysAskedCount = 21;

const FieldRow* FindField(uint16_t id)
{
    for (const FieldRow& row : kBaseFields)
        if (row.id == id)
            return &row;
    return nullptr;
}

void AppendRow(TArray<TInfoAtom*>& rows, std::unique_ptr<TInfoAtom> row)
{
    rows.AddItem(row.get());
    row.release(); // the list's owner deletes it now
}

// The text a Named row carries: the long name, the designation or the type name.
void GetNamedText(TSelection& object, uint16_t id, SelectionSituation* situation, LString& outText)
{
    outText.AssignCString("");
    if (id == 100)
        object.GetLabelName(outText, situation, true);
    else if (id == 135)
        object.GetDisplayDesignation(outText);
    else
        object.GetTypeName(outText);
}

bool HasQuantity(TSelection& object, uint16_t id, SelectionSituation* situation)
{
    switch (id) {
    case 2705:
        return !(object.GetMagnitude(situation) == kNoMagnitude);
    case 2910:
        return !(object.GetApparentDiameter(situation) == kNoApparentDiameter);
    default:
        return object.HasDescription(situation);
    }
}

// ---- Values ----

// The rise, transit and set texts of the last object asked in one frame of a scene. Keyed by the
// object's serial number, never by its address, which a new object may reuse.
struct RiseSetCache {
    LStr255 rise;
    LStr255 transit;
    LStr255 set;
    int32_t status = 0;
    int32_t frame = 0;
    uint64_t serial = 0;
};

RiseSetCache& GetRiseSetCache()
{
    static RiseSetCache cache;
    return cache;
}

void ComputeRiseSet(const TSelection& object, SelectionSituation* situation, RiseSetCache& cache)
{
    SRiseTransitSet times;
    object.GetRiseTransitSetDetails(situation, 10198, times, cache.rise, cache.transit, cache.set, false, false);
    cache.status = times.status;
}

void GetRiseSetValue(const TSelection& object, int32_t id, SelectionSituation* situation, LString& outText,
                     TInfoAtom* row)
{
    RiseSetCache& cache = GetRiseSetCache();
    LayerScene* scene = situation != nullptr ? situation->GetSelectionScene() : nullptr;
    if (scene == nullptr) {
        ComputeRiseSet(object, situation, cache);
    } else if (scene->GetFrameNumber() != cache.frame || object.GetSerialNumber() != cache.serial) {
        SelectionSituation* shown = scene->GetSelectionSituation();
        ComputeRiseSet(object, shown != nullptr ? shown : situation, cache);
        cache.frame = scene->GetFrameNumber();
        cache.serial = object.GetSerialNumber();
    }
    if (row != nullptr)
        row->SetStatus(cache.status);
    outText = id == 300 ? cache.rise : (id == 305 ? cache.transit : cache.set);
}

void GetConstellationValue(const TSelection& object, int32_t id, SelectionSituation* situation, LString& outText)
{
    if (situation == nullptr)
        return;
    const int32_t index = object.GetConstellation(situation);
    const auto* layer = dynamic_cast<const TConstellationLayer*>(situation->FindLayerById(TConstellationSelection::kLayerID));
    if (layer == nullptr)
        return;
    std::unique_ptr<TConstellationSelection> constellation(
        layer->MakeConstellationSelection(uint8_t(index >= 0 && index <= 255 ? index : kNoConstellation)));
    if (!constellation)
        return;
    if (id == 400)
        constellation->GetName(outText, situation);
    else if (id == 405)
        constellation->GetSecondName(outText);
    else
        constellation->GetListedName(outText);
}

// The position in the frame; for the local frame corrected for refraction. False without one.
bool GetFramePosition(const TSelection& object, SelectionSituation* situation, int32_t frame, TPolar& outPosition)
{
    if (!object.GetPosition(situation, frame, outPosition))
        return false;
    if (frame == kFrameLocal)
        if (auto* sky = dynamic_cast<TSituation*>(situation))
            sky->ApplyRefraction(kFrameLocal, outPosition);
    return true;
}

void GetPositionValue(const TSelection& object, int32_t id, SelectionSituation* situation, LString& outText)
{
    TPolar p;
    switch (id) {
    case 510:
        // Not reduced: a longitude of 0 reads as a full turn.
        if (GetFramePosition(object, situation, kFrameLocal, p))
            FormatAzimuth(2.0 * std::numbers::pi - p.longitude, outText, false);
        break;
    case 511:
        if (GetFramePosition(object, situation, kFrameLocal, p))
            FormatAngle(p.latitude, outText, false, 4);
        break;
    case 620:
    case 630:
        if (GetFramePosition(object, situation, id == 620 ? kFrameOfDate : kFrameJ2000, p))
            FormatRightAscension(p.longitude, outText, false);
        break;
    case 621:
    case 631:
        if (GetFramePosition(object, situation, id == 621 ? kFrameOfDate : kFrameJ2000, p))
            FormatDeclination(p.latitude, outText, false);
        break;
    case 740:
    case 850:
        if (GetFramePosition(object, situation, id == 740 ? kFrameEcliptic : kFrameGalactic, p))
            FormatAzimuth(p.longitude, outText, false);
        break;
    case 741:
    case 851:
        if (GetFramePosition(object, situation, id == 741 ? kFrameEcliptic : kFrameGalactic, p))
            FormatAngle(p.latitude, outText, false, 4);
        break;
    default:
        break;
    }
}

} // namespace

void AddBaseInfoFields(TSelection& object, SelectionSituation* situation, TArray<TInfoAtom*>& rows)
{
    for (int i = 0; i < kAlwaysAskedCount; ++i)
        object.FormatInfoField(kBaseFields[i].id, situation, rows);
    const SelectionServices& services = GetSelectionServices();
    if (services.observingLogExists && services.observingLogExists())
        object.FormatInfoField(203, situation, rows);
    TProduct* product = GetProduct(true);
    if (product == nullptr || product->GetEditionLetter() != 'k')
        object.FormatInfoField(210, situation, rows);
    if (product != nullptr && product->HasAdvancedFeatures())
        for (uint16_t id : {uint16_t(740), uint16_t(741), uint16_t(850), uint16_t(851)})
            object.FormatInfoField(id, situation, rows);
}

void FormatBaseInfoField(TSelection& object, uint16_t fieldID, SelectionSituation* situation,
                         TArray<TInfoAtom*>& rows)
{
    const FieldRow* field = FindField(fieldID);
    if (field == nullptr)
        return;
    LStr255 text;
    if (field->kind == Kind::Named) {
        GetNamedText(object, fieldID, situation, text);
        if (text.Length() == 0)
            return;
    } else if (field->kind == Kind::Quantity && !HasQuantity(object, fieldID, situation)) {
        return;
    }
    const LStr255 label(field->labelList, field->labelItem);
    switch (field->kind) {
    case Kind::Fixed:
        if (fieldID == 205)
            text.AssignResource(kInfoTexts, 36);
        else if (fieldID == 210)
            text.AssignResource(kInfoTexts, 31);
        [[fallthrough]];
    case Kind::Named:
        AppendRow(rows, std::make_unique<TStaticAtom>(fieldID, field->section, label, text));
        break;
    case Kind::Quantity:
        if (fieldID == 5020) {
            AppendRow(rows, std::make_unique<TDescriptionAtom>(fieldID, field->section, &object, label));
            break;
        }
        [[fallthrough]];
    case Kind::Computed:
        AppendRow(rows, std::make_unique<TSelectionAtom>(fieldID, field->section, label, &object, situation));
        break;
    }
}

void GetBaseInfoFieldValue(const TSelection& object, int32_t fieldID, SelectionSituation* situation,
                           LString& outText, TInfoAtom* row)
{
    outText.AssignCString("");
    switch (fieldID) {
    case 203: {
        const int32_t count = object.QueryLogEnclosures(situation);
        if (count == 0) {
            outText.AssignResource(kInfoTexts, 33);
        } else {
            outText.AssignResource(kInfoTexts, 32);
            LStr255 number;
            number.AssignInteger(count);
            outText.ReplaceParameter(1, number);
        }
        break;
    }
    case 300:
    case 305:
    case 310:
        GetRiseSetValue(object, fieldID, situation, outText, row);
        break;
    case 400:
    case 405:
    case 410:
        GetConstellationValue(object, fieldID, situation, outText);
        break;
    case 512: {
        double hourAngle = 0.0;
        if (object.GetHourAngle(situation, hourAngle))
            FormatHourAngle(hourAngle, outText, false);
        else
            outText.AssignResource(10013, 4);
        break;
    }
    case 2705: {
        const double magnitude = object.GetMagnitude(situation);
        if (!(magnitude == kNoMagnitude))
            outText.AssignFloat(magnitude, 1, 2);
        break;
    }
    case 2910: {
        const float diameter = object.GetApparentDiameter(situation);
        if (!(diameter == kNoApparentDiameter))
            FormatAngleDecimalUnit(diameter, outText, 2, false);
        break;
    }
    default:
        GetPositionValue(object, fieldID, situation, outText);
        break;
    }
}

void ResetRiseSetCache()
{
    GetRiseSetCache() = RiseSetCache();
}

void InstallInfoFieldServices()
{
    SelectionServices& services = GetSelectionServices();
    services.addInfoFields = &AddBaseInfoFields;
    services.formatInfoField = &FormatBaseInfoField;
    services.infoFieldValue = &GetBaseInfoFieldValue;
}

void RemoveInfoFieldServices()
{
    SelectionServices& services = GetSelectionServices();
    services.addInfoFields = nullptr;
    services.formatInfoField = nullptr;
    services.infoFieldValue = nullptr;
}
