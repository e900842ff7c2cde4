#include "stars/catalogue/StarIndexFiles.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <cassert>
#include <cmath>
#include <cstring>
#include <exception>
#include <numbers>
#include <thread>

namespace {

constexpr int16_t kCatalogueTexts = 10065;
constexpr int16_t kRegionIndexItem = 5;
constexpr int16_t kNumberIndexItem = 6;
constexpr int16_t kIdentifierTexts = 10060;
constexpr int16_t kSeparatorItem = 2;
constexpr int32_t kEntrySize = 16;
constexpr float kEmptyEntry = -999.0f;
// An index file larger than this is no index of ours.
constexpr int64_t kLargestIndexFile = 8 * 1024 * 1024;

std::string sRegionPath;
std::string sNumberPath;

// The finds and their files belong to the main thread.
void AssertFindThread()
{
#ifndef NDEBUG
    static const std::thread::id owner = std::this_thread::get_id();
    assert(std::this_thread::get_id() == owner);
#endif
}

// The entry's four floats; false on a short read.
bool ReadEntry(LStream& stream, int32_t index, float outValues[4])
{
    uint8_t bytes[kEntrySize];
    try {
        if (int64_t(index) * kEntrySize + kEntrySize > stream.GetLength())
            return false;
        stream.SetMarker(index * kEntrySize, streamFrom_Start);
        int32_t count = kEntrySize;
        if (stream.GetBytes(bytes, count) != 0 || count != kEntrySize)
            return false;
    } catch (...) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        const uint32_t word = uint32_t(bytes[i * 4]) << 24 | uint32_t(bytes[i * 4 + 1]) << 16 |
                              uint32_t(bytes[i * 4 + 2]) << 8 | uint32_t(bytes[i * 4 + 3]);
        std::memcpy(&outValues[i], &word, 4);
    }
    return true;
}

// The text from position start (1-based) for count characters as a number, "%d" style.
int32_t FieldValue(const LString& text, int32_t start, int32_t count)
{
    if (count <= 0 || start < 1 || start > text.Length())
        return 0;
    LStr255 field;
    field.AssignString(text, uint8_t(start), uint8_t(count > 255 ? 255 : count));
    return field.ToInteger();
}

} // namespace

// ---- TLazyDataFile ----

TLazyDataFile::TLazyDataFile() = default;
TLazyDataFile::~TLazyDataFile() = default;

void TLazyDataFile::Reset()
{
    mStream = nullptr;
    mAttempted = false;
    mMemory.reset();
    mBuffer.clear();
    mFile.reset();
}

void TLazyDataFile::OpenOnce(int16_t listId, int16_t index, bool inMemory)
{
    if (mStream != nullptr || mAttempted)
        return;
    LStr255 name(listId, index);
    FSSpec spec{};
    if (name.Length() == 0 || FindStandardFile(kDataFolder, LStr255(), name, spec, false) != 0) {
        mAttempted = true;
        return;
    }
    OpenPathOnce(FSSpecPath(spec), inMemory);
}

void TLazyDataFile::OpenPathOnce(const std::string& path, bool inMemory)
{
    if (mStream != nullptr || mAttempted)
        return;
    mAttempted = true;
    FSSpec spec{};
    if (path.empty() || PathToFSSpec(path.c_str(), spec) != 0)
        return;
    try {
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFork(1); // throws when it cannot be opened
        mFile = std::move(file);
    } catch (const std::exception&) {
        return;
    } catch (...) {
        return;
    }
    mStream = mFile.get();
    if (!inMemory)
        return;
    try {
        const int64_t length = mFile->GetLength();
        if (length < 0 || length > kLargestIndexFile)
            return;
        mBuffer.resize(std::size_t(length));
        mFile->SetMarker(0, streamFrom_Start);
        int32_t count = int32_t(length);
        mFile->GetBytes(mBuffer.data(), count);
        if (count < 0)
            count = 0;
        mMemory = std::make_unique<LDataStream>(mBuffer.data(), count);
        mStream = mMemory.get();
    } catch (...) {
        mMemory.reset();
        mStream = mFile.get();
    }
}

TLazyDataFile& RegionIndexFile()
{
    static TLazyDataFile holder;
    return holder;
}

TLazyDataFile& NumberIndexFile()
{
    static TLazyDataFile holder;
    return holder;
}

void OpenRegionIndexFile()
{
    if (!sRegionPath.empty())
        RegionIndexFile().OpenPathOnce(sRegionPath, true);
    else
        RegionIndexFile().OpenOnce(kCatalogueTexts, kRegionIndexItem, true);
}

void OpenNumberIndexFile()
{
    if (!sNumberPath.empty())
        NumberIndexFile().OpenPathOnce(sNumberPath, false);
    else
        NumberIndexFile().OpenOnce(kCatalogueTexts, kNumberIndexItem, false);
}

void SetStarIndexPathsForTesting(const std::string& regionPath, const std::string& numberPath)
{
    RegionIndexFile().Reset();
    NumberIndexFile().Reset();
    sRegionPath = regionPath;
    sNumberPath = numberPath;
}

// ---- Identifiers and look-ups ----

bool ParseStarIdentifier(const LString& text, int32_t& outRegion, int32_t& outNumber, int32_t& outComponent)
{
    outRegion = outNumber = 0;
    outComponent = 1;
    const LStr255 separator(kIdentifierTexts, kSeparatorItem);
    if (separator.Length() == 0)
        return false;
    const int32_t p1 = text.Find(separator, 1);
    if (p1 <= 1)
        return false;
    outRegion = FieldValue(text, 1, p1 - 1);
    const int32_t s = p1 + 1;
    const int32_t p2 = s <= text.Length() ? text.Find(separator, uint8_t(s)) : 0;
    if (p2 > s) {
        outNumber = FieldValue(text, s, p2 - s);
        const int32_t s3 = p2 + 1;
        const int32_t p3 = s3 <= text.Length() ? text.Find(separator, uint8_t(s3)) : 0;
        if (p3 > s3)
            outComponent = FieldValue(text, s3, p3 - s3);
        else if (p3 == 0 && s3 <= text.Length())
            outComponent = FieldValue(text, s3, text.Length() - s3 + 1);
    } else {
        outNumber = FieldValue(text, s, text.Length() - s + 1);
    }
    return outRegion != 0 && outNumber != 0;
}

bool GetRegionBounds(int32_t region, double& outNorth, double& outSouth, double& outStart, double& outEnd)
{
    AssertFindThread();
    outNorth = outSouth = outStart = outEnd = 0.0;
    if (RegionIndexFile().GetStream() == nullptr)
        OpenRegionIndexFile();
    LStream* stream = RegionIndexFile().GetStream();
    if (stream == nullptr || region < 1 || region > kLastStarRegion)
        return false;
    float values[4];
    if (!ReadEntry(*stream, region, values))
        return false;
    outNorth = values[2];
    outSouth = values[0];
    outStart = values[3];
    outEnd = values[1];
    return true;
}

bool GetNumberPosition(int32_t number, TCartesian& outDirection, double& outValue)
{
    AssertFindThread();
    outDirection = TCartesian(0.0, 0.0, 0.0);
    outValue = 0.0;
    if (NumberIndexFile().GetStream() == nullptr)
        OpenNumberIndexFile();
    LStream* stream = NumberIndexFile().GetStream();
    if (stream == nullptr || number < 1 || number >= kStarNumberBound)
        return false;
    float values[4];
    if (!ReadEntry(*stream, number, values) || values[3] == kEmptyEntry)
        return false;
    const double k = std::numbers::pi / 180.0;
    const double longitude = double(values[1]) * k, latitude = double(values[2]) * k;
    if (!(std::isfinite(longitude) && std::isfinite(latitude)))
        return false;
    outDirection = TCartesian(std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
        std::sin(latitude));
    outValue = values[3];
    return true;
}

int32_t CollectCandidateNumbers(int32_t n, uint8_t mode, std::vector<int32_t>& outNumbers, uint32_t maximum)
{
    outNumbers.clear();
    if (n < 1 || n >= kStarNumberBound || mode == 4)
        return 0;
    if (mode == 2) {
        outNumbers.push_back(n);
        return 1;
    }
    const std::string prefix = std::to_string(n);
    for (int32_t i = n; i < kStarNumberBound; ++i) {
        if (std::to_string(i).compare(0, prefix.size(), prefix) != 0)
            continue;
        outNumbers.push_back(i);
        if (outNumbers.size() >= maximum)
            break;
    }
    return int32_t(outNumbers.size());
}
