// National-language calls over the C library's locale data (nl_langinfo_l for LC_TIME).

#include "platform/win32/WinLocale.h"

#include "platform/win32/WinText.h"
#include "platform/win32/WinTime.h"

#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <string>
#include <vector>

namespace {

// The LC_TIME locale of the process (or C), owned for the duration of one call.
class TimeLocale
{
public:
    explicit TimeLocale(LCID lcid)
    {
        const char* name = lcid == LOCALE_INVARIANT ? "C" : std::setlocale(LC_TIME, nullptr);
        mLocale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name != nullptr ? name : "C", nullptr);
        if (mLocale == nullptr)
            mLocale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", nullptr);
    }
    ~TimeLocale()
    {
        if (mLocale != nullptr)
            freelocale(mLocale);
    }
    TimeLocale(const TimeLocale&) = delete;
    TimeLocale& operator=(const TimeLocale&) = delete;

    // An item as Windows-1252 text (converted from UTF-8 when that is the locale's code set).
    std::string Item(nl_item item) const
    {
        if (mLocale == nullptr)
            return {};
        const char* text = nl_langinfo_l(item, mLocale);
        if (text == nullptr)
            return {};
        const char* codeSet = nl_langinfo_l(CODESET, mLocale);
        if (codeSet != nullptr && std::strcmp(codeSet, "UTF-8") == 0)
            return Utf8ToWindows1252(text);
        return text;
    }

private:
    static std::string Utf8ToWindows1252(const char* text)
    {
        const int wideCount = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
        if (wideCount <= 0)
            return {};
        std::vector<WCHAR> wide(std::size_t(wideCount) + 1);
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), wideCount);
        const int byteCount =
            WideCharToMultiByte(CP_WINDOWS_1252, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
        if (byteCount <= 0)
            return {};
        std::string bytes(std::size_t(byteCount), '\0');
        WideCharToMultiByte(CP_WINDOWS_1252, 0, wide.data(), -1, bytes.data(), byteCount, nullptr,
                            nullptr);
        bytes.resize(std::strlen(bytes.c_str()));
        return bytes;
    }

    locale_t mLocale = nullptr;
};

// The conventions that the C library's date and time formats (D_FMT, T_FMT) imply.
struct Conventions
{
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string shortDate; // a Windows picture: d, dd, M, MM, yy, yyyy
    bool dayLeadingZero = true;
    bool monthLeadingZero = true;
    bool hourLeadingZero = true;
    bool twentyFourHour = true;
};

Conventions ReadConventions(const TimeLocale& locale)
{
    Conventions result;
    bool separatorFound = false;
    const std::string dateFormat = locale.Item(D_FMT);
    for (std::size_t i = 0; i < dateFormat.size(); ++i) {
        if (dateFormat[i] != '%') {
            if (!separatorFound && !result.shortDate.empty()) {
                result.dateSeparator = std::string(1, dateFormat[i]);
                separatorFound = true;
            }
            result.shortDate +=
                dateFormat[i] == '\'' ? std::string("''") : std::string(1, dateFormat[i]);
            continue;
        }
        if (++i >= dateFormat.size())
            break;
        char conversion = dateFormat[i];
        bool padded = true;
        if ((conversion == '-' || conversion == '_' || conversion == 'E' || conversion == 'O') &&
            i + 1 < dateFormat.size()) {
            padded = conversion != '-' && conversion != '_';
            conversion = dateFormat[++i];
        }
        switch (conversion) {
        case 'd':
            result.shortDate += padded ? "dd" : "d";
            result.dayLeadingZero = padded;
            break;
        case 'e':
            result.shortDate += "d";
            result.dayLeadingZero = false;
            break;
        case 'm':
            result.shortDate += padded ? "MM" : "M";
            result.monthLeadingZero = padded;
            break;
        case 'y':
            result.shortDate += "yy";
            break;
        case 'Y':
        case 'G':
            result.shortDate += "yyyy";
            break;
        case 'D':
            result.shortDate += "MM/dd/yy";
            break;
        case 'F':
            result.shortDate += "yyyy-MM-dd";
            break;
        default:
            break;
        }
    }
    if (result.shortDate.empty())
        result.shortDate = "MM/dd/yy";

    std::string timeFormat = locale.Item(T_FMT);
    if (timeFormat.find("%r") != std::string::npos)
        timeFormat = locale.Item(T_FMT_AMPM);
    result.twentyFourHour = timeFormat.find("%I") == std::string::npos &&
                            timeFormat.find("%l") == std::string::npos &&
                            timeFormat.find("%r") == std::string::npos;
    result.hourLeadingZero = timeFormat.find("%l") == std::string::npos &&
                             timeFormat.find("%k") == std::string::npos &&
                             timeFormat.find("%-") == std::string::npos;
    for (std::size_t i = 0; i + 2 < timeFormat.size(); ++i) {
        if (timeFormat[i] == '%' && timeFormat[i + 2] != '%' &&
            std::strchr("HIklM", timeFormat[i + 1]) != nullptr) {
            result.timeSeparator = std::string(1, timeFormat[i + 2]);
            break;
        }
    }
    return result;
}

// A Windows time picture (h, hh, H, HH, mm, ss, tt) from the conventions.
std::string TimePicture(const Conventions& conventions)
{
    std::string hours = conventions.twentyFourHour ? "H" : "h";
    if (conventions.hourLeadingZero)
        hours += hours;
    std::string picture =
        hours + conventions.timeSeparator + "mm" + conventions.timeSeparator + "ss";
    if (!conventions.twentyFourHour)
        picture += " tt";
    return picture;
}

std::string LocaleItem(LCID lcid, LCTYPE item, bool& outKnown)
{
    outKnown = true;
    const TimeLocale locale(lcid);
    if (item >= LOCALE_SDAYNAME1 && item < LOCALE_SDAYNAME1 + 7)
        return locale.Item(nl_item(DAY_1 + (item - LOCALE_SDAYNAME1 + 1) % 7));
    if (item >= LOCALE_SABBREVDAYNAME1 && item < LOCALE_SABBREVDAYNAME1 + 7)
        return locale.Item(nl_item(ABDAY_1 + (item - LOCALE_SABBREVDAYNAME1 + 1) % 7));
    if (item >= LOCALE_SMONTHNAME1 && item < LOCALE_SMONTHNAME1 + 12)
        return locale.Item(nl_item(MON_1 + (item - LOCALE_SMONTHNAME1)));
    if (item >= LOCALE_SABBREVMONTHNAME1 && item < LOCALE_SABBREVMONTHNAME1 + 12)
        return locale.Item(nl_item(ABMON_1 + (item - LOCALE_SABBREVMONTHNAME1)));

    const Conventions conventions = ReadConventions(locale);
    switch (item) {
    case LOCALE_S1159: {
        const std::string text = locale.Item(AM_STR);
        return text.empty() && !conventions.twentyFourHour ? "AM" : text;
    }
    case LOCALE_S2359: {
        const std::string text = locale.Item(PM_STR);
        return text.empty() && !conventions.twentyFourHour ? "PM" : text;
    }
    case LOCALE_SDATE:
        return conventions.dateSeparator;
    case LOCALE_STIME:
        return conventions.timeSeparator;
    case LOCALE_SSHORTDATE:
        return conventions.shortDate;
    case LOCALE_SLONGDATE:
        return "dddd, MMMM dd, yyyy";
    case LOCALE_STIMEFORMAT:
        return TimePicture(conventions);
    case LOCALE_ITIME:
        return conventions.twentyFourHour ? "1" : "0";
    case LOCALE_ITLZERO:
        return conventions.hourLeadingZero ? "1" : "0";
    case LOCALE_IDAYLZERO:
        return conventions.dayLeadingZero ? "1" : "0";
    case LOCALE_IMONLZERO:
        return conventions.monthLeadingZero ? "1" : "0";
    case LOCALE_IDATE: {
        // 0 month-day-year, 1 day-month-year, 2 year-month-day: the order of the first letters.
        const std::string& picture = conventions.shortDate;
        const std::size_t d = picture.find('d'), m = picture.find('M'), y = picture.find('y');
        if (y < m && y < d)
            return "2";
        return d < m ? "1" : "0";
    }
    case LOCALE_SDECIMAL:
        return ".";
    case LOCALE_STHOUSAND:
        return ",";
    default:
        outKnown = false;
        return {};
    }
}

int CopyOut(const std::string& text, LPSTR out, int size)
{
    const int needed = int(text.size()) + 1;
    if (size == 0)
        return needed;
    if (out == nullptr || size < needed)
        return 0;
    std::memcpy(out, text.c_str(), std::size_t(needed));
    return needed;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// 0 = Sunday, proleptic Gregorian (Zeller's congruence).
int DayOfWeek(int year, int month, int day)
{
    if (month < 3) {
        month += 12;
        year -= 1;
    }
    const int k = year % 100, j = year / 100;
    const int h = (day + 13 * (month + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7; // 0 = Saturday
    return (h + 6) % 7;
}

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value % 100);
    return text.size() < 2 ? "0" + text : text;
}

std::string FormatPicture(const TimeLocale& locale, const SYSTEMTIME& date, const char* picture)
{
    std::string out;
    const int weekday = DayOfWeek(date.wYear, date.wMonth, date.wDay);
    for (std::size_t i = 0; picture[i] != '\0';) {
        const char c = picture[i];
        if (c == '\'') {
            ++i;
            while (picture[i] != '\0') {
                if (picture[i] == '\'') {
                    if (picture[i + 1] == '\'') {
                        out += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture[i++];
            }
            continue;
        }
        if (c != 'd' && c != 'M' && c != 'y' && c != 'g') {
            out += c;
            ++i;
            continue;
        }
        std::size_t run = 0;
        while (picture[i + run] == c)
            ++run;
        i += run;
        switch (c) {
        case 'd':
            if (run == 1)
                out += std::to_string(date.wDay);
            else if (run == 2)
                out += TwoDigits(date.wDay);
            else if (run == 3)
                out += locale.Item(nl_item(ABDAY_1 + weekday));
            else
                out += locale.Item(nl_item(DAY_1 + weekday));
            break;
        case 'M':
            if (run == 1)
                out += std::to_string(date.wMonth);
            else if (run == 2)
                out += TwoDigits(date.wMonth);
            else if (run == 3)
                out += locale.Item(nl_item(ABMON_1 + date.wMonth - 1));
            else
                out += locale.Item(nl_item(MON_1 + date.wMonth - 1));
            break;
        case 'y':
            if (run == 1)
                out += std::to_string(date.wYear % 100);
            else if (run == 2)
                out += TwoDigits(date.wYear);
            else
                out += std::to_string(date.wYear);
            break;
        default: // era: "A.D." as on an English system
            out += "A.D.";
            break;
        }
    }
    return out;
}

} // namespace

LCID GetUserDefaultLCID()
{
    return LOCALE_USER_DEFAULT;
}

LCID GetSystemDefaultLCID()
{
    return LOCALE_SYSTEM_DEFAULT;
}

int GetLocaleInfoA(LCID locale, LCTYPE item, LPSTR data, int size)
{
    if (size < 0)
        return 0;
    bool known = false;
    const std::string text = LocaleItem(locale, item, known);
    if (!known)
        return 0;
    return CopyOut(text, data, size);
}

int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR picture, LPSTR out,
                   int size)
{
    if (size < 0)
        return 0;
    SYSTEMTIME when{};
    if (date != nullptr)
        when = *date;
    else
        GetLocalTime(&when);
    if (when.wYear < 1601 || when.wMonth < 1 || when.wMonth > 12 || when.wDay < 1 ||
        when.wDay > DaysInMonth(when.wYear, when.wMonth))
        return 0;

    const TimeLocale timeLocale(locale);
    std::string pictureText;
    if (picture != nullptr) {
        pictureText = picture;
    } else {
        bool known = false;
        pictureText = LocaleItem(
            locale, (flags & DATE_LONGDATE) != 0 ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE, known);
    }
    return CopyOut(FormatPicture(timeLocale, when, pictureText.c_str()), out, size);
}
