#include "layers/selection/TSearchQuery.h"

#include "layers/selection/ObjectTypes.h"
#include "layers/selection/TSelection.h"

#include "framework/product/URLPlaceholders.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace {

SearchSituationMaker sMaker;
SelectionSituation* sSearchSituation = nullptr;
SearchSituationClock sClock;
WebAddressOpener sOpener;

constexpr int16_t kAddressList = 10067;
constexpr int16_t kWebSearchItem = 3;

// Whether [start, end] holds the object's visibility for the status of its rise and set.
bool WindowMatches(int32_t status, const SRiseTransitSet& times, double start, double end)
{
    switch (status) {
    case 0:
        return (start <= times.rise && times.rise <= end) || (start <= times.set && times.set <= end) ||
               (times.rise < start && times.set > end);
    case 2:
        return true;
    case 4:
        return times.rise <= end;
    case 5:
        return times.set >= start;
    default:
        return false;
    }
}

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Every byte outside the unreserved set as %HH.
LStr255 PercentEncoded(const LString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    LStr255 out;
    for (int i = 1; i <= int(text.Length()); ++i) {
        const unsigned char c = text[i];
        if (IsUnreserved(c)) {
            out.AppendChar(char(c));
        } else {
            out.AppendChar('%');
            out.AppendChar(kHex[c >> 4]);
            out.AppendChar(kHex[c & 0x0F]);
        }
    }
    return out;
}

// An http or https address with a host and no blank or control character.
bool IsWebAddress(const LString& address)
{
    const std::string text = address.ToStdString();
    size_t hostStart = 0;
    if (text.rfind("https://", 0) == 0)
        hostStart = 8;
    else if (text.rfind("http://", 0) == 0)
        hostStart = 7;
    else
        return false;
    if (text.size() <= hostStart || text[hostStart] == '/')
        return false;
    for (unsigned char c : text)
        if (c <= 32 || c == 127)
            return false;
    return true;
}

} // namespace

namespace {

// The mode's test on two byte ranges through the comparison routine.
bool MatchBytes(const char* pattern, uint8_t patternLength, const char* name, uint8_t nameLength, uint8_t mode,
                LString::CompareFunc compare)
{
    if (mode == kMatchEquals)
        return compare(name, pattern, nameLength, patternLength) == 0;
    if (patternLength > nameLength)
        return false;
    switch (mode) {
    case kMatchBeginsWith:
        return compare(name, pattern, patternLength, patternLength) == 0;
    case kMatchContains:
        // The byte order's equality is plain byte equality: the library's search is the fast one.
        if (compare == &LString::CompareBytes)
            return std::string_view(name, nameLength).find(std::string_view(pattern, patternLength)) !=
                   std::string_view::npos;
        for (uint8_t at = 0; at + patternLength <= nameLength; ++at)
            if (compare(name + at, pattern, patternLength, patternLength) == 0)
                return true;
        return false;
    case kMatchEndsWith:
        return compare(name + (nameLength - patternLength), pattern, patternLength, patternLength) == 0;
    default:
        return false;
    }
}

} // namespace

bool MatchNameWithMode(const LString& pattern, const LString& name, uint8_t mode, LString::CompareFunc compare,
                       bool ignoreBlanks)
{
    if (pattern.Length() == 0)
        return true;
    if (!ignoreBlanks || mode == kMatchEquals)
        return MatchBytes(pattern.Chars(), pattern.Length(), name.Chars(), name.Length(), mode, compare);
    LStr255 candidate(name);
    LStr255 wanted(pattern);
    candidate.RemoveChar(' ');
    wanted.RemoveChar(' ');
    return MatchBytes(wanted.Chars(), wanted.Length(), candidate.Chars(), candidate.Length(), mode, compare);
}

TSearchQuery::TSearchQuery()
{
    TSearchQuery::SetScope(kAllLayersScope);
    TSearchQuery::SetMatchMode(kMatchContains);
}

TSearchQuery::TSearchQuery(const LString& text, uint8_t matchMode, int32_t scope, int32_t limit) : resultLimit(limit)
{
    TSearchQuery::SetText(text);
    TSearchQuery::SetScope(scope);
    TSearchQuery::SetMatchMode(matchMode);
}

TSearchQuery::~TSearchQuery()
{
    StopSpinners();
}

void TSearchQuery::SetText(const LString& text)
{
    mPattern = text;
    mPattern.TrimLeadingBlanks();
    mPattern.TrimTrailingBlanks();
    mPattern.MakeUpperAnsi();
}

bool TSearchQuery::MatchesName(const LString& upperCasedName, LString::CompareFunc compare, bool ignoreBlanks) const
{
    return MatchNameWithMode(mPattern, upperCasedName, mMatchMode, compare, ignoreBlanks);
}

bool TSearchQuery::MatchesObjectType(OSType code) const
{
    return ObjectTypeMatches(mObjectType, code);
}

bool TSearchQuery::MatchesSelection(const TSelection* selection, SelectionSituation* situation, int32_t) const
{
    if (selection == nullptr)
        return false;
    if (constellation != kAnyConstellation && selection->GetConstellation(situation) != constellation)
        return false;
    if (magnitudeFilterOn) {
        const double m = selection->GetMagnitude(situation);
        if (!(minimumMagnitude <= m && m <= maximumMagnitude))
            return false;
    }
    if (!window1On && !window2On)
        return true;
    const double altitude = horizonAltitudeSet ? horizonAltitude : kObjectsOwnHorizon;
    SelectionSituation* search = GetSearchSituation();
    if (search == nullptr)
        return false;
    if (sClock.getJulianDate && sClock.setJulianDate && situation != nullptr)
        sClock.setJulianDate(search, sClock.getJulianDate(situation));
    SRiseTransitSet times;
    const int32_t status = selection->ComputeRiseTransitSet(search, times, altitude, true);
    return (window1On && WindowMatches(status, times, window1Start, window1End)) ||
           (window2On && WindowMatches(status, times, window2Start, window2End));
}

void TSearchQuery::AdvanceSpinners()
{
    if (searchField != nullptr)
        searchField->AdvanceSpinner();
    if (arrowsPane != nullptr)
        arrowsPane->AdvanceSpinner();
}

void TSearchQuery::StopSpinners()
{
    if (searchField != nullptr)
        searchField->StopSpinner();
    if (arrowsPane != nullptr)
        arrowsPane->StopSpinner();
}

bool TSearchQuery::OpenWebSearch() const
{
    if (!sOpener)
        return false;
    LStr255 address(kAddressList, kWebSearchItem);
    const uint8_t at = address.Find(LStr255("_n_"), 1);
    if (at == 0)
        return false;
    const LStr255 encoded = PercentEncoded(mPattern);
    address.Replace(at, 3, encoded.Chars(), encoded.Length());
    FillCommonURLPlaceholders(address);
    if (!IsWebAddress(address))
        return false;
    return sOpener(address);
}

void SetSearchSituationMaker(SearchSituationMaker maker)
{
    sMaker = std::move(maker);
    sSearchSituation = nullptr;
}

SelectionSituation* GetSearchSituation()
{
    if (sSearchSituation == nullptr && sMaker)
        sSearchSituation = sMaker();
    return sSearchSituation;
}

void SetSearchSituationClock(SearchSituationClock clock)
{
    sClock = std::move(clock);
}

void SetWebAddressOpener(WebAddressOpener opener)
{
    sOpener = std::move(opener);
}

bool HasWebAddressOpener()
{
    return static_cast<bool>(sOpener);
}

bool OpenWebAddress(const LString& address)
{
    return sOpener && IsWebAddress(address) && sOpener(address);
}
