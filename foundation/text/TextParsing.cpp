// Readers of angles, coordinates, distances and numbers in text.

#include "foundation/text/TextParsing.h"

#include "foundation/strings/LString.h"
#include "foundation/text/TextPieces.h"

#include <cmath>
#include <cstdlib>

using namespace nc_text;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// Items of the parse marks.
constexpr int16_t kItemHourMarkAnywhere = 25;
constexpr int16_t kItemHourMarkAlone = 26;
constexpr int16_t kItemParseDegreeMark = 28;
constexpr int16_t kItemMinuteMarks[2] = {30, 31};
constexpr int16_t kItemSecondMarks[2] = {33, 34};

// The first position of a mark, 0 when absent. An empty mark (a missing entry) is never found.
int FindMark(const LString& text, const LString& mark)
{
    if (mark.Length() == 0)
        return 0;
    return text.Find(mark.Chars(), mark.Length(), 1);
}

int FindParseMark(const LString& text, int16_t item)
{
    return FindMark(text, LStr255(kListParseMarks, item));
}

bool EndsWithMark(const LString& text, const LString& mark)
{
    return mark.Length() > 0 && text.EndsWith(mark.Chars(), mark.Length());
}

LStr255 UpperCopy(const LString& text)
{
    LStr255 copy(text);
    copy.MakeUpper();
    return copy;
}

// Digits and blanks only, with a sign allowed as the first character. The empty text is plain.
bool IsPlainAngleText(const LString& text)
{
    for (int i = 1; i <= text.Length(); ++i) {
        unsigned char c = text[uint8_t(i)];
        if (IsDigitOrBlank(c))
            continue;
        if (i == 1 && (c == '+' || c == '-'))
            continue;
        return false;
    }
    return true;
}

// Up to three blank-separated whole numbers, read the way "%f %f %f" reads them: reading stops
// at the first number that cannot be read, and unread numbers stay 0.
void ReadPlainNumbers(const LString& text, float outNumbers[3])
{
    int position = 1;
    int length = text.Length();
    for (int n = 0; n < 3; ++n) {
        while (position <= length && text[uint8_t(position)] == ' ')
            ++position;
        bool negative = false;
        if (position <= length && (text[uint8_t(position)] == '+' || text[uint8_t(position)] == '-')) {
            negative = text[uint8_t(position)] == '-';
            ++position;
        }
        double value = 0.0;
        int digits = 0;
        while (position <= length && text[uint8_t(position)] >= '0' && text[uint8_t(position)] <= '9') {
            value = value * 10.0 + (text[uint8_t(position)] - '0');
            ++digits;
            ++position;
        }
        if (digits == 0)
            return;
        outNumbers[n] = float(negative ? -value : value);
    }
}

double ParsePlainAngle(const LString& upper, bool degrees)
{
    float numbers[3] = {0.0f, 0.0f, 0.0f};
    ReadPlainNumbers(upper, numbers);
    double value = std::fabs(double(numbers[0])) + double(numbers[1]) / 60.0 + double(numbers[2]) / 3600.0;
    if (!degrees)
        value *= 15.0;
    // The sign of the first number covers the whole angle, also when that number is 0.
    if (upper.Length() > 0 && upper[1] == '-')
        value = -value;
    return value;
}

// The loose number of characters first..last of text, or nothing when that range is empty.
bool ReadPart(const LString& text, int first, int last, double& outValue)
{
    if (first < 1 || last < first)
        return false;
    LStr255 part;
    part.AssignString(text, uint8_t(first), uint8_t(last - first + 1));
    bool ok = true;
    double value = ParseLooseNumber(part, &ok);
    if (!ok)
        return false;
    outValue = value;
    return true;
}

bool IsStandAloneHourMark(const LString& upper, int position, int markLength)
{
    int length = upper.Length();
    if (position == 1 || position == length || position + markLength - 1 == length)
        return true;
    return IsDigitOrBlank(upper[uint8_t(position - 1)]) &&
           IsDigitOrBlank(upper[uint8_t(position + markLength)]);
}

double ParseMarkedAngle(const LString& upper, bool* ok)
{
    // Where the whole part ends, and whether it counts hours.
    bool hours = false;
    int endFirst = -1;
    int hourAnywhere = FindParseMark(upper, kItemHourMarkAnywhere);
    if (hourAnywhere > 0) {
        hours = true;
        endFirst = hourAnywhere - 1;
    } else {
        LStr255 aloneMark(kListParseMarks, kItemHourMarkAlone);
        int alone = FindMark(upper, aloneMark);
        if (alone > 0 && IsStandAloneHourMark(upper, alone, aloneMark.Length())) {
            hours = true;
            endFirst = alone - 1;
        }
    }
    if (!hours) {
        int degreeUnit = FindMark(upper, LStr255(kListUnits, kItemDegreeMark));
        int degreeMark = FindParseMark(upper, kItemParseDegreeMark);
        endFirst = (degreeUnit > degreeMark ? degreeUnit : degreeMark) - 1;
    }

    int startMinutes = endFirst + 2;
    int minuteMark = 0;
    for (int16_t item : kItemMinuteMarks) {
        int found = FindParseMark(upper, item);
        if (found > minuteMark)
            minuteMark = found;
    }
    int endMinutes = minuteMark - 1;
    int startSeconds = minuteMark + 1 > startMinutes ? minuteMark + 1 : startMinutes;
    int secondMark = 0;
    for (int16_t item : kItemSecondMarks) {
        int found = FindParseMark(upper, item);
        if (found > secondMark)
            secondMark = found;
    }
    int endSeconds = secondMark - 1;

    double whole = 0.0, minutes = 0.0, seconds = 0.0;
    bool anyPart = ReadPart(upper, 1, endFirst, whole);
    anyPart |= ReadPart(upper, startMinutes, endMinutes, minutes);
    anyPart |= ReadPart(upper, startSeconds, endSeconds, seconds);
    if (!anyPart) {
        whole = ParseLooseNumber(upper, ok);
        minutes = seconds = 0.0;
        hours = false;
    }

    double value = std::fabs(whole) + minutes / 60.0 + seconds / 3600.0;
    if (hours)
        value *= 15.0;
    if (std::signbit(whole))
        value = -value;
    return value;
}

// The sign that a trailing mark gives, the mark removed from the text; fallback when none ends it.
double TakeHemisphereMark(LString& upper, const int16_t (&items)[4], const double (&signs)[4],
                          double fallback)
{
    for (int i = 0; i < 4; ++i) {
        LStr255 mark(kListParseMarks, items[i]);
        if (!EndsWithMark(upper, mark))
            continue;
        uint8_t position = upper.ReverseFind(mark.Chars(), mark.Length(), 255);
        if (position > 0)
            upper.Remove(position, mark.Length());
        return signs[i];
    }
    return fallback;
}

LStr255 PreparedCoordinate(const LString& text)
{
    LStr255 upper = UpperCopy(text);
    upper.TrimTrailingSpaces();
    upper.TrimLeadingSpaces();
    return upper;
}

}  // namespace

double ParseAngle(const LString& text, bool* ok, bool degrees)
{
    bool unused = true;
    if (ok == nullptr)
        ok = &unused;
    *ok = true;
    LStr255 upper = UpperCopy(text);
    double value = IsPlainAngleText(upper) ? ParsePlainAngle(upper, degrees)
                                           : ParseMarkedAngle(upper, ok);
    return value * kRadiansPerDegree;
}

double ParseLatitude(const LString& text, bool* ok)
{
    LStr255 upper = PreparedCoordinate(text);
    static constexpr int16_t kItems[4] = {22, 18, 21, 17};
    static constexpr double kSigns[4] = {-1.0, -1.0, 1.0, 1.0};
    double sign = TakeHemisphereMark(upper, kItems, kSigns, 1.0);
    return ParseAngle(upper, ok, true) * sign;
}

double ParseLongitude(const LString& text, bool* ok)
{
    LStr255 upper = PreparedCoordinate(text);
    static constexpr int16_t kItems[4] = {20, 16, 19, 15};
    static constexpr double kSigns[4] = {1.0, 1.0, -1.0, -1.0};
    double sign = TakeHemisphereMark(upper, kItems, kSigns, -1.0);
    return ParseAngle(upper, ok, true) * sign;
}

double ParseDistance(const LString& text, bool* ok, uint8_t defaultUnit)
{
    bool unused = true;
    if (ok == nullptr)
        ok = &unused;
    *ok = true;
    LStr255 upper = UpperCopy(text);
    // Metre marks last: they may occur inside the others.
    static constexpr struct {
        int16_t item;
        uint8_t unit;
    } kMarks[] = {{4, kDistanceKilometre}, {5, kDistanceKilometre}, {6, kDistanceKilometre},
                  {7, kDistanceFoot},      {8, kDistanceFoot},      {9, kDistanceMile},
                  {10, kDistanceParsec},   {11, kDistanceParsec},   {12, kDistanceLightYear},
                  {13, kDistanceLightYear}, {14, kDistanceAU},      {1, kDistanceMetre},
                  {2, kDistanceMetre},     {3, kDistanceMetre}};
    uint8_t unit = defaultUnit;
    for (const auto& mark : kMarks) {
        if (FindParseMark(upper, mark.item) > 0) {
            unit = mark.unit;
            break;
        }
    }
    double metresPerUnit = 0.0;
    switch (unit) {
    case kDistanceMetre: metresPerUnit = 1.0; break;
    case kDistanceKilometre: metresPerUnit = 1000.0; break;
    case kDistanceFoot: metresPerUnit = kMetresPerFoot; break;
    case kDistanceMile: metresPerUnit = kMetresPerMile; break;
    case kDistanceParsec: metresPerUnit = kMetresPerParsec; break;
    case kDistanceLightYear: metresPerUnit = kMetresPerLightYear; break;
    case kDistanceAU: metresPerUnit = kMetresPerAU; break;
    default: return 0.0;  // a unit that is only ever written, never read
    }
    return ParseLooseNumber(upper, ok) * metresPerUnit;
}

double ParseLooseNumber(const LString& text, bool* ok)
{
    bool unused = true;
    if (ok == nullptr)
        ok = &unused;
    *ok = true;
    LStr255 kept;
    bool seenMinus = false;
    bool seenPoint = false;
    for (int i = 1; i <= text.Length(); ++i) {
        char c = char(text[uint8_t(i)]);
        if (c >= '0' && c <= '9') {
            kept.AppendChar(c);
        } else if (c == '-') {
            if (!seenMinus && kept.Length() == 0)
                kept.AppendChar(c);
            seenMinus = true;
        } else if (c == '.') {
            if (!seenPoint)
                kept.AppendChar(c);
            seenPoint = true;
        }
    }
    double value = kept.Length() == 0 ? NAN : kept.ToDouble();
    if (std::isnan(value)) {
        *ok = false;
        return 0.0;
    }
    return value;
}

namespace {

// The digits of the text as one whole number, saturated at the top of the 32-bit range.
bool ReadDigits(const LString& text, int32_t& outValue)
{
    bool any = false;
    int64_t value = 0;
    for (int i = 1; i <= text.Length(); ++i) {
        unsigned char c = text[uint8_t(i)];
        if (c < '0' || c > '9')
            continue;
        any = true;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX)
            value = INT32_MAX;
    }
    outValue = int32_t(value);
    return any;
}

}  // namespace

int32_t ParseDigits(const LString& text)
{
    int32_t value = 0;
    ReadDigits(text, value);
    return value;
}

bool ParseDigitsIfAny(const LString& text, int32_t* value)
{
    int32_t read = 0;
    if (!ReadDigits(text, read))
        return false;
    if (value != nullptr)
        *value = read;
    return true;
}

void ReadFixedField(LString& field, const LString& line, uint8_t start, uint8_t count,
                    double* number)
{
    field.AssignString(line, start == 0 ? 1 : start, count);
    field.TrimTrailingNuls();
    field.TrimTrailingSpaces();
    field.TrimLeadingSpaces();
    if (number != nullptr && field.Length() > 0)
        *number = field.ToDouble();
}
