// Reading the header lines of a user text catalogue and the special columns of its data lines.

#include "layers/catalogue/TCustomTextHeader.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "layers/catalogue/CustomRecord.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr int16_t kKeywordList = 10052;
constexpr double kJ2000 = 2451545.0;

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view SkipLeadingWhite(std::string_view field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t' || field.front() == '\r' ||
                                 field.front() == '\n'))
        field.remove_prefix(1);
    return field;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; };
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

bool BeginsIgnoringCase(std::string_view text, std::string_view prefix)
{
    return !prefix.empty() && text.size() >= prefix.size() && EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

const std::string& FieldAt(const std::vector<std::string>& fields, std::size_t index)
{
    static const std::string empty;
    return index < fields.size() ? fields[index] : empty;
}

int32_t IntegerOrThrow(const std::vector<std::string>& fields, std::size_t index, int32_t code)
{
    int64_t value = 0;
    if (!ReadIntegerField(FieldAt(fields, index), value) || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max())
        ThrowError(code);
    return int32_t(value);
}

uint16_t ColourComponent(double value)
{
    double scaled = std::trunc(value * 65536.0);
    if (!(scaled > 0.0))
        return 0;
    return scaled > 65535.0 ? 65535 : uint16_t(scaled);
}

} // namespace

std::vector<std::string> SplitTabFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        std::string_view field = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        fields.emplace_back(Trimmed(field));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return fields;
}

bool ReadIntegerField(std::string_view field, int64_t& outValue)
{
    field = SkipLeadingWhite(field);
    outValue = 0;
    if (field.empty())
        return true;
    bool negative = false;
    if (field.front() == '+' || field.front() == '-') {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end == field.data())
        return false;
    outValue = negative ? -value : value;
    return true;
}

double ReadRealField(std::string_view field)
{
    field = SkipLeadingWhite(field);
    if (field.empty())
        return 0.0;
    bool negative = false;
    if (field.front() == '+' || field.front() == '-') {
        negative = field.front() == '-';
        field.remove_prefix(1);
    }
    // Only decimal numbers count: no "inf", "nan" or hexadecimal forms.
    if (field.empty() || !((field.front() >= '0' && field.front() <= '9') || field.front() == '.'))
        return std::numeric_limits<double>::quiet_NaN();
    double value = 0.0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::general);
    if (end == field.data() || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::numeric_limits<double>::quiet_NaN();
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return negative ? -value : value;
}

int32_t ToHundredths(double value)
{
    double scaled = value * 100.0;
    scaled += scaled < 0.0 ? -1e-9 : 1e-9;
    scaled = std::trunc(scaled);
    if (!(scaled >= -2147483648.0))
        return std::numeric_limits<int32_t>::min();
    if (scaled > 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    return int32_t(scaled);
}

TCustomTextHeader::TCustomTextHeader(LStream& inputStream) : input(inputStream)
{
    name = LStr255(10053, 27).ToStdString();
    if (name.empty())
        name = "Untitled Data";
    for (std::string& typeName : typeNames)
        typeName = "Custom ";
    for (int32_t i = 0; i < CustomHeader::kStyleCount; ++i) {
        colours[i] = CustomColour{0x2222, 0x7777, 0x1111};
        styleObjectTypes[i] = std::to_string(i);
    }
    for (int16_t item = 1; item <= 18; ++item)
        mKeywords[item] = LStr255(kKeywordList, item).ToStdString();
    mKeywords[24] = LStr255(kKeywordList, 24).ToStdString();
}

void TCustomTextHeader::ReadHeader(int32_t& ioLineCount)
{
    LStr255 line;
    int32_t noteMarker = input.GetMarker();
    int32_t noteCount = ioLineCount;
    while (headerLineCount < kHeaderLineLimit) {
        noteMarker = input.GetMarker();
        noteCount = ioLineCount;
        int32_t consumed = 0;
        if (!ReadDataLine(&input, &line, &consumed))
            break;
        ioLineCount += consumed;
        const std::string text = line.ToStdString();
        std::vector<std::string> fields = SplitTabFields(text);
        if (!BeginsIgnoringCase(fields[0], mKeywords[1]))
            break;
        headerLineCount += consumed;
        ParseHeaderLine(fields, text);
        noteMarker = input.GetMarker();
        noteCount = ioLineCount;
    }
    if (headerLineCount >= kHeaderLineLimit)
        ThrowError(kHeaderTooLong);
    input.SetMarker(noteMarker, streamFrom_Start);
    ioLineCount = noteCount;
}

void TCustomTextHeader::ParseHeaderLine(const std::vector<std::string>& fields, const std::string& line)
{
    const std::string& keyword = FieldAt(fields, 1);
    auto is = [&](int32_t item) { return !mKeywords[item].empty() && EqualIgnoringCase(keyword, mKeywords[item]); };
    auto indexIn = [&](int32_t low, int32_t high, int32_t code) {
        int32_t value = IntegerOrThrow(fields, 2, code);
        if (value < low || value > high)
            ThrowError(code);
        return value;
    };
    auto textAt = [&](std::size_t index, std::size_t limit, int32_t code) {
        const std::string& text = FieldAt(fields, index);
        if (text.size() >= limit)
            ThrowError(code);
        return text;
    };
    if (is(2)) {
        double year = ReadRealField(FieldAt(fields, 2));
        if (!(year >= -4000.0 && year < 3000.0))
            ThrowError(kBadEquinox);
        equinox = year;
    } else if (is(11)) {
        // Everything after the tab that follows the keyword, tabs included.
        std::size_t tab = line.find('\t');
        tab = tab == std::string::npos ? tab : line.find('\t', tab + 1);
        description = tab == std::string::npos ? std::string() : std::string(Trimmed(std::string_view(line).substr(tab + 1)));
    } else if (is(3)) {
        name = textAt(2, 32, kNameTooLong);
    } else if (is(4)) {
        int64_t count = 0;
        if (!ReadIntegerField(FieldAt(fields, 2), count))
            ThrowError(kNoMemory);
        expectedCount = count;
    } else if (is(5)) {
        double magnitude = ReadRealField(FieldAt(fields, 2));
        if (!(magnitude >= -99.0 && magnitude < 99.0))
            ThrowError(kBadMagnitude);
        defaultMagnitude = magnitude;
    } else if (is(6)) {
        int32_t order = IntegerOrThrow(fields, 2, kBadDrawOrder);
        if (order <= 1000)
            ThrowError(kBadDrawOrder);
        drawOrder = order;
    } else if (is(24)) {
        int32_t base = IntegerOrThrow(fields, 2, kBadOptionsBase);
        if (base < 500 || base > 5000)
            ThrowError(kBadOptionsBase);
        optionsBase = base;
    } else if (is(7)) {
        int32_t style = indexIn(0, CustomHeader::kStyleCount - 1, kBadStyle);
        styleObjectTypes[style] = textAt(3, 30, kStyleTypeTooLong);
    } else if (is(8)) {
        int32_t column = indexIn(1, CustomHeader::kTypeCount, kBadColumnNumber);
        columnNames[column - 1] = textAt(3, 30, kColumnTitleTooLong);
        for (int32_t t = 0; t < kSpecialTitleCount; ++t) {
            const std::string title = LStr255(kKeywordList, int16_t(13 + t)).ToStdString();
            if (!title.empty() && title == columnNames[column - 1])
                specialColumns[t] = column;
        }
    } else if (is(9)) {
        int32_t type = indexIn(1, CustomHeader::kTypeCount, kBadObjectType);
        typeNames[type - 1] = textAt(3, 30, kTypeNameTooLong);
    } else if (is(10)) {
        int32_t style = indexIn(0, CustomHeader::kStyleCount - 1, kBadColourIndex);
        colours[style] = CustomColour{ColourComponent(ReadRealField(FieldAt(fields, 3))),
            ColourComponent(ReadRealField(FieldAt(fields, 4))), ColourComponent(ReadRealField(FieldAt(fields, 5)))};
    } else if (is(18)) {
        int32_t style = indexIn(0, CustomHeader::kStyleCount - 1, kBadStyleText);
        styleTexts[style] = FieldAt(fields, 3);
    } else if (is(12)) {
        double size = ReadRealField(FieldAt(fields, 2));
        if (!(size >= 0.00001 && size <= 1800.0))
            ThrowError(kBadDefaultSize);
        defaultSize = size;
    } else {
        ThrowError(kUnknownKeyword);
    }
}

void TCustomTextHeader::ExtractSpecialColumns(std::string& ioText, CustomRecord& ioRecord) const
{
    for (int32_t t = 0; t < kSpecialTitleCount; ++t) {
        const int32_t column = specialColumns[t];
        if (column < 0 || t >= 3)
            continue;
        // Field column + 1 of the text (field 1 is the name).
        std::size_t start = 0;
        bool found = true;
        for (int32_t skip = 0; skip < column; ++skip) {
            std::size_t tab = ioText.find('\t', start);
            if (tab == std::string::npos) {
                found = false;
                break;
            }
            start = tab + 1;
        }
        if (!found)
            continue;
        std::size_t end = ioText.find('\t', start);
        if (end == std::string::npos)
            end = ioText.size();
        const double value = ReadRealField(std::string_view(ioText).substr(start, end - start));
        const double unit = t < 2 ? std::numbers::pi / 10800.0 : std::numbers::pi / 180.0;
        const float stored = std::isnan(value) ? CustomRecord::kAbsent : float(value * unit);
        (t == 0 ? ioRecord.size1 : t == 1 ? ioRecord.size2 : ioRecord.angle) = stored;
        ioText.erase(start, end - start);
    }
}

double TCustomTextHeader::EquinoxJulianDate() const { return kJ2000 + (equinox - 2000.0) * 365.0; }

bool TCustomTextHeader::NeedsPrecession() const { return std::fabs(EquinoxJulianDate() - kJ2000) >= 0.3; }
