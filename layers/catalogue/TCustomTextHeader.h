#pragma once
// The header of a user text catalogue: the run of marker lines at the top of a tab-separated
// text whose keywords (string list 10052) set the catalogue's name, count, equinox, drawing
// settings and tables, and the special columns whose values become record fields. Faults raise
// their converter error code (500-525); the caller shows them with the line number.

#include "layers/catalogue/CustomHeader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LStream;
struct CustomRecord;

// The fields of one line: split at tabs, each trimmed of spaces at both ends.
std::vector<std::string> SplitTabFields(std::string_view line);
// An integer field: empty reads 0; a field that does not begin with a number is false.
bool ReadIntegerField(std::string_view field, int64_t& outValue);
// A real field: empty reads 0; a field that does not begin with a number reads NaN.
double ReadRealField(std::string_view field);
// A magnitude (or any value) in hundredths, truncated toward zero after a guard of 1e-9, so
// that "10.12" is 1012 and not 1011.
int32_t ToHundredths(double value);

class TCustomTextHeader {
public:
    // The converter's error codes.
    enum : int32_t {
        kUnknownKeyword = 500, kHeaderTooLong = 501, kShortLine = 502, kBadRightAscension = 503,
        kBadDeclination = 504, kBadColourIndex = 505, kBadMagnitude = 506, kBadStyle = 507,
        kBadEquinox = 509, kBadDrawOrder = 510, kBadColumnNumber = 511, kNotInOrder = 512,
        kBadObjectType = 513, kBadDefaultSize = 515, kNameTooLong = 516, kTypeNameTooLong = 517,
        kStyleTypeTooLong = 518, kColumnTitleTooLong = 519, kCancelled = 520, kNoMemory = 521,
        kTooManyLines = 522, kFileFailed = 523, kBadStyleText = 524, kBadOptionsBase = 525
    };
    static constexpr int32_t kHeaderLineLimit = 1000;
    static constexpr int32_t kSpecialTitleCount = 5;

    explicit TCustomTextHeader(LStream& input);

    // Reads the header from the input's position; ioLineCount goes past the header lines, and the
    // input is left at the first data line.
    void ReadHeader(int32_t& ioLineCount);
    // One header line's keyword and values (fields[0] is the marker field).
    void ParseHeaderLine(const std::vector<std::string>& fields, const std::string& line);
    // Takes the special columns out of the text (field 7 of a data line on) into the record.
    void ExtractSpecialColumns(std::string& ioText, CustomRecord& ioRecord) const;
    // The equinox's Julian date, 365 days a year; directions are converted when it differs from
    // J2000 by 0.3 days or more (never for an equinox that is not a number).
    double EquinoxJulianDate() const;
    bool NeedsPrecession() const;

    LStream& input;
    int32_t headerLineCount = 0;
    int64_t expectedCount = 1000;
    double defaultMagnitude = 12.0;
    std::string name;
    std::string description;
    int32_t drawOrder = 8000;
    int32_t optionsBase = 4500;
    double equinox = 2000.0;
    std::string columnNames[CustomHeader::kTypeCount];
    std::string typeNames[CustomHeader::kTypeCount];
    CustomColour colours[CustomHeader::kStyleCount];
    std::string styleObjectTypes[CustomHeader::kStyleCount];
    std::string styleTexts[CustomHeader::kStyleCount];
    double defaultSize = 0.0;   // arc-minutes
    double largestSize = 0.0;   // radians
    int32_t specialColumns[kSpecialTitleCount] = {-1, -1, -1, -1, -1};

private:
    // Keywords 1-18 and 24 of list 10052 (index 0 unused), and the special titles 13-17.
    std::string mKeywords[25];
};
