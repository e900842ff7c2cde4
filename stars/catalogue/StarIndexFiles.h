#pragma once
// The side files of the star catalogues that turn a typed designation into a place without a scan:
// the region index (the sky box of each region of the three-part identifiers, read whole) and the
// number index (the direction of each catalogue number, read entry by entry), each opened once on
// first use; and the parsing and number lists of the finds. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LDataStream;
class LFileStream;
class LString;
class LStream;
struct TCartesian;

// A data-folder file opened the first time it is asked for, and never again after that attempt,
// whether it worked or not. In memory mode the file is read whole once and served from the copy;
// otherwise it stays open as a file stream.
class TLazyDataFile {
public:
    TLazyDataFile();
    ~TLazyDataFile();
    TLazyDataFile(const TLazyDataFile&) = delete;
    TLazyDataFile& operator=(const TLazyDataFile&) = delete;

    // The file named by the string-list entry in the data folder.
    void OpenOnce(int16_t listId, int16_t index, bool inMemory);
    // The file at a path (the data-folder lookup done).
    void OpenPathOnce(const std::string& path, bool inMemory);

    LStream* GetStream() const { return mStream; }
    bool WasAttempted() const { return mAttempted; }
    // Forgets the file and the attempt (tests).
    void Reset();

private:
    LStream* mStream = nullptr;
    bool mAttempted = false;
    std::unique_ptr<LFileStream> mFile;
    std::vector<uint8_t> mBuffer;
    std::unique_ptr<LDataStream> mMemory;
};

constexpr int32_t kLastStarRegion = 9537;
constexpr int32_t kStarNumberBound = 120500; // catalogue numbers 1 .. 120499

// The program's two index holders.
TLazyDataFile& RegionIndexFile();
TLazyDataFile& NumberIndexFile();
void OpenRegionIndexFile();
void OpenNumberIndexFile();
// Both holders forgotten; the next look-ups open the given paths (empty: the data folder's files).
void SetStarIndexPathsForTesting(const std::string& regionPath, const std::string& numberPath);

// Region, separator (10060/2), number and an optional separator and component (1 when none).
// True when region and number are both non-zero.
bool ParseStarIdentifier(const LString& text, int32_t& outRegion, int32_t& outNumber, int32_t& outComponent);
// The box of a region, radians; all 0 and false for a region outside 1..9537, a missing file or
// a short read.
bool GetRegionBounds(int32_t region, double& outNorth, double& outSouth, double& outStart, double& outEnd);
// The J2000 unit direction of a catalogue number and its entry's value; (0, 0, 0), 0 and false for
// a number outside 1..120499, a missing file, a short read or an empty entry (-999.0).
bool GetNumberPosition(int32_t number, TCartesian& outDirection, double& outValue);
// The numbers a typed number n stands for under a match mode (1 begins with, 2 equals, 3 contains
// as 1, 4 ends with: none), ascending, stopping once maximum are held (n itself always).
int32_t CollectCandidateNumbers(int32_t n, uint8_t mode, std::vector<int32_t>& outNumbers, uint32_t maximum);
