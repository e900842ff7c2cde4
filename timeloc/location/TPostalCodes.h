#pragma once
// Postal codes to places: the sorted tables of fixed 26-byte records in the postal-code folder
// of the data folder's places folder, one file a country, searched by halves in the open files.
// A record: the code field (six characters; a United States file's codes are its last five),
// a blank, the latitude, a blank, the longitude in degrees, blanks to 25 bytes and a line end.

#include "foundation/strings/LString.h"
#include "platform/quicktime/Files.h"

#include <cstdint>
#include <memory>
#include <vector>

class LFileStream;
struct TPolar;

class TPostalCodes {
public:
    enum : uint8_t { kCanada = 0, kUnitedStates = 1, kOtherCountry = 2 };
    static constexpr int32_t kRecordLength = 26;

    // Loads the postal-code folder of the data folder.
    TPostalCodes();
    // Loads the given files instead, in this order (for tests and the benchmarks).
    explicit TPostalCodes(const std::vector<FSSpec>& files);
    virtual ~TPostalCodes();
    TPostalCodes(const TPostalCodes&) = delete;
    TPostalCodes& operator=(const TPostalCodes&) = delete;

    // The code's place (longitude and latitude in radians; the radius untouched): the first
    // file in load order whose code length is the key's and that holds it. Letter case does not
    // matter. A record that cannot be read ends that file's search; a found record off the
    // surface is not found.
    bool Lookup(const LString& code, TPolar& outPlace);
    // How many records the last Lookup read (for tests).
    int32_t GetLastProbeCount() const { return mLastProbes; }

    // The ".TXT" files of the postal-code folder in the folder's listing order (none when the
    // folder is missing).
    static void ListCountryFiles(std::vector<FSSpec>& outFiles);
    // A file's class by its base name: Canada, the United States, or another country.
    static uint8_t ClassOfFileName(const LString& fileName);
    static int16_t CodeLengthOf(uint8_t countryClass) { return countryClass == kUnitedStates ? 5 : 6; }

    int32_t GetFileCount() const { return int32_t(mFiles.size()); }
    uint8_t GetFileClass(int32_t index) const { return mFiles[size_t(index)].countryClass; }
    const FSSpec& GetFileSpec(int32_t index) const { return mFiles[size_t(index)].spec; }

    // Record recordIndex of file fileIndex: its code and its angles in radians (0 for an empty
    // or unreadable angle). False when its bytes cannot be read.
    bool ReadRecord(int32_t fileIndex, int32_t recordIndex, LString& outCode, double& outLatitude,
                    double& outLongitude);

private:
    struct File {
        FSSpec spec{};
        uint8_t countryClass = kOtherCountry;
        int16_t codeLength = 6;
        std::unique_ptr<LFileStream> stream; // none when the file could not be opened
        int32_t recordCount = 0;             // whole records when it was opened
    };
    // The record's 25 bytes and its code; outAnglesAt is where its angles start.
    bool ReadRecordText(int32_t fileIndex, int32_t recordIndex, LString& outLine, LString& outCode,
                        int32_t& outAnglesAt);
    static void ReadAngles(const LString& line, int32_t position, double& outLatitude, double& outLongitude);
    void LoadFiles();
    void AddFile(const FSSpec& spec);
    bool OpenFileStream(int32_t index);

    std::vector<File> mFiles;
    int32_t mLastProbes = 0;
};
