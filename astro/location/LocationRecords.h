#pragma once
// Location records as they come from documents, preferences, undo snapshots and peers: the
// kind word of a value list, the checks every read value passes, and the re-creation of a
// location from a stream record by its class ID.

#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"

#include <cstdint>

// A location record that fails its checks (an unknown class or version, a value out of range).
constexpr ExceptionCode err_BadLocationRecord = ExceptionCode(FourCC("bLoc"));

class LStream;
class LString;
class TLocation;
class TValueList;

// The kind word under key 10089/1; false when the key is absent or empty.
bool LocationKindOf(TValueList& list, LString& outKind);

// The creator the class registry calls for class ID 'PlLo': a planet location read from the
// stream (after its class ID) by gStreamVersion.
TLocation* CreatePlanetLocationFromStream(LStream& stream);

// Reads a location record (class ID first: 'PlLo', 'StLo' or 'SpLo') and makes the location of that
// class. A class ID without a creator, a stream version outside 2 to 33, or a short or bad
// record raises the stream error; no location is made then and the caller keeps its own.
TLocation* ReadLocationRecord(LStream& stream);

namespace location_records {

// Strict readers of value-list entries (list 10089): each answers false, output untouched,
// for an absent key and for a value that fails its check.
bool ReadNumber(TValueList& list, int16_t item, double& outValue);
bool ReadElevation(TValueList& list, int16_t item, double& outMetres);
bool ReadLatitudeDegrees(TValueList& list, int16_t item, double& outDegrees);
bool ReadLongitudeDegrees(TValueList& list, int16_t item, double& outDegrees);
bool ReadTimeZoneSeconds(TValueList& list, int16_t item, int32_t& outSeconds);
bool ReadSurfaceMode(TValueList& list, int16_t item, uint8_t& outMode);
bool ReadSceneryName(TValueList& list, int16_t item, LString& outName);

// The same checks for values from a stream.
bool IsValidElevation(double metres);
bool IsValidLatitude(double& ioRadians);
bool IsValidLongitude(double radians);
bool IsPlainName(const LString& name);

} // namespace location_records
