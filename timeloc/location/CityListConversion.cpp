// The gazetteer conversion and its code tables.

#include "timeloc/location/CityListConversion.h"

#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TextLine.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/text/TextParsing.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t kWholeFileLimit = 64 * 1024 * 1024;
constexpr size_t kLongestLine = 255;

// Blanks off both ends, every quotation mark out, blanks off again.
void CleanField(LString& field)
{
    field.TrimLeadingSpaces();
    field.TrimTrailingSpaces();
    field.RemoveChar('"');
    field.TrimLeadingSpaces();
    field.TrimTrailingSpaces();
}

LStr255 NextField(const LString& line, int32_t& position)
{
    LStr255 field;
    ReadCommaField(line, position, field, true);
    return field;
}

LStr255 NextCleanField(const LString& line, int32_t& position)
{
    LStr255 field = NextField(line, position);
    CleanField(field);
    return field;
}

bool Selected(const LString& country, int32_t type, int32_t n3, int32_t n8, int32_t n9)
{
    // The codes as written: "us" is another country's code.
    auto is = [&country](const char* code) {
        return LString::CompareBytes(country.Chars(), code, country.Length(), uint8_t(std::strlen(code))) == 0;
    };
    if (is("US") || is("CA"))
        return type >= 0;
    if (type >= 20)
        return true;
    if (type == 0)
        return n3 >= 3 || n8 >= 3 || (n9 != 0 && n9 <= 3);
    return n3 >= 3;
}

std::string Text(const LString& text) { return std::string(text.Chars(), text.Length()); }

} // namespace

void StripAtCodes(LString& text)
{
    for (;;) {
        const uint8_t at = text.Find("@", 1);
        if (at == 0)
            return;
        std::string bytes = Text(text);
        bytes.erase(size_t(at - 1), 2);
        text.AssignBytes(bytes.data(), uint8_t(bytes.size()));
    }
}

void ReadCountryTable(LStream& stream, TValueList& outTable)
{
    stream.SetMarker(0, streamFrom_Start);
    LStr255 line;
    while (ReadTextLine(&stream, &line)) {
        int32_t position = 1;
        const LStr255 key = NextCleanField(line, position);
        LStr255 name = NextCleanField(line, position);
        StripAtCodes(name);
        if (key.Length() > 0) // a value list has no empty key: a blank line names nothing
            outTable.SetString(key, name, false);
    }
}

void ReadProvinceTable(LStream& stream, TValueList& outTable)
{
    stream.SetMarker(0, streamFrom_Start);
    LStr255 line;
    while (ReadTextLine(&stream, &line)) {
        int32_t position = 1;
        NextField(line, position);
        LStr255 name = NextCleanField(line, position);
        StripAtCodes(name);
        const LStr255 province = NextCleanField(line, position);
        if (position > int32_t(line.Length()))
            continue; // no fourth field
        LStr255 key = NextCleanField(line, position);
        key += province;
        if (key.Length() > 0)
            outTable.SetString(key, name, false);
    }
}

bool ConvertGazetteerLine(const LString& line, const TValueList& countries, const TValueList& provinces,
                          const NearestZoneFinder& nearestZone, std::string& outLine)
{
    int32_t position = 1;
    NextField(line, position);
    LStr255 name = NextField(line, position);
    CleanField(name);
    StripAtCodes(name);
    const int32_t n3 = NextField(line, position).ToInteger();
    const LStr255 country = NextCleanField(line, position);
    LStr255 countryName;
    countries.GetString(country, countryName);
    const LStr255 provinceCode = NextCleanField(line, position);
    LStr255 provinceName;
    if (provinceCode.Length() > 0) {
        LStr255 key(country);
        if (provinceCode.Length() == 1)
            key += '0';
        key += provinceCode;
        if (provinces.GetString(key, provinceName))
            StripAtCodes(provinceName);
        else
            provinceName = LStr255();
    }
    NextField(line, position);
    const LStr255 type = NextField(line, position);
    const int32_t n8 = NextField(line, position).ToInteger();
    const int32_t n9 = NextField(line, position).ToInteger();
    if (!Selected(country, type.ToInteger(), n3, n8, n9))
        return false;
    NextField(line, position);
    const LStr255 longitudeText = NextField(line, position);
    const LStr255 latitudeText = NextField(line, position);
    bool ok = false;
    const TPolar where(-ParseLongitude(longitudeText, &ok), ParseLatitude(latitudeText, &ok), 1.0);
    double zoneSeconds = 0.0;
    if (!nearestZone || !nearestZone(where, zoneSeconds))
        zoneSeconds = 0.0;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%.1f", zoneSeconds / 3600.0);
    // A tenth of an hour that rounds to zero from below is written without its sign.
    if (std::string(zone) == "-0.0")
        std::snprintf(zone, sizeof zone, "0.0");
    outLine = Text(name) + "\t" + Text(countryName) + "\t" + Text(latitudeText) + "\t" + Text(longitudeText) + "\t" +
              zone + "\t" + Text(provinceName) + "\t" + Text(type) + "\t\r\n";
    return true;
}

OSErr ConvertGazetteer(const FSSpec& gazetteer, const TValueList& countries, const TValueList& provinces,
                       const NearestZoneFinder& nearestZone, const FSSpec& output, int32_t& outWritten,
                       int32_t& outTooLong)
{
    outWritten = 0;
    outTooLong = 0;
    std::unique_ptr<LFileStream> file;
    std::unique_ptr<LHandleStream> memory;
    try {
        file = std::make_unique<LFileStream>(gazetteer);
        file->OpenDataFork(fsRdPerm);
        if (file->GetLength() <= kWholeFileLimit) {
            try {
                memory = std::make_unique<LHandleStream>(file->ReadDataFork());
            } catch (const LException&) {
                memory.reset(); // read from the file instead
                file->SetMarker(0, streamFrom_Start);
            }
        }
    } catch (const LException& e) {
        return OSErr(e.GetErrorCode() != 0 ? e.GetErrorCode() : ioErr);
    }
    LStream* input = memory != nullptr ? static_cast<LStream*>(memory.get()) : file.get();
    return ReplaceFileSafely(output, [&](int16_t refNum) {
        LStr255 line;
        std::string converted;
        while (ReadTextLine(input, &line)) {
            if (!ConvertGazetteerLine(line, countries, provinces, nearestZone, converted))
                continue;
            if (converted.size() > kLongestLine) {
                ++outTooLong;
                continue;
            }
            int32_t count = int32_t(converted.size());
            if (const OSErr failed = FSWrite(refNum, &count, converted.data()); failed != noErr)
                ThrowError(ExceptionCode(failed));
            ++outWritten;
        }
    });
}
