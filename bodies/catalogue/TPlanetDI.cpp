// The body database's record reader and writer.

#include "bodies/catalogue/TPlanetDI.h"

#include "bodies/elements/ElementStreams.h"
#include "bodies/planets/BodyKinds.h"
#include "bodies/planets/TStaticDataPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/planets/TStaticUserPlanet.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/SafeReplace.h"
#include "foundation/streams/LHandleStream.h"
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
    try {
        file.OpenDataFork(fsRdPerm);
    } catch (const LException&) {
        return;
    }
    TPlanetDI::ApplyRotationCorrection(body, file);
    file.CloseDataFork();
}

// The offset of every record of an image, and of the end of the last one.
std::vector<int32_t> RecordOffsets(std::vector<uint8_t>& image, BodyFileHeader& outHeader)
{
    LDataStream stream(image.data(), int32_t(image.size()));
    TPlanetDI::ReadBodyFileHeader(stream, outHeader);
    std::vector<int32_t> offsets;
    for (int32_t record = 1; record <= outHeader.recordCount; ++record) {
        const int32_t start = stream.GetMarker();
        offsets.push_back(start);
        stream.SetMarker(start + 1, streamFrom_Start);
        const int32_t length = stream.ReadSInt32();
        if (stream.GetMarker() != start + 5 || length < 0 ||
            length > stream.GetLength() - start - 5)
            ThrowError(kDamagedBodyFileError, "a body record runs past the end of its file");
        stream.SetMarker(start + 5 + length, streamFrom_Start);
    }
    offsets.push_back(stream.GetMarker());
    return offsets;
}

std::vector<uint8_t> ReadImage(const FSSpec& spec)
{
    LFileStream file(spec);
    file.OpenDataFork(fsRdPerm);
    std::vector<uint8_t> image(size_t(file.GetLength()));
    try {
        if (!image.empty())
            file.ReadBlock(image.data(), int32_t(image.size()));
    } catch (...) {
        file.CloseDataFork();
        throw;
    }
    file.CloseDataFork();
    return image;
}

void WriteImage(const FSSpec& spec, const std::vector<uint8_t>& image)
{
    ThrowIfError(ReplaceFileContents(spec, image.data(), int32_t(image.size())));
}

} // namespace

TStaticPlanet* TPlanetDI::ReadBodyRecord(LStream& recordStream, LFileStream* file)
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
        body.reset(MakeBodyOfRecordType(type, view, file));
    } catch (const LException& error) {
        if (error.GetErrorCode() == kUnknownElementSetError ||
            error.GetErrorCode() == kDamagedSeriesBlockError)
            throw;
        if (error.GetErrorCode() == kDamagedElementSetError)
            ThrowError(kRefusedBodyRecordError, error.GetErrorMessage().c_str());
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

void TPlanetDI::ReadBodyFileHeader(LStream& file, BodyFileHeader& outHeader)
{
    const int32_t length = file.GetLength();
    file.SetMarker(0, streamFrom_Start);
    if (length < 13)
        ThrowError(kDamagedBodyFileError, "the file is shorter than a body file header");
    BodyFileHeader header;
    header.kind = file.ReadUInt8();
    header.role = file.ReadSInt32();
    header.seriesBlockLength = file.ReadSInt32();
    if (header.kind != kBodyDataFileKind)
        ThrowError(kDamagedBodyFileError, "the file is not a body data file");
    if (header.role != kCatalogueFileRole && header.role != kUserFileRole)
        ThrowError(kDamagedBodyFileError, "the file's role is unknown");
    if (header.seriesBlockLength < 0 || header.seriesBlockLength > length - 13)
        ThrowError(kDamagedBodyFileError, "the series block runs past the end of the file");
    file.SetMarker(9 + header.seriesBlockLength, streamFrom_Start);
    header.recordCount = file.ReadSInt32();
    // Every record takes at least its type byte and its length.
    if (header.recordCount < 0 ||
        header.recordCount > (length - 13 - header.seriesBlockLength) / 5)
        ThrowError(kDamagedBodyFileError, "the record count does not fit the file");
    outHeader = header;
}

void TPlanetDI::WriteBodyFileHeader(LStream& file, const BodyFileHeader& header)
{
    file.SetMarker(0, streamFrom_Start);
    ThrowIfError(file.WriteUInt8(header.kind));
    ThrowIfError(file.WriteSInt32(header.role));
    ThrowIfError(file.WriteSInt32(header.seriesBlockLength));
    file.SetMarker(9 + header.seriesBlockLength, streamFrom_Start);
    ThrowIfError(file.WriteSInt32(header.recordCount));
}

void TPlanetDI::ReadBodyFile(LStream& file, TArray<TStaticPlanet*>& list, bool keepEmpty,
                             const char* fileName, LFileStream* source, int32_t* outLeftOut)
{
    const std::string name = fileName != nullptr && *fileName != '\0' ? fileName : "body file";
    BodyFileHeader header;
    try {
        ReadBodyFileHeader(file, header);
    } catch (const LException& error) {
        ThrowError(kDamagedBodyFileError, (name + ": " + error.GetErrorMessage()).c_str());
    }
    const int32_t recordBytes = file.GetLength() - file.GetMarker();
    std::vector<unsigned char> buffer(size_t(recordBytes) + 1);
    file.ReadBlock(buffer.data(), recordBytes);
    LDataStream records(buffer.data(), recordBytes);

    std::vector<TStaticPlanet*> read;
    read.reserve(size_t(header.recordCount));
    int32_t record = 1;
    int32_t leftOut = 0;
    try {
        for (; record <= header.recordCount; ++record) {
            TStaticPlanet* body = nullptr;
            try {
                body = ReadBodyRecord(records, source);
            } catch (const LException& error) {
                // A body refused for its values is passed over; the marker is at the next record.
                if (error.GetErrorCode() != kRefusedBodyRecordError)
                    throw;
                ++leftOut;
            }
            if (body != nullptr || keepEmpty)
                read.push_back(body);
        }
    } catch (const LException& error) {
        for (TStaticPlanet* body : read)
            delete body;
        const std::string message = name + ", record " + std::to_string(record) + ": " +
                                    error.GetErrorMessage();
        ThrowError(kDamagedBodyFileError, message.c_str());
    }
    for (TStaticPlanet* body : read)
        list.AddItem(body);
    if (outLeftOut != nullptr)
        *outLeftOut = leftOut;
}

void TPlanetDI::MarkBodyRecordDeleted(std::vector<uint8_t>& image, int32_t n)
{
    BodyFileHeader header;
    const std::vector<int32_t> offsets = RecordOffsets(image, header);
    if (n < 1 || n > header.recordCount)
        ThrowError(kDamagedBodyFileError, "no body record of that number");
    image[size_t(offsets[size_t(n - 1)])] = kRecordDeleted;
}

void TPlanetDI::ReplaceBodyRecord(std::vector<uint8_t>& image, const TStaticPlanet& body,
                                  int32_t n)
{
    BodyFileHeader header;
    const std::vector<int32_t> offsets = RecordOffsets(image, header);
    if (n < 1 || n > header.recordCount + 1)
        ThrowError(kDamagedBodyFileError, "no body record of that number");
    LHandleStream recordStream;
    WriteBodyRecord(recordStream, body);
    std::vector<uint8_t> record(size_t(recordStream.GetLength()));
    recordStream.SetMarker(0, streamFrom_Start);
    recordStream.ReadBlock(record.data(), int32_t(record.size()));

    const auto begin = image.begin() + offsets[size_t(n - 1)];
    const auto end = n <= header.recordCount ? image.begin() + offsets[size_t(n)] : begin;
    const size_t position = size_t(begin - image.begin());
    image.erase(begin, end);
    image.insert(image.begin() + long(position), record.begin(), record.end());
    if (n > header.recordCount) {
        header.recordCount = n;
        LDataStream stream(image.data(), int32_t(image.size()));
        WriteBodyFileHeader(stream, header);
    }
}

void TPlanetDI::MarkBodyRecordDeleted(const FSSpec& file, int32_t n)
{
    std::vector<uint8_t> image = ReadImage(file);
    MarkBodyRecordDeleted(image, n);
    WriteImage(file, image);
}

void TPlanetDI::ReplaceBodyRecord(const FSSpec& file, const TStaticPlanet& body, int32_t n)
{
    std::vector<uint8_t> image = ReadImage(file);
    ReplaceBodyRecord(image, body, n);
    WriteImage(file, image);
}
