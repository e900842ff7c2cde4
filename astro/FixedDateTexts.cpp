// Fixed-form date texts.

#include "astro/FixedDateTexts.h"

#include "foundation/strings/LString.h"

#include <cstdlib>

namespace {

LStr255 Padded(int32_t value, int32_t width)
{
    LStr255 text;
    text.AppendInteger(value);
    PadWithZeros(text, width);
    return text;
}

int32_t Magnitude(int32_t value)
{
    return value == INT32_MIN ? INT32_MAX : std::abs(value);
}

// The integer of a column group (1-based, inclusive); 0 when it is not a number.
int32_t ColumnNumber(const LString& text, uint8_t first, uint8_t last)
{
    if (text.Length() < first)
        return 0;
    return text.SubString(first, uint8_t(last - first + 1)).ToInteger();
}

} // namespace

void PadWithZeros(LString& text, int32_t width)
{
    static const char kZeros[] = "0000000000000000000000000000000000000000000000"; // 46
    const int32_t missing = width - text.Length();
    if (missing <= 0)
        return;
    text.Insert(kZeros, uint8_t(missing > 46 ? 46 : missing), 1);
}

void FormatFixedDateTime(const SDateRec& date, LString& out, bool withDate, bool withTime,
                         bool withSeconds, char separator)
{
    out.AssignCString("");
    if (withDate) {
        out += Padded(Magnitude(date.year), 4);
        out.AppendChar(date.year < 0 ? 'b' : separator);
        out += Padded(date.month, 2);
        out.AppendChar(separator);
        out += Padded(date.day, 2);
    }
    if (withTime) {
        if (out.Length() > 0)
            out.AppendChar(separator);
        out += Padded(date.hour, 2);
        out.AppendChar(separator);
        out += Padded(date.minute, 2);
        if (withSeconds) {
            out.AppendChar(separator);
            out += Padded(date.second, 2);
        }
    }
}

void ParseFixedDateTime(const LString& text, SDateRec& out)
{
    out.year = ColumnNumber(text, 1, 4);
    if (text.Length() >= 5 && text[5] == 'b')
        out.year = -out.year;
    out.month = int16_t(ColumnNumber(text, 6, 7));
    out.day = int16_t(ColumnNumber(text, 9, 10));
    out.hour = int16_t(ColumnNumber(text, 12, 13));
    out.minute = int16_t(ColumnNumber(text, 15, 16));
    out.second = int16_t(ColumnNumber(text, 18, 19));
    out.weekday = 0;
}

void FormatDateTimeStamp(const SDateRec& date, LString& out)
{
    out.AssignCString("");
    if (date.year != 0) {
        out += Padded(Magnitude(date.year), 6);
        out.AppendChar(date.year < 0 ? 'b' : '/');
        out += Padded(date.month, 2);
        out.AppendChar('/');
        out += Padded(date.day, 2);
        out.AppendChar(' ');
    }
    out += Padded(date.hour, 2);
    out.AppendChar(':');
    out += Padded(date.minute, 2);
    out.AppendChar(':');
    out += Padded(date.second, 2);
}

void FormatSecondsAsClock(int16_t seconds, LString& out)
{
    int32_t ofDay = seconds % 86400;
    if (ofDay < 0)
        ofDay += 86400;
    SDateRec time;
    time.year = 0;
    time.month = 0;
    time.day = 0;
    time.weekday = 0;
    time.hour = int16_t(ofDay / 3600);
    time.minute = int16_t(ofDay % 3600 / 60);
    time.second = int16_t(ofDay % 60);
    FormatDateTimeStamp(time, out);
}
