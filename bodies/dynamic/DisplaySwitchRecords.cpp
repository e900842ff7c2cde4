#include "bodies/dynamic/DisplaySwitchRecords.h"

#include "foundation/streams/LStream.h"
#include "foundation/text/DelimitedFields.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int32_t kOrbitFlagsBytes = 3;
constexpr int32_t kDiameterBytes = 8;

bool IsExactly(const LString& field, const char* word)
{
    const size_t length = std::strlen(word);
    return field.Length() == length && std::memcmp(field.Chars(), word, length) == 0;
}

void AppendState(bool on, LString& ioValue)
{
    LStr255 word;
    word.AssignBool(on);
    ioValue.AppendString(word);
}

int32_t BytesLeft(LStream& stream)
{
    return stream.GetLength() - stream.GetMarker();
}

// The identifier that opens a record; 0 at the list's end. A stream cut inside a record also
// ends the list, with the marker at the stream's end so that nothing else is read from it.
int32_t ReadRecordIdentifier(LStream& stream, int32_t bodyBytes)
{
    if (BytesLeft(stream) < 4) {
        stream.SetMarker(0, streamFrom_End);
        return 0;
    }
    const int32_t identifier = stream.ReadSInt32();
    if (identifier != 0 && BytesLeft(stream) < bodyBytes) {
        stream.SetMarker(0, streamFrom_End);
        return 0;
    }
    return identifier;
}

} // namespace

void FormatOrbitEntry(bool orbit, bool skyPath, bool horizonPath, OSType typeCode,
                      LString& outValue)
{
    outValue.AssignCString("");
    AppendState(orbit, outValue);
    outValue.AppendCString(", ");
    AppendState(skyPath, outValue);
    outValue.AppendCString(", ");
    AppendState(horizonPath, outValue);
    outValue.AppendCString(", ");
    LStr255 code;
    code.AssignFourCharCode(typeCode);
    outValue.AppendString(code);
}

SOrbitEntry ParseOrbitEntry(const LString& value, OSType typeCode)
{
    SOrbitEntry entry;
    LStr255 fields[5];
    int32_t count = 0;
    int32_t position = 1;
    for (LStr255& field : fields) {
        if (position > value.Length() + 1)
            break;
        ReadCommaField(value, position, field, true);
        ++count;
    }
    if (count < 3)
        return entry;
    if (count >= 4) {
        LStr255 code;
        code.AssignFourCharCode(typeCode);
        if (fields[3].Length() != code.Length() ||
            std::memcmp(fields[3].Chars(), code.Chars(), code.Length()) != 0)
            return entry;
    }
    entry.apply = true;
    entry.orbit = IsExactly(fields[0], "Yes");
    entry.skyPath = IsExactly(fields[1], "Yes");
    entry.horizonPath = IsExactly(fields[2], "Yes");
    if (count >= 5) {
        if (IsExactly(fields[4], "allSatellites"))
            entry.children = EChildOrbits::satellites;
        else if (IsExactly(fields[4], "allAsteroids"))
            entry.children = EChildOrbits::asteroids;
        else if (IsExactly(fields[4], "allComets"))
            entry.children = EChildOrbits::comets;
    }
    return entry;
}

bool ClampStoredDiameter(double diameter, double& outDiameter)
{
    if (!std::isfinite(diameter))
        return false;
    outDiameter = diameter < kSmallestStoredDiameter  ? kSmallestStoredDiameter
                  : diameter > kLargestStoredDiameter ? kLargestStoredDiameter
                                                      : diameter;
    return true;
}

void FormatDiameterEntry(const LString& name, double diameter, LString& outValue)
{
    outValue.AssignString(name);
    outValue.AppendCString(", ");
    LStr255 number;
    number.AssignFloat(diameter, 0, 15);
    outValue.AppendString(number);
}

bool ParseDiameterEntry(const LString& value, LString& outName, double& outDiameter)
{
    const uint8_t comma = value.ReverseFind(",", 1);
    if (comma <= 1)
        return false;
    LStr255 name = value.SubString(1, uint8_t(comma - 1));
    LStr255 number = value.SubString(uint8_t(comma + 1));
    while (name.Length() > 0 && name[name.Length()] == ' ')
        name[0] = uint8_t(name.Length() - 1);
    while (number.Length() > 0 && number[1] == ' ')
        number = number.SubString(2);
    if (name.Length() == 0 || number.Length() == 0)
        return false;
    double diameter = 0.0;
    if (!ClampStoredDiameter(number.ToDouble(), diameter))
        return false;
    outName.AssignString(name);
    outDiameter = diameter;
    return true;
}

void WriteOrbitFlagsRecord(LStream& stream, const SStreamedOrbitFlags& record)
{
    stream.WriteSInt32(record.identifier);
    stream.WriteUInt8(record.orbit ? 1 : 0);
    stream.WriteUInt8(record.skyPath ? 1 : 0);
    stream.WriteUInt8(record.horizonPath ? 1 : 0);
}

bool ReadOrbitFlagsRecord(LStream& stream, SStreamedOrbitFlags& outRecord)
{
    outRecord.identifier = ReadRecordIdentifier(stream, kOrbitFlagsBytes);
    if (outRecord.identifier == 0)
        return false;
    outRecord.orbit = stream.ReadUInt8() != 0;
    outRecord.skyPath = stream.ReadUInt8() != 0;
    outRecord.horizonPath = stream.ReadUInt8() != 0;
    return true;
}

void WriteDiameterRecord(LStream& stream, int32_t identifier, double diameter)
{
    stream.WriteSInt32(identifier);
    stream.WriteDouble(diameter);
}

bool ReadDiameterRecord(LStream& stream, int32_t& outIdentifier, double& outDiameter,
                        bool& outUsable)
{
    outIdentifier = ReadRecordIdentifier(stream, kDiameterBytes);
    if (outIdentifier == 0)
        return false;
    outUsable = ClampStoredDiameter(stream.ReadDouble(), outDiameter);
    return true;
}

void WriteListEnd(LStream& stream)
{
    stream.WriteSInt32(0);
}
