#include "prefs/PreferenceValues.h"

#include "foundation/valuelist/TValueList.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {
bool ParseLong(const std::string& text, int64_t& outValue)
{
    const char* start = text.c_str();
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(start, &end, 10);
    if (end == start) {
        outValue = 0; // not a number: 0, as the value list reads it
        return true;
    }
    if (errno == ERANGE)
        return false;
    outValue = value;
    return true;
}
} // namespace

bool ReadCheckedLong(const TValueList& list, const LString& key, int32_t& outValue)
{
    LStr255 text;
    if (!list.GetString(key, text))
        return false;
    int64_t value = 0;
    if (!ParseLong(text.ToStdString(), value) || value < INT32_MIN || value > INT32_MAX)
        return false;
    outValue = int32_t(value);
    return true;
}

bool ReadCheckedDouble(const TValueList& list, const LString& key, double& outValue)
{
    LStr255 text;
    if (!list.GetString(key, text))
        return false;
    // "nan", "inf" and numbers beyond the double range are refused; other text that is not a
    // number reads as 0, as the value list reads it.
    const std::string value = text.ToStdString();
    if (!std::isfinite(std::strtod(value.c_str(), nullptr)))
        return false;
    double number = 0.0;
    if (!list.GetDouble(key, number) || !std::isfinite(number))
        return false;
    outValue = number;
    return true;
}

bool ReadCheckedColour(const TValueList& list, const LString& key, RGBColor& outValue)
{
    LStr255 text;
    if (!list.GetString(key, text))
        return false;
    const std::string value = text.ToStdString();
    uint16_t parts[3] = {0, 0, 0};
    size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? value.find(',', pos) : value.size();
        if (end == std::string::npos)
            return false;
        const std::string field = value.substr(pos, end - pos);
        char* stop = nullptr;
        errno = 0;
        const long long number = std::strtoll(field.c_str(), &stop, 10);
        while (stop != nullptr && *stop == ' ')
            ++stop;
        if (stop == field.c_str() || *stop != '\0' || errno == ERANGE || number < 0 || number > 65535)
            return false;
        parts[i] = uint16_t(number);
        pos = end + 1;
    }
    outValue = RGBColor{parts[0], parts[1], parts[2]};
    return true;
}

bool ReadFlag(const TValueList& list, const LString& key, bool& outValue)
{
    return list.GetBool(key, outValue);
}

bool IsPlainFileName(const LString& name)
{
    const std::string text = name.ToStdString();
    if (text.empty() || text == "." || text == "..")
        return false;
    return text.find_first_of("/\\:") == std::string::npos;
}
