#include "stars/selection/TExtraSolarPlanetSelection.h"

#include "stars/catalogue/StarRecordKeys.h"
#include "stars/exoplanets/TExtraSolarPlanetsData.h"
#include "stars/layer/TStarLH.h"
#include "stars/selection/BrightStarInfo.h"

#include "foundation/streams/LStream.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/framework/TLHList.h"

#include <cmath>
#include <memory>

namespace {

constexpr int16_t kHostDesignationKeyItem = 31;
constexpr int16_t kPlanetTexts = 10268;
constexpr int16_t kFieldLabels = 10084;
constexpr int16_t kGroupLabels = 10013;
constexpr int32_t kShortestLine = 20;
constexpr int32_t kStarHandlerID = 9000;

// The host-star list of the program's star handler; null without one.
TExtraSolarPlanetsData* ProgramHostList()
{
    TLHList* handlers = TLHList::GetProgramList();
    auto* stars = handlers != nullptr ? dynamic_cast<TStarLH*>(handlers->GetHandler(kStarHandlerID)) : nullptr;
    return stars != nullptr ? &stars->GetExoplanetHosts() : nullptr;
}

} // namespace

TExtraSolarPlanetSelection::TExtraSolarPlanetSelection(const THTSelection& star, const LString& line)
    : THTSelection(star)
{
    if (line.Length() < kShortestLine)
        return;
    int32_t position = 1;
    LStr255 field;
    ReadTabField(line, position, field, true);
    ReadTabField(line, position, field, true);
    mListName = field;
    for (float& value : mValues) {
        ReadTabField(line, position, field, true);
        if (field.Length() > 0)
            value = float(field.ToDouble());
    }
}

TExtraSolarPlanetSelection::TExtraSolarPlanetSelection(LStream* stream) : THTSelection(stream)
{
    if (!IsIntact())
        return;
    LStr255 designation;
    if (stream != nullptr) {
        uint8_t length = 0;
        uint8_t text[255] = {};
        if (stream->ReadData(&length, 1) == 1 && (length == 0 || stream->ReadData(text, length) == length))
            designation.AssignBytes(text, length);
    } else if (sRecordList != nullptr) {
        sRecordList->GetString(MakeIndexedKey(kStoredRecordKeys, kHostDesignationKeyItem, sRecordNumber), designation);
    }
    mListName = LStr255();
    if (TExtraSolarPlanetsData* hosts = ProgramHostList()) {
        std::unique_ptr<TExtraSolarPlanetSelection> entry(hosts->FindByName(designation));
        if (entry != nullptr)
            CopyPlanetData(*entry);
    }
}

TSelection* TExtraSolarPlanetSelection::Make(LStream* stream)
{
    auto* made = new TExtraSolarPlanetSelection(stream);
    if (made->IsIntact())
        return made;
    delete made;
    return nullptr;
}

void TExtraSolarPlanetSelection::RegisterClass()
{
    RegisterClassID(kClassID, kClassFamilySelection, [](LStream* stream) -> void* { return Make(stream); });
}

void TExtraSolarPlanetSelection::CopyPlanetData(const TExtraSolarPlanetSelection& other)
{
    mListName = other.mListName ? *other.mListName : LStr255();
    for (int32_t i = 0; i < kValueCount; ++i)
        mValues[i] = other.mValues[i];
}

TSelection* TExtraSolarPlanetSelection::Clone() const
{
    auto* copy = new TExtraSolarPlanetSelection(static_cast<const THTSelection&>(*this), LStr255());
    copy->CopyPlanetData(*this);
    copy->SetHitDistance(GetHitDistance());
    return copy;
}

void TExtraSolarPlanetSelection::WriteStream(LStream& stream) const
{
    THTSelection::WriteStream(stream);
    LStr255 designation;
    GetCatalogueDesignation(designation);
    stream.WritePString(designation);
}

void TExtraSolarPlanetSelection::WriteValueList(TValueList& list, int32_t record) const
{
    THTSelection::WriteValueList(list, record);
    LStr255 designation;
    GetCatalogueDesignation(designation);
    list.SetString(MakeIndexedKey(kStoredRecordKeys, kHostDesignationKeyItem, record), designation, false);
}

void TExtraSolarPlanetSelection::GetName(LString& outName, SelectionSituation* situation) const
{
    if (mListName) {
        outName = *mListName;
        return;
    }
    THTSelection::GetName(outName, situation);
}

const std::vector<uint16_t>& TExtraSolarPlanetSelection::PlanetInfoFieldIDs()
{
    static const std::vector<uint16_t> ids = {101, 3000, 3005, 3010, 3020, 3030, 3040, 3050};
    return ids;
}

bool TExtraSolarPlanetSelection::MakePlanetInfoRow(uint16_t fieldID, std::vector<StarInfoRow>& ioRows) const
{
    StarInfoRow row;
    row.fieldID = fieldID;
    if (fieldID == 101) {
        GetName(row.value, nullptr);
        if (row.value.Length() == 0)
            return false;
        row.label = LStr255(kFieldLabels, 31);
        ioRows.push_back(row);
        return true;
    }
    if (fieldID == 3000) {
        row.section = 1;
        row.label = LStr255(kGroupLabels, 21);
        row.value = LStr255(kPlanetTexts, 5);
        ioRows.push_back(row);
        return true;
    }
    static const uint16_t ids[kValueCount] = {3005, 3010, 3020, 3030, 3040, 3050};
    for (int32_t i = 0; i < kValueCount; ++i) {
        if (ids[i] != fieldID)
            continue;
        row.section = 6;
        row.label = LStr255(kPlanetTexts, int16_t(21 + i));
        const float value = mValues[i];
        if (value == kUnknownValue) {
            row.value = LStr255(kPlanetTexts, int16_t(7 + 2 * i));
        } else {
            row.value = LStr255(kPlanetTexts, int16_t(6 + 2 * i));
            const uint8_t star = row.value.Find("*", 1, 1);
            if (star != 0) {
                const LStr255 number = std::isnan(value) ? LStr255("NaN") : FixedNumberText(double(value), 3);
                row.value.Replace(star, 1, number.Chars(), number.Length());
            }
        }
        ioRows.push_back(row);
        return true;
    }
    return false;
}
