#include "platform/sgp4/cTle.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kLineLength = 69;
constexpr double kRadiansPerDegree = 0.017453292519943295;

[[noreturn]] void Fail(int lineNumber, int firstColumn, int lastColumn, const char* what)
{
    std::string message = "line " + std::to_string(lineNumber) + ", columns " +
                          std::to_string(firstColumn) + "-" + std::to_string(lastColumn) + ": " +
                          what;
    ThrowError(err_TleFormat, message.c_str());
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Columns first..last (counted from 1, inclusive) of a line already checked to be long enough.
std::string_view Columns(std::string_view line, int first, int last)
{
    return line.substr(size_t(first - 1), size_t(last - first + 1));
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Removes what a file may leave at the end of a line: blanks, tabs, CR and LF.
std::string_view TrimLineEnd(std::string_view text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// A decimal number in a blank-padded column: an optional sign, digits with at most one decimal
// point (".5" reads as 0.5), no blanks inside. A blank column reads as 0 when allowed.
double ReadDecimal(std::string_view line, int lineNumber, int first, int last, bool blankIsZero)
{
    std::string_view text = TrimBlanks(Columns(line, first, last));
    if (text.empty()) {
        if (blankIsZero)
            return 0.0;
        Fail(lineNumber, first, last, "the field is blank");
    }
    std::string number;
    size_t i = 0;
    if (text[0] == '-' || text[0] == '+') {
        if (text[0] == '-')
            number += '-';
        i = 1;
    }
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
            if (!digits)
                number += '0';
        } else {
            Fail(lineNumber, first, last, "the field is not a decimal number");
        }
        number += c;
    }
    if (!digits)
        Fail(lineNumber, first, last, "the field holds no digits");
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        Fail(lineNumber, first, last, "the field is not a decimal number");
    return value;
}

// An unsigned whole number in a blank-padded column.
double ReadWhole(std::string_view line, int lineNumber, int first, int last, bool blankIsZero)
{
    std::string_view text = TrimBlanks(Columns(line, first, last));
    if (text.empty()) {
        if (blankIsZero)
            return 0.0;
        Fail(lineNumber, first, last, "the field is blank");
    }
    double value = 0.0;
    for (const char c : text) {
        if (!IsDigit(c))
            Fail(lineNumber, first, last, "the field is not a whole number");
        value = value * 10.0 + (c - '0');
    }
    return value;
}

// Digits after an assumed leading decimal point ("1859667" is 0.1859667); blanks read as 0.
double ReadImpliedFraction(std::string_view line, int lineNumber, int first, int last)
{
    std::string number = "0.";
    bool digits = false;
    for (const char c : Columns(line, first, last)) {
        if (IsDigit(c))
            digits = true;
        else if (c != ' ')
            Fail(lineNumber, first, last, "the field is not a string of digits");
        number += c == ' ' ? '0' : c;
    }
    if (!digits)
        Fail(lineNumber, first, last, "the field holds no digits");
    double value = 0.0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

// The exponent form of eight columns: sign, five digits after an assumed decimal point, the
// exponent's sign and its digit (" 28098-4" is 0.28098e-4). A blank sign reads as '+', a
// blank field as 0.
double ReadExponentField(std::string_view line, int lineNumber, int first)
{
    const int last = first + 7;
    const std::string_view text = Columns(line, first, last);
    if (TrimBlanks(text).empty())
        return 0.0;
    const char sign = text[0];
    const char exponentSign = text[6];
    if ((sign != ' ' && sign != '+' && sign != '-') ||
        (exponentSign != ' ' && exponentSign != '+' && exponentSign != '-') || !IsDigit(text[7]))
        Fail(lineNumber, first, last, "the field is not in exponent form");
    double mantissa = ReadImpliedFraction(line, lineNumber, first + 1, first + 5);
    if (sign == '-')
        mantissa = -mantissa;
    int exponent = text[7] - '0';
    if (exponentSign == '-')
        exponent = -exponent;
    return mantissa * std::pow(10.0, exponent);
}

// The satellite catalogue number of columns 3-7; a leading letter is the Alpha-5 form
// (A = 10 ... Z = 33, without I and O) of numbers from 100000.
double ReadCatalogNumber(std::string_view line, int lineNumber)
{
    const char lead = line[2];
    if (lead >= 'A' && lead <= 'Z' && lead != 'I' && lead != 'O') {
        int leadValue = 10 + (lead - 'A');
        if (lead > 'I')
            --leadValue;
        if (lead > 'O')
            --leadValue;
        const std::string_view rest = Columns(line, 4, 7);
        for (const char c : rest)
            if (!IsDigit(c))
                Fail(lineNumber, 3, 7, "the catalogue number is not a number");
        return leadValue * 10000.0 + ReadWhole(line, lineNumber, 4, 7, false);
    }
    return ReadWhole(line, lineNumber, 3, 7, false);
}

// Two-digit years 57-99 are 1957-1999, 00-56 are 2000-2056.
int FourDigitYear(int twoDigitYear)
{
    return twoDigitYear < 57 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
}

// Days of the Gregorian calendar before 1 January of a year, counted from its year 1.
int64_t DaysBefore1January(int year)
{
    const int64_t y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}

// Whole days from 1949 December 31 0h UT (Julian date 2433281.5) to 1 January 0h of a year.
int64_t DaysTo1JanuarySince1950(int year)
{
    return DaysBefore1January(year) - DaysBefore1January(1950) + 1;
}

std::string_view CheckedLine(std::string_view line, int lineNumber, cTle::eChecksum checksum)
{
    line = TrimLineEnd(line);
    if (int(line.size()) != kLineLength) {
        std::string message = "line " + std::to_string(lineNumber) + " has " +
                              std::to_string(line.size()) + " characters instead of 69";
        ThrowError(err_TleFormat, message.c_str());
    }
    if (line[0] != char('0' + lineNumber))
        Fail(lineNumber, 1, 1, "wrong line number");
    if (checksum == cTle::CHECKSUM_VERIFY) {
        if (!IsDigit(line[68]))
            Fail(lineNumber, 69, 69, "the checksum is not a digit");
        if (cTle::ComputeChecksum(line) != line[68] - '0')
            Fail(lineNumber, 69, 69, "checksum mismatch");
    }
    return line;
}

} // namespace

cTle::cTle(std::string_view name, std::string_view line1, std::string_view line2,
           eChecksum checksum)
    : mName(name)
{
    const std::string_view first = CheckedLine(line1, 1, checksum);
    const std::string_view second = CheckedLine(line2, 2, checksum);
    ParseLine1(first);
    ParseLine2(second);
    CheckRanges();
    mLine1 = first;
    mLine2 = second;
}

void cTle::ParseLine1(std::string_view line)
{
    mField[FLD_CATALOG_NUMBER] = ReadCatalogNumber(line, 1);

    mDesignator = std::string(TrimBlanks(Columns(line, 10, 17)));
    const std::string_view launch = Columns(line, 10, 11);
    mField[FLD_LAUNCH_YEAR] = IsDigit(launch[0]) && IsDigit(launch[1])
                                  ? FourDigitYear((launch[0] - '0') * 10 + (launch[1] - '0'))
                                  : 0.0;

    const std::string_view year = Columns(line, 19, 20);
    if (!IsDigit(year[0]) || !IsDigit(year[1]))
        Fail(1, 19, 20, "the epoch year is not two digits");
    mField[FLD_EPOCH_YEAR] = FourDigitYear((year[0] - '0') * 10 + (year[1] - '0'));
    mField[FLD_EPOCH_DAY] = ReadDecimal(line, 1, 21, 32, false);

    const char sign = line[33];
    if (sign != ' ' && sign != '+' && sign != '-')
        Fail(1, 34, 34, "the sign of the mean-motion derivative is not a sign");
    const double rate = ReadDecimal(line, 1, 35, 43, false);
    if (rate < 0.0)
        Fail(1, 35, 43, "the mean-motion derivative has a second sign");
    mField[FLD_MEAN_MOTION_DT] = sign == '-' ? -rate : rate;
    mField[FLD_MEAN_MOTION_DT2] = ReadExponentField(line, 1, 45);
    mField[FLD_BSTAR] = ReadExponentField(line, 1, 54);

    mField[FLD_EPHEMERIS_TYPE] = IsDigit(line[62]) ? double(line[62] - '0') : 0.0;
    mField[FLD_ELEMENT_SET_NUMBER] = ReadWhole(line, 1, 65, 68, true);
}

void cTle::ParseLine2(std::string_view line)
{
    if (ReadCatalogNumber(line, 2) != mField[FLD_CATALOG_NUMBER])
        Fail(2, 3, 7, "the catalogue number differs from line 1");
    mField[FLD_INCLINATION] = ReadDecimal(line, 2, 9, 16, false);
    mField[FLD_RIGHT_ASCENSION] = ReadDecimal(line, 2, 18, 25, false);
    mField[FLD_ECCENTRICITY] = ReadImpliedFraction(line, 2, 27, 33);
    mField[FLD_ARGUMENT_OF_PERIGEE] = ReadDecimal(line, 2, 35, 42, false);
    mField[FLD_MEAN_ANOMALY] = ReadDecimal(line, 2, 44, 51, false);
    mField[FLD_MEAN_MOTION] = ReadDecimal(line, 2, 53, 63, false);
    mField[FLD_REVOLUTION_NUMBER] = ReadWhole(line, 2, 64, 68, true);
}

void cTle::CheckRanges() const
{
    struct sRange
    {
        eField field;
        double low, high;
        bool highIncluded;
        int line, first, last;
        const char* what;
    };
    static const sRange kRanges[] = {
        {FLD_EPOCH_DAY, 1.0, 367.0, false, 1, 21, 32, "the epoch day lies outside 1 to 366"},
        {FLD_INCLINATION, 0.0, 180.0, true, 2, 9, 16,
         "the inclination lies outside 0 to 180 degrees"},
        {FLD_RIGHT_ASCENSION, 0.0, 360.0, true, 2, 18, 25,
         "the node lies outside 0 to 360 degrees"},
        {FLD_ECCENTRICITY, 0.0, 1.0, false, 2, 27, 33, "the eccentricity is not below 1"},
        {FLD_ARGUMENT_OF_PERIGEE, 0.0, 360.0, true, 2, 35, 42,
         "the argument of perigee lies outside 0 to 360 degrees"},
        {FLD_MEAN_ANOMALY, 0.0, 360.0, true, 2, 44, 51,
         "the mean anomaly lies outside 0 to 360 degrees"},
    };
    for (const sRange& range : kRanges) {
        const double value = mField[range.field];
        const bool aboveHigh = range.highIncluded ? value > range.high : value >= range.high;
        if (value < range.low || aboveHigh)
            Fail(range.line, range.first, range.last, range.what);
    }
    if (!(mField[FLD_MEAN_MOTION] > 0.0))
        Fail(2, 53, 63, "the mean motion is not above zero");
}

double cTle::GetField(eField field, eAngleUnit unit) const
{
    if (field < 0 || field >= FLD_COUNT)
        ThrowError(err_AssertFailed, "no such element-set field");
    const double value = mField[field];
    const bool isAngle = field == FLD_INCLINATION || field == FLD_RIGHT_ASCENSION ||
                         field == FLD_ARGUMENT_OF_PERIGEE || field == FLD_MEAN_ANOMALY;
    return isAngle && unit == U_RADIANS ? value * kRadiansPerDegree : value;
}

double cTle::GetEpochJulianDate() const
{
    // The whole days first, then the fraction of the day in one addition.
    const int year = int(mField[FLD_EPOCH_YEAR]);
    const double day = mField[FLD_EPOCH_DAY];
    const double wholeDay = std::floor(day);
    const double midnight = 2433281.5 + double(DaysTo1JanuarySince1950(year)) + (wholeDay - 1.0);
    return midnight + (day - wholeDay);
}

double cTle::GetEpochDaysSince1950() const
{
    return GetEpochJulianDate() - 2433281.5;
}

int cTle::ComputeChecksum(std::string_view line)
{
    int sum = 0;
    for (size_t i = 0; i < line.size() && i < 68; ++i) {
        if (IsDigit(line[i]))
            sum += line[i] - '0';
        else if (line[i] == '-')
            sum += 1;
    }
    return sum % 10;
}
