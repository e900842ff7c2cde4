// Checks of location records from outside, and re-creating a location from its stream record.

#include "astro/location/LocationRecords.h"

#include "astro/location/StreamVersion.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/streams/LStream.h"
#include "foundation/valuelist/RefusedValues.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kLatitudeSnapDegrees = 1e-9;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kRadiansPerDegree = 0.017453292519943295;

} // namespace

bool LocationKindOf(TValueList& list, LString& outKind)
{
    return list.GetStringRes(kLocationKeyList, 1, outKind);
}

TLocation* CreatePlanetLocationFromStream(LStream& stream) { return new TPlanetLocation(stream); }

TLocation* ReadLocationRecord(LStream& stream)
{
    if (gStreamVersion < kOldestStreamVersion || gStreamVersion > kCurrentStreamVersion)
        ThrowError(err_BadLocationRecord, "unknown stream version");
    const OSType classID = OSType(stream.ReadSInt32());
    if (classID == TPlanetLocation::kClassID)
        return CreatePlanetLocationFromStream(stream);
    if (classID == TStationaryLocation::kClassID)
        return new TStationaryLocation(stream);
    if (classID == TSpaceShipLocation::kClassID)
        return new TSpaceShipLocation(stream);
    ThrowError(err_BadLocationRecord, "no location class for this record");
}

namespace location_records {

bool ReadNumber(TValueList& list, int16_t item, double& outValue)
{
    LStr255 text;
    if (!list.GetStringRes(kLocationKeyList, item, text))
        return false;
    char buffer[256];
    text.CopyToCString(buffer);
    char* end = nullptr;
    const double value = std::strtod(buffer, &end);
    if (end == buffer)
        return false;
    while (*end == ' ')
        ++end;
    if (*end != 0 || !std::isfinite(value))
        return false;
    outValue = value;
    return true;
}

bool IsValidElevation(double metres) { return std::isfinite(metres); }

bool IsValidLatitude(double& ioRadians)
{
    if (!std::isfinite(ioRadians))
        return false;
    const double limit = kHalfPi + kLatitudeSnapDegrees * kRadiansPerDegree;
    if (std::fabs(ioRadians) > limit)
        return false;
    if (std::fabs(ioRadians) > kHalfPi)
        ioRadians = std::copysign(kHalfPi, ioRadians);
    return true;
}

bool IsValidLongitude(double radians)
{
    return std::isfinite(radians) && std::fabs(radians) <= 4.0 * kHalfPi;
}

bool IsPlainName(const LString& name)
{
    const uint8_t length = name.Length();
    if ((length == 1 && name[1] == '.') || (length == 2 && name[1] == '.' && name[2] == '.'))
        return false;
    for (uint8_t i = 1; i <= length; ++i) {
        const unsigned char c = name[i];
        if (c == '/' || c == '\\' || c == ':' || c < 0x20)
            return false;
    }
    return true;
}

// A key that is there but fails its check: the document says so once (the location keeps what
// it had). Answers false, as for an absent key.
namespace {
bool Refused(TValueList& list, int16_t item, const char* what)
{
    LStr255 text;
    if (list.GetStringRes(kLocationKeyList, item, text))
        NoteRefusedValue(what);
    return false;
}
} // namespace

bool ReadElevation(TValueList& list, int16_t item, double& outMetres)
{
    double value = 0.0;
    if (!ReadNumber(list, item, value) || !IsValidElevation(value))
        return Refused(list, item, "elevation");
    outMetres = value;
    return true;
}

bool ReadLatitudeDegrees(TValueList& list, int16_t item, double& outDegrees)
{
    double value = 0.0;
    if (!ReadNumber(list, item, value) || std::fabs(value) > 90.0 + kLatitudeSnapDegrees)
        return Refused(list, item, "latitude");
    outDegrees = std::fabs(value) > 90.0 ? std::copysign(90.0, value) : value;
    return true;
}

bool ReadLongitudeDegrees(TValueList& list, int16_t item, double& outDegrees)
{
    double value = 0.0;
    if (!ReadNumber(list, item, value) || std::fabs(value) > 360.0)
        return Refused(list, item, "longitude");
    outDegrees = value;
    return true;
}

bool ReadTimeZoneSeconds(TValueList& list, int16_t item, int32_t& outSeconds)
{
    double value = 0.0;
    if (!ReadNumber(list, item, value) || value != std::trunc(value) || std::fabs(value) > 86400.0)
        return false;
    outSeconds = int32_t(value);
    return true;
}

bool ReadSurfaceMode(TValueList& list, int16_t item, uint8_t& outMode)
{
    double value = 0.0;
    if (!ReadNumber(list, item, value) || value != std::trunc(value) ||
        std::fabs(value) > 2147483647.0)
        return false;
    outMode = uint8_t(int64_t(value) & 0xFF);
    return true;
}

bool ReadSceneryName(TValueList& list, int16_t item, LString& outName)
{
    LStr255 name;
    if (!list.GetStringRes(kLocationKeyList, item, name) || !IsPlainName(name))
        return false;
    outName = name;
    return true;
}

} // namespace location_records
