// The postal-code tables: loading the folder, the search by halves and reading one record.

#include "timeloc/location/TPostalCodes.h"

#include "foundation/files/LFileStream.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/text/TextParsing.h"
#include "math/TPolar.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/PositionedReads.h"

#include <cmath>
#include <string>

namespace {

constexpr int16_t kDataSubfoldersList = 5001;
constexpr int16_t kPlacesFolderItem = 1;
constexpr int16_t kPostalFolderList = 10290;
constexpr int16_t kPostalFolderItem = 1;
constexpr int32_t kRecordText = 25;
constexpr double kHalfTurn = 3.141592653589793;

std::string UpperName(const LString& name)
{
    LStr255 upper(name);
    upper.MakeUpperAnsi();
    return upper.ToStdString();
}

bool EndsWithTXT(const std::string& upperName)
{
    return upperName.size() >= 4 && upperName.compare(upperName.size() - 4, 4, ".TXT") == 0;
}

} // namespace

TPostalCodes::TPostalCodes() { LoadFiles(); }

TPostalCodes::TPostalCodes(const std::vector<FSSpec>& files)
{
    for (const FSSpec& spec : files)
        AddFile(spec);
}

TPostalCodes::~TPostalCodes() = default;

uint8_t TPostalCodes::ClassOfFileName(const LString& fileName)
{
    std::string base = UpperName(fileName);
    if (const size_t slash = base.find_last_of("/\\"); slash != std::string::npos)
        base.erase(0, slash + 1);
    if (const size_t dot = base.find_last_of('.'); dot != std::string::npos)
        base.erase(dot);
    if (base.find("CANADA") != std::string::npos)
        return kCanada;
    for (const char* word : {"UNITED STATES", "UNITEDSTATES", "USA"})
        if (base.find(word) != std::string::npos)
            return kUnitedStates;
    return kOtherCountry;
}

void TPostalCodes::ListCountryFiles(std::vector<FSSpec>& outFiles)
{
    outFiles.clear();
    LStr255 subfolder(kDataSubfoldersList, kPlacesFolderItem);
    subfolder += '\\';
    subfolder += LStr255(kPostalFolderList, kPostalFolderItem);
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (!LocateSubfolder(kDataFolder, subfolder, false, volume, folderId, path))
        return;
    std::vector<FSSpec> files;
    ListFolderFiles(volume, folderId, path, files);
    for (const FSSpec& spec : files)
        if (EndsWithTXT(UpperName(LStr255(spec.name))))
            outFiles.push_back(spec);
}

void TPostalCodes::LoadFiles()
{
    std::vector<FSSpec> files;
    ListCountryFiles(files);
    for (const FSSpec& spec : files)
        AddFile(spec);
}

void TPostalCodes::AddFile(const FSSpec& spec)
{
    File file;
    file.spec = spec;
    file.countryClass = ClassOfFileName(LStr255(spec.name));
    file.codeLength = CodeLengthOf(file.countryClass);
    mFiles.push_back(std::move(file));
    OpenFileStream(int32_t(mFiles.size()) - 1);
}

bool TPostalCodes::OpenFileStream(int32_t index)
{
    if (index < 0 || index >= int32_t(mFiles.size()))
        return false;
    File& file = mFiles[size_t(index)];
    try {
        auto stream = std::make_unique<LFileStream>(file.spec);
        stream->OpenDataFork(fsRdPerm);
        file.recordCount = stream->GetLength() / kRecordLength; // the set of files is fixed
        file.stream = std::move(stream);
        return true;
    } catch (const LException&) {
        file.stream.reset();
        return false;
    }
}

bool TPostalCodes::ReadRecordText(int32_t fileIndex, int32_t recordIndex, LString& outLine, LString& outCode,
                                  int32_t& outAnglesAt)
{
    outCode.AssignCString("");
    outLine.AssignCString("");
    outAnglesAt = kRecordText + 1;
    if (fileIndex < 0 || fileIndex >= int32_t(mFiles.size()) || recordIndex < 0)
        return false;
    File& file = mFiles[size_t(fileIndex)];
    if (!file.stream)
        return false;
    if (recordIndex >= file.recordCount)
        return false;
    char bytes[kRecordLength];
    int32_t count = kRecordLength;
    if (FSReadAt(file.stream->GetDataForkRefNum(), recordIndex * kRecordLength, &count, bytes) != noErr ||
        count != kRecordLength)
        return false;
    outLine.AssignBytes(bytes, uint8_t(kRecordText));
    int32_t position = 1;
    LStr255 field;
    ReadDelimitedField(outLine, ' ', position, field, false);
    if (field.Length() > 6)
        field.AssignString(LStr255(field), 1, 6);
    const int32_t first = 7 - file.codeLength; // 1-based, in a six-character field
    if (field.Length() >= first)
        outCode.AssignString(field, uint8_t(first), uint8_t(field.Length() - first + 1));
    outAnglesAt = position;
    return true;
}

void TPostalCodes::ReadAngles(const LString& line, int32_t position, double& outLatitude, double& outLongitude)
{
    outLatitude = 0.0;
    outLongitude = 0.0;
    LStr255 field;
    bool ok = false;
    if (position <= kRecordText) {
        ReadDelimitedField(line, ' ', position, field, false);
        if (field.Length() > 0) {
            const double latitude = ParseLatitude(field, &ok);
            outLatitude = ok ? latitude : 0.0;
        }
    }
    if (position <= kRecordText) {
        ReadDelimitedField(line, ' ', position, field, false);
        if (field.Length() > 0) {
            const double longitude = ParseLongitude(field, &ok);
            outLongitude = ok ? -longitude : 0.0;
        }
    }
}

bool TPostalCodes::ReadRecord(int32_t fileIndex, int32_t recordIndex, LString& outCode, double& outLatitude,
                              double& outLongitude)
{
    LStr255 line;
    int32_t anglesAt = 0;
    outLatitude = 0.0;
    outLongitude = 0.0;
    if (!ReadRecordText(fileIndex, recordIndex, line, outCode, anglesAt))
        return false;
    ReadAngles(line, anglesAt, outLatitude, outLongitude);
    return true;
}

bool TPostalCodes::Lookup(const LString& code, TPolar& outPlace)
{
    mLastProbes = 0;
    LStr255 key(code);
    key.MakeUpperAnsi();
    for (int32_t index = 0; index < int32_t(mFiles.size()); ++index) {
        const File& file = mFiles[size_t(index)];
        if (file.codeLength != key.Length() || !file.stream)
            continue;
        int32_t lo = 0;
        int32_t hi = file.recordCount - 1;
        while (lo <= hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            LStr255 line;
            LStr255 recordCode;
            int32_t anglesAt = 0;
            ++mLastProbes;
            if (!ReadRecordText(index, mid, line, recordCode, anglesAt))
                break; // a record that does not read ends this file's search
            const int16_t order =
                LString::CompareBytes(key.Chars(), recordCode.Chars(), key.Length(), recordCode.Length());
            if (order == 0) {
                double latitude = 0.0;
                double longitude = 0.0;
                ReadAngles(line, anglesAt, latitude, longitude);
                // A record off the surface names no place.
                if (!(std::fabs(latitude) <= kHalfTurn / 2) || !(std::fabs(longitude) <= 2 * kHalfTurn))
                    break;
                outPlace.longitude = longitude;
                outPlace.latitude = latitude;
                return true;
            }
            if (order < 0)
                hi = mid - 1;
            else
                lo = mid + 1;
        }
    }
    return false;
}
