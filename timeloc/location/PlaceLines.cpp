// The lines of the place lists: reading, filtering, ordering, writing and removing them.

#include "timeloc/location/PlaceLines.h"

#include "astro/location/TimeZones.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TextLine.h"
#include "foundation/text/DelimitedFields.h"
#include "math/TPolar.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr int16_t kObserverLabels = 10172;
constexpr int16_t kNoPanoramaItem = 16;
constexpr size_t kLongestLine = 255;

bool FieldLeft(const LString& line, int32_t position) { return position <= line.Length(); }

// Upper-cased by the ANSI rules, for the filter.
LStr255 UpperAnsi(const LString& text)
{
    LStr255 copy(text);
    copy.MakeUpperAnsi();
    return copy;
}

bool Matches(const LString& text, const LString& criterion, int16_t mode)
{
    const std::string t(text.Chars(), text.Length());
    const std::string c(criterion.Chars(), criterion.Length());
    switch (mode) {
    case kMatchBeginsWith:
        return t.size() >= c.size() && t.compare(0, c.size(), c) == 0;
    case kMatchEquals:
        return t == c;
    case kMatchContains:
        return t.find(c) != std::string::npos;
    case kMatchEndsWith:
        return t.size() >= c.size() && t.compare(t.size() - c.size(), c.size(), c) == 0;
    default:
        return false;
    }
}

// The two texts as LString::MakeUpper leaves them (a to z only), compared as LString::CompareBytes
// compares: without copying them, since a sort compares each row many times.
int16_t CompareUpper(const LString& a, const LString& b)
{
    const auto* first = reinterpret_cast<const uint8_t*>(a.Chars());
    const auto* second = reinterpret_cast<const uint8_t*>(b.Chars());
    const int shorter = a.Length() < b.Length() ? a.Length() : b.Length();
    for (int i = 0; i < shorter; ++i) {
        const uint8_t x = first[i] >= 'a' && first[i] <= 'z' ? uint8_t(first[i] - 32) : first[i];
        const uint8_t y = second[i] >= 'a' && second[i] <= 'z' ? uint8_t(second[i] - 32) : second[i];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.Length() == b.Length() ? 0 : (a.Length() < b.Length() ? -1 : 1);
}

const LString& Province(const TPlaceLine& place, const LStr255& empty)
{
    return place.hasProvince ? place.province : empty;
}

// A place list's text field: no TAB, CR or LF can end it early.
std::string FieldText(const LString& text)
{
    std::string field(text.Chars(), text.Length());
    for (char& c : field)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return field;
}

std::string Formatted(const char* format, double value)
{
    char text[64];
    const int n = std::snprintf(text, sizeof text, format, value);
    return std::string(text, size_t(n > 0 ? n : 0));
}

} // namespace

bool ReadPlaceLine(const LString& line, bool longOrder, TPlaceLine& outPlace)
{
    outPlace = TPlaceLine();
    if (line.Length() == 0)
        return false;
    int32_t position = 1;
    LStr255 field;
    ReadTabField(line, position, outPlace.city, false);
    outPlace.type.AssignCString("No Type");
    if (longOrder) {
        ReadTabField(line, position, outPlace.country, false);
    } else {
        if (FieldLeft(line, position))
            ReadTabField(line, position, outPlace.type, false);
        outPlace.country = outPlace.type;
    }
    field.AssignCString("");
    if (FieldLeft(line, position))
        ReadTabField(line, position, field, false);
    const double latitudeDegrees = field.ToDouble();
    field.AssignCString("");
    if (FieldLeft(line, position))
        ReadTabField(line, position, field, false);
    const double longitudeDegrees = field.ToDouble();
    if (!(std::fabs(latitudeDegrees) <= 90.0) || !(std::fabs(longitudeDegrees) <= 360.0))
        return false;
    outPlace.latitude = latitudeDegrees * kRadiansPerDegree;
    outPlace.longitude = longitudeDegrees * kRadiansPerDegree;

    if (longOrder) {
        field.AssignCString("");
        if (FieldLeft(line, position))
            ReadTabField(line, position, field, false);
        const double hours = field.ToDouble();
        if (field.Length() > 0 && std::isfinite(hours))
            outPlace.zoneSeconds = int32_t(std::lround(std::fmax(-24.0, std::fmin(24.0, hours)) * 3600.0));
        else
            outPlace.zoneSeconds = TimeZoneForPosition(TPolar(outPlace.longitude, outPlace.latitude, 0.0));
        if (FieldLeft(line, position)) {
            ReadTabField(line, position, field, false);
            if (field.Length() > 0) {
                outPlace.province = field;
                outPlace.hasProvince = true;
            }
        }
        if (FieldLeft(line, position))
            ReadTabField(line, position, outPlace.type, false);
        if (FieldLeft(line, position))
            ReadTabField(line, position, field, false); // the unused field
    }
    outPlace.panorama.AssignResource(kObserverLabels, kNoPanoramaItem);
    if (FieldLeft(line, position))
        ReadTabField(line, position, outPlace.panorama, false);
    return true;
}

bool PlacePassesFilter(const TPlaceLine& place, int16_t filterBy, int16_t matchMode,
                       const LString& criterion, const LString& typeItem)
{
    LStr255 wanted(criterion);
    LStr255 text;
    switch (filterBy) {
    case kFilterByCity:
        text = place.city;
        break;
    case kFilterByType:
        text = place.type;
        wanted = typeItem;
        matchMode = kMatchEquals;
        break;
    case kFilterByProvince:
        if (place.hasProvince)
            text = place.province;
        break;
    case kFilterByCountry:
        text = place.country;
        break;
    default:
        break;
    }
    return Matches(UpperAnsi(text), UpperAnsi(wanted), matchMode);
}

int16_t ComparePlaces(const TPlaceLine& a, const void* identityA, const TPlaceLine& b,
                      const void* identityB, FourCharCode column, bool descending)
{
    static const LStr255 none; // made once: a sort calls this for every pair it compares
    int16_t r = 0;
    switch (column) {
    case FourCC("City"):
        r = CompareUpper(a.city, b.city);
        if (r == 0)
            r = CompareUpper(a.country, b.country);
        if (r == 0)
            r = CompareUpper(Province(a, none), Province(b, none));
        break;
    case FourCC("Coun"):
        r = CompareUpper(a.country, b.country);
        if (r == 0)
            r = CompareUpper(Province(a, none), Province(b, none));
        if (r == 0)
            r = CompareUpper(a.city, b.city);
        break;
    case FourCC("Prov"):
        r = CompareUpper(Province(a, none), Province(b, none));
        if (r == 0)
            r = CompareUpper(a.country, b.country);
        if (r == 0)
            r = CompareUpper(a.city, b.city);
        break;
    case FourCC("Type"):
        r = CompareUpper(a.type, b.type);
        if (r == 0)
            r = CompareUpper(a.country, b.country);
        if (r == 0)
            r = CompareUpper(a.city, b.city);
        break;
    case FourCC("Lati"):
        r = a.latitude - b.latitude > 0.0 ? -1 : 1;
        break;
    case FourCC("Long"):
        r = a.longitude - b.longitude > 0.0 ? -1 : 1;
        break;
    default:
        break;
    }
    if (r == 0 && identityA != identityB)
        r = std::less<const void*>()(identityA, identityB) ? 1 : -1;
    return descending ? int16_t(-r) : r;
}

int16_t ComparePlaceToKey(const TPlaceLine& place, const LString& key, FourCharCode column,
                          bool descending)
{
    const LStr255 none;
    int16_t r = 0;
    switch (column) {
    case FourCC("City"):
        r = CompareUpper(place.city, key);
        break;
    case FourCC("Coun"):
        r = CompareUpper(place.country, key);
        break;
    case FourCC("Type"):
        r = CompareUpper(place.type, key);
        break;
    case FourCC("Prov"):
        r = CompareUpper(Province(place, none), key);
        break;
    case FourCC("Lati"):
        r = place.latitude - key.ToDouble() > 0.0 ? -1 : 1;
        break;
    case FourCC("Long"):
        r = place.longitude - key.ToDouble() > 0.0 ? -1 : 1;
        break;
    default:
        break;
    }
    return descending ? int16_t(-r) : r;
}

LStr255 WritePlaceLine(LStream& stream, const LString& second, const LString& province,
                       const LString& city, const LString& type, double longitude,
                       double latitude, double zoneSeconds, bool longOrder)
{
    std::string cityText = FieldText(city);
    std::string provinceText = longOrder ? FieldText(province) : std::string();
    std::string typeText = longOrder ? FieldText(type) : std::string();
    const std::string secondText = FieldText(second);
    std::string fixed = Formatted("%.15e", latitude * kDegreesPerRadian) + "\t" +
                        Formatted("%.15e", longitude * kDegreesPerRadian) + "\t";
    if (longOrder)
        fixed += Formatted("%.1f", zoneSeconds / 3600.0) + "\t";
    const size_t tabs = longOrder ? 4 : 2; // after the city, the second, the province and the type
    auto length = [&] {
        return cityText.size() + secondText.size() + fixed.size() + provinceText.size() + typeText.size() + tabs + 2;
    };
    // The whole line and its CR LF fit 255 characters: the city gives way first, then the
    // province, then the type.
    for (std::string* text : {&cityText, &provinceText, &typeText}) {
        if (length() <= kLongestLine)
            break;
        const size_t over = length() - kLongestLine;
        text->resize(text->size() > over ? text->size() - over : 0);
    }
    std::string line = cityText + "\t" + secondText.substr(0, kLongestLine) + "\t" + fixed;
    if (longOrder)
        line += provinceText + "\t" + typeText + "\t";
    if (line.size() > kLongestLine - 2)
        line.resize(kLongestLine - 2); // only a second text beyond any room left
    const std::string written = line + "\r\n";
    stream.WriteBlock(written.data(), int32_t(written.size()));
    return LStr255(line.data(), uint8_t(line.size()));
}

OSErr RemovePlaceLine(const FSSpec& file, const LString* key)
{
    std::unique_ptr<LHandleStream> contents;
    try {
        LFileStream stream(file);
        stream.OpenDataFork(fsRdPerm);
        contents = std::make_unique<LHandleStream>(stream.ReadDataFork());
        stream.CloseDataFork();
    } catch (const LException& e) {
        return OSErr(e.GetErrorCode() != 0 ? e.GetErrorCode() : ioErr);
    }
    LStr255 wanted;
    if (key != nullptr)
        wanted = *key;
    std::string kept;
    LStr255 line;
    for (;;) {
        // A line of 255 or more characters comes in pieces of 255: the row holds its first 255
        // (as the list reads it cut), and a kept line is written back whole.
        const bool read = ReadTextLine(contents.get(), &line);
        if (!read && line.Length() < kLongestLine)
            break;
        std::string whole(line.Chars(), line.Length());
        if (!read) {
            LStr255 piece;
            bool ended = false;
            while (!ended) {
                ended = ReadTextLine(contents.get(), &piece) || piece.Length() < kLongestLine;
                whole.append(piece.Chars(), piece.Length());
            }
        }
        LStr255 translated(line);
        translated.TranslateFromFile();
        if (LString::CompareBytes(translated.Chars(), wanted.Chars(), translated.Length(), wanted.Length()) == 0)
            continue;
        kept += whole;
        kept += "\r\n";
    }
    return ReplaceFileContents(file, kept.data(), int32_t(kept.size()));
}
