// The finds of the bright-star catalogue: by proper name, and by catalogue number, three-part
// identifier and Greek-letter or number designation.

#include "stars/catalogue/THTStarsDI.h"

#include "stars/catalogue/StarIndexFiles.h"
#include "stars/selection/THTSelection.h"

#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "layers/catalogue/TChunkedLayer.h"
#include "layers/selection/TSearchQuery.h"
#include "platform/powerplant/TArray.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kRecord = HTStarRecord::kSize;
constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kNumberPrefixItem = 1;
constexpr int16_t kIdentifierPrefixItem = 2;
constexpr int16_t kIdentifierTexts = 10060;
constexpr int16_t kGuideStarPrefixItem = 1;
constexpr int16_t kLongConstellations = 10056;
constexpr int16_t kGenitiveConstellations = 10058;
constexpr int32_t kConstellations = 88;
constexpr int32_t kProgressEvery = 100;
const OSType kAnyStar = FourCC("Sxxx");

bool BeginsWith(const LString& text, const LString& prefix)
{
    return prefix.Length() > 0 && text.Length() >= prefix.Length() &&
           std::memcmp(text.Chars(), prefix.Chars(), prefix.Length()) == 0;
}

// Every digit of the text, in order, as one number; false when there is none (or it does not fit).
bool TryDigitsValue(const LString& text, int32_t& outValue)
{
    int64_t value = 0;
    bool any = false;
    for (int32_t i = 1; i <= text.Length(); ++i) {
        const unsigned char c = text[uint8_t(i)];
        if (c < '0' || c > '9')
            continue;
        any = true;
        value = value * 10 + (c - '0');
        if (value > 2147483647)
            return false;
    }
    outValue = int32_t(value);
    return any;
}

LStr255 UpperResource(int16_t list, int16_t item)
{
    LStr255 text(list, item);
    text.MakeUpperAnsi();
    return text;
}

// Whether the text names the constellation (long name or genitive) under the query's mode.
bool MatchesConstellation(const LStr255& upperText, int32_t item, uint8_t mode)
{
    if (upperText.Length() == 0 || item < 1 || item > kConstellations)
        return false;
    for (int16_t list : {kLongConstellations, kGenitiveConstellations}) {
        const LStr255 name = UpperResource(list, int16_t(item));
        if (name.Length() > 0 && MatchNameWithMode(upperText, name, mode, &LString::CompareBytes, false))
            return true;
    }
    return false;
}

} // namespace

TLayerChunker& THTStarsDI::ChunkGrid()
{
    if (mChunkGrid == nullptr) {
        TChunkGridTables tables;
        GetGridTables(tables);
        mChunkGrid = std::make_unique<TLayerChunker>(4, this, tables);
    }
    return *mChunkGrid;
}

const HTStarRecord* THTStarsDI::RecordOfLocation(const AuxiliaryLocation& location)
{
    if (location.column < 0 || location.row < 0 || location.column >= GetColumnCount() ||
        location.row >= GetRowCount() || location.recordOffset < 0)
        return nullptr;
    int32_t length = 0;
    const uint8_t* records = GetChunkRecords(location.column, location.row, length);
    if (records == nullptr || location.recordOffset > length - kRecord)
        return nullptr;
    return reinterpret_cast<const HTStarRecord*>(records + location.recordOffset);
}

// ---- Proper names ----

void THTStarsDI::FindByName(TSearchQuery& query, TArray<TSelection*>& results)
{
    if (!query.MatchesObjectType(kAnyStar) || mAuxData == nullptr)
        return;
    mFound = false;
    mAuxData->Rewind();
    mAuxData->Open();
    int32_t counter = 0;
    while (!mAuxData->AtEnd()) {
        LStr255 text;
        AuxiliaryLocation location;
        mAuxData->ReadNext(text, location);
        if (counter++ % kProgressEvery == 0)
            query.AdvanceSpinners();
        if (text.Length() == 0)
            continue;
        int32_t position = 1;
        LStr255 name;
        ReadTabField(text, position, name, false);
        if (name.Length() == 0)
            continue;
        // Matched as the user reads it: translated, upper-cased.
        HTStarRecord named{};
        LStr255 label;
        named.BuildLabel(label, 3, text, false, true);
        if (label.Length() > 0)
            name = label;
        name.MakeUpperAnsi();
        if (!query.MatchesName(name, &LString::CompareBytes, false))
            continue;
        const HTStarRecord* record = RecordOfLocation(location);
        if (record == nullptr || !query.MatchesObjectType(record->GetObjectType()))
            continue;
        TSelection* selection = MakeSelection(*record);
        if (selection == nullptr)
            continue;
        if (!query.MatchesSelection(selection, mFindSituation, 0)) {
            delete selection;
            continue;
        }
        results.AddItem(selection);
        if (uint32_t(results.GetCount()) >= uint32_t(query.resultLimit))
            return;
    }
}

// ---- Designations ----

void THTStarsDI::FindNumberInCell(const uint8_t* records, int32_t length)
{
    const int32_t n = records != nullptr && length > 0 ? length / kRecord : 0;
    for (int32_t i = 0; i < n && !mFound; ++i) {
        const HTStarRecord& r = *reinterpret_cast<const HTStarRecord*>(records + std::size_t(i) * kRecord);
        LStr255 aux;
        r.GetAuxiliaryText(aux, *this);
        int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
        r.GetIdentifiers(aux, catalogue, region, inRegion, component);
        if (catalogue == mSoughtNumber) {
            mFound = true;
            std::memcpy(&mFoundRecord, &r, kRecord);
        }
    }
}

void THTStarsDI::FindIdentifierInCell(const uint8_t* records, int32_t length, TChunkedLayer*)
{
    const int32_t n = records != nullptr && length > 0 ? length / kRecord : 0;
    for (int32_t i = 0; i < n && !mFound; ++i) {
        const HTStarRecord& r = *reinterpret_cast<const HTStarRecord*>(records + std::size_t(i) * kRecord);
        LStr255 aux;
        r.GetAuxiliaryText(aux, *this);
        int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
        r.GetIdentifiers(aux, catalogue, region, inRegion, component);
        if (region == mSoughtRegion && inRegion == mSoughtRegionNumber && component == mSoughtComponent) {
            mFound = true;
            std::memcpy(&mFoundRecord, &r, kRecord);
        }
    }
}

bool THTStarsDI::OfferFoundStar(TSearchQuery& query, TArray<TSelection*>& results)
{
    if (!query.MatchesObjectType(mFoundRecord.GetObjectType()))
        return false;
    TSelection* selection = MakeSelection(mFoundRecord);
    if (selection == nullptr)
        return false;
    if (!query.MatchesSelection(selection, mFindSituation, 0)) {
        delete selection;
        return false;
    }
    LStr255 designation;
    selection->GetCatalogueDesignation(designation);
    if (designation.Length() > 0)
        selection->SetName(&designation);
    results.AddItem(selection);
    return uint32_t(results.GetCount()) >= uint32_t(query.resultLimit);
}

void THTStarsDI::FindByDesignation(TSearchQuery& query, TArray<TSelection*>& results)
{
    LStr255 text(query.GetPattern());
    if (!query.MatchesObjectType(kAnyStar))
        return;
    const LStr255 numberPrefix = UpperResource(kCatalogueTexts, kNumberPrefixItem);
    const LStr255 identifierPrefix = UpperResource(kCatalogueTexts, kIdentifierPrefixItem);
    const LStr255 guideStarPrefix = UpperResource(kIdentifierTexts, kGuideStarPrefixItem);
    if (BeginsWith(text, numberPrefix)) {
        int32_t n = 0;
        if (TryDigitsValue(text, n) && n != 0) {
            std::vector<int32_t> candidates;
            const uint32_t room = uint32_t(query.resultLimit) > uint32_t(results.GetCount())
                                      ? uint32_t(query.resultLimit) - uint32_t(results.GetCount())
                                      : 0;
            CollectCandidateNumbers(n, query.GetMatchMode(), candidates, room);
            for (int32_t m : candidates) {
                mSoughtNumber = m;
                mFound = false;
                TCartesian direction;
                double value = 0.0;
                if (!GetNumberPosition(m, direction, value))
                    continue;
                int32_t cell[2] = {0, 0};
                ChunkGrid().DirectionToChunk(direction, cell);
                int32_t length = 0;
                const uint8_t* records = GetChunkRecords(cell[1], cell[0], length);
                if (records != nullptr)
                    FindNumberInCell(records, length);
                if (mFound && OfferFoundStar(query, results))
                    return;
            }
        }
    } else {
        const LStr255* prefix = BeginsWith(text, identifierPrefix)   ? &identifierPrefix
                                : BeginsWith(text, guideStarPrefix) ? &guideStarPrefix
                                                                     : nullptr;
        if (prefix != nullptr) {
            LStr255 identifier;
            if (text.Length() > prefix->Length())
                identifier.AssignString(text, uint8_t(prefix->Length() + 1), uint8_t(text.Length() - prefix->Length()));
            double north = 0, south = 0, start = 0, end = 0;
            if (ParseStarIdentifier(identifier, mSoughtRegion, mSoughtRegionNumber, mSoughtComponent) &&
                GetRegionBounds(mSoughtRegion, north, south, start, end)) {
                mFound = false;
                TLayerChunker& grid = ChunkGrid();
                grid.ClearChunks();
                grid.MarkAngularRect(north, south, start, end);
                ForEachVisibleChunk(nullptr, grid, static_cast<ChunkAction>(&THTStarsDI::FindIdentifierInCell), this);
                grid.ClearChunks();
                if (mFound && OfferFoundStar(query, results))
                    return;
            }
        }
    }
    ScanDesignations(query, text, results);
}

void THTStarsDI::ScanDesignations(TSearchQuery& query, LString& text, TArray<TSelection*>& results)
{
    // The parts of the text: a number, a Greek letter, a constellation.
    int32_t number = -1;
    const bool numberFound = TryDigitsValue(text, number);
    LStr255 numberText;
    if (numberFound) {
        numberText = LStr255(number);
        const uint8_t at = text.Find(numberText, 1);
        if (at != 0)
            text.Remove(at, numberText.Length());
        text.TrimLeadingSpaces();
        text.TrimTrailingSpaces();
    }
    LStr255 letter;
    uint8_t constellation = 0;
    ParseBayerAndConstellation(text, letter, constellation);
    const bool a = letter.Length() > 0;
    LStr255 upperText(text);
    upperText.MakeUpperAnsi();
    const uint8_t mode = query.GetMatchMode();
    // Whether the text names each constellation, asked once for the whole scan.
    bool names[kConstellations + 1] = {};
    bool k = false;
    for (int32_t i = 1; i <= kConstellations; ++i) {
        names[i] = MatchesConstellation(upperText, i, mode);
        k = k || names[i];
    }
    if (mAuxData == nullptr || !(a || constellation != 0 || numberFound || k))
        return;
    // A number with a text that names no constellation ("HIP 32349") can match no record: each
    // would need its constellation named.
    if (!a && constellation == 0 && numberFound && text.Length() > 0 && !k)
        return;

    mFound = false;
    mAuxData->Rewind();
    mAuxData->Open();
    int32_t counter = 0;
    while (!mAuxData->AtEnd()) {
        LStr255 line;
        AuxiliaryLocation location;
        mAuxData->ReadNext(line, location);
        if (counter++ % kProgressEvery == 0)
            query.AdvanceSpinners();
        if (line.Length() == 0)
            continue;
        LStr255 field1, field2, field3, field4;
        int32_t position = 1;
        ReadTabField(line, position, field1, false);
        ReadTabField(line, position, field2, false);
        ReadTabField(line, position, field3, false);
        ReadTabField(line, position, field4, false);
        const bool b2 = a && BeginsWith(field2, letter);
        field3.MakeUpper();
        const bool f3 = numberFound && !a && numberText.Length() > 0 && field3.Length() == numberText.Length() &&
                        std::memcmp(field3.Chars(), numberText.Chars(), field3.Length()) == 0;
        bool k4 = false;
        const int32_t code = field4.Length() > 0 ? int32_t(field4[1]) : 0;
        if (constellation != 0)
            k4 = code == constellation;
        else
            k4 = code - 100 >= 0 && code - 100 <= 87 && code - 99 <= kConstellations && names[code - 99];
        bool candidate = false;
        if (a)
            candidate = b2;
        else if (constellation != 0 && numberFound)
            candidate = f3 && k4;
        else if (constellation != 0)
            candidate = k4;
        else if (numberFound && text.Length() > 0)
            candidate = f3 && k4;
        else if (numberFound)
            candidate = f3;
        else if (k)
            candidate = k4;
        if (!candidate)
            continue;
        const HTStarRecord* record = RecordOfLocation(location);
        if (record == nullptr || !query.MatchesObjectType(record->GetObjectType()))
            continue;
        std::unique_ptr<TSelection> made(MakeSelection(*record));
        auto* star = dynamic_cast<THTSelection*>(made.get());
        if (star == nullptr || !query.MatchesSelection(star, mFindSituation, 0))
            continue;
        LStr255 name;
        if (f3) {
            star->GetDesignationText(name, 6);
        } else {
            star->GetDesignationText(name, 5);
            LStr255 shown;
            if (a)
                shown = name;
            else
                star->GetName(shown, mFindSituation);
            shown.MakeUpper();
            // The letter's name goes with the constellation written out or abbreviated.
            LStr255 abbreviated;
            if (a) {
                star->GetDesignationText(abbreviated, 5, false);
                abbreviated.MakeUpper();
            }
            if ((a || k4) && !query.MatchesName(shown, &LString::CompareBytes, false) &&
                !(a && query.MatchesName(abbreviated, &LString::CompareBytes, false)))
                continue;
        }
        if (name.Length() > 0)
            star->SetName(&name);
        results.AddItem(made.release());
    }
}
