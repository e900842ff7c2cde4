// The body database's record reader and writer.

#include "bodies/catalogue/TPlanetDI.h"

#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t kDataFileNamesList = 10049;
constexpr int16_t kRotationCorrectionFileItem = 8;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The whole line as a number (blanks around it allowed); false for anything else.
bool ParseWholeNumber(const LString& line, double& out)
{
    std::string text(reinterpret_cast<const char*>(line.ConstTextPtr() + 1), line.Length());
    const char* begin = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    if (*end != '\0')
        return false;
    out = value;
    return true;
}

// Looks for the correction file in the data folder; nothing happens when there is none.
void CorrectRotationFromDataFolder(TStaticPlanet& body)
{
    const LStr255 name(kDataFileNamesList, kRotationCorrectionFileItem);
    if (name.Length() == 0)
        return;
    FSSpec spec{};
    if (FindStandardFile(kDataFolder, LStr255(), name, spec, false) != 0)
        return;
    LFileStream file(spec);
    if (file.OpenDataFork(fsRdPerm) != 0)
        return;
    TPlanetDI::ApplyRotationCorrection(body, file);
    file.CloseDataFork();
}

} // namespace

TStaticPlanet* TPlanetDI::ReadBodyRecord(LStream& recordStream, LFileStream* /*file*/)
{
    const uint8_t type = recordStream.ReadUInt8();
    int32_t length = 0;
    {
        uint8_t bytes[4];
        recordStream.ReadBlock(bytes, 4);
        length = int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 |
                         uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]));
    }
    const int32_t start = recordStream.GetMarker();
    if (length < 0 || length > recordStream.GetLength() - start)
        ThrowError(kDamagedBodyRecordError, "a body record runs past the end of its file");
    if (type >= kRecordDeleted) {
        recordStream.SetMarker(start + length, streamFrom_Start);
        return nullptr;
    }

    // The body reads from a copy of its own bytes, so that it can never read into the next
    // record. The kinds with series data read their extension from the same view.
    std::vector<unsigned char> bytes(size_t(length) + 1);
    recordStream.ReadBlock(bytes.data(), length);
    LDataStream view(bytes.data(), length);
    std::unique_ptr<TStaticPlanet> body;
    try {
        if (type == kRecordUserBody)
            body = std::make_unique<TStaticUserPlanet>(view);
        else
            body = std::make_unique<TStaticPlanet>(view);
    } catch (const LException& error) {
        if (error.GetErrorCode() == kUnknownElementSetError)
            throw;
        ThrowError(kDamagedBodyRecordError, "a body reads past the end of its record");
    }
    if (body->GetIdentifier() == kJupiterIdentifier)
        CorrectRotationFromDataFolder(*body);
    return body.release();
}

void TPlanetDI::WriteBodyRecord(LStream& stream, const TStaticPlanet& body)
{
    ThrowIfError(stream.WriteUInt8(kRecordUserBody));
    const int32_t lengthPosition = stream.GetMarker();
    ThrowIfError(stream.WriteSInt32(0));
    body.WriteToStream(stream, 0, 0);
    PatchRecordLength(stream, lengthPosition);
}

void TPlanetDI::PatchRecordLength(LStream& stream, int32_t lengthPosition)
{
    const int32_t end = stream.GetMarker();
    stream.SetMarker(lengthPosition, streamFrom_Start);
    ThrowIfError(stream.WriteSInt32(end - lengthPosition - 4));
    stream.SetMarker(end, streamFrom_Start);
}

void TPlanetDI::ApplyRotationCorrection(TStaticPlanet& body, LStream& correctionFile)
{
    LStr255 line;
    int32_t lineNumber = 0;
    if (!ReadDataLine(&correctionFile, &line, &lineNumber))
        return;
    double longitude = 0.0;
    if (!ParseWholeNumber(line, longitude) || !(longitude >= 0.0 && longitude <= 360.0))
        return;
    body.SetPrimeMeridian(body.GetPrimeMeridianAtEpoch() + (61.0 - longitude) * kRadiansPerDegree);
}
