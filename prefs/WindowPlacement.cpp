#include "prefs/WindowPlacement.h"

#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
constexpr int16_t kUnsetWordItem = 9;
int16_t sScreenWidth = 1920;
int16_t sScreenHeight = 1050 + 30;

LStr255 KeyText(int16_t listId, int16_t index) { return LStr255(listId, index); }

// The next comma-separated field of text from pos, trimmed of blanks; false at the end.
bool NextField(const std::string& text, size_t& pos, std::string& outField)
{
    if (pos > text.size())
        return false;
    size_t end = text.find(',', pos);
    if (end == std::string::npos)
        end = text.size();
    outField = text.substr(pos, end - pos);
    const size_t first = outField.find_first_not_of(" \t");
    const size_t last = outField.find_last_not_of(" \t");
    outField = first == std::string::npos ? std::string() : outField.substr(first, last - first + 1);
    pos = end + 1;
    return true;
}

bool ParseShort(const std::string& field, int16_t& out)
{
    if (field.empty())
        return false;
    char* end = nullptr;
    const long value = std::strtol(field.c_str(), &end, 10);
    if (end == field.c_str() || *end != '\0' || value < -32768 || value > 32767)
        return false;
    out = int16_t(value);
    return true;
}
} // namespace

void WindowPlacement::SetScreenSize(int16_t clientWidth, int16_t clientHeight, int16_t captionHeight)
{
    sScreenWidth = clientWidth;
    sScreenHeight = int16_t(std::min<int32_t>(32767, int32_t(clientHeight) + captionHeight));
}

void WindowPlacement::WriteValue(TValueList& list, int16_t listId, int16_t index) const
{
    if (IsUnset()) {
        list.SetString(KeyText(listId, index), LStr255(kValueListWords, kUnsetWordItem), false);
        return;
    }
    std::string text = std::string(mFlag1 ? "Yes" : "No") + ", " + (mFlag2 ? "Yes" : "No") + ", " +
                       std::to_string(mTop) + ", " + std::to_string(mLeft) + ", " +
                       std::to_string(mBottom) + ", " + std::to_string(mRight);
    LStr255 value;
    value.AssignCString(text.c_str());
    list.SetString(KeyText(listId, index), value, false);
}

bool WindowPlacement::ReadValue(const TValueList& list, int16_t listId, int16_t index)
{
    LStr255 value;
    if (!list.GetString(KeyText(listId, index), value))
        return false;
    if (value == LStr255(kValueListWords, kUnsetWordItem)) {
        mTop = -999;
        mLeft = -999;
        mBottom = -1000;
        mRight = -1000;
        return true;
    }
    const std::string text = value.ToStdString();
    size_t pos = 0;
    std::string field;
    if (!NextField(text, pos, field))
        return false;
    mFlag1 = field == "Yes";
    if (!NextField(text, pos, field))
        return false;
    mFlag2 = field == "Yes";
    int16_t numbers[4] = {0, 0, 0, 0};
    for (int16_t& number : numbers) {
        if (!NextField(text, pos, field) || !ParseShort(field, number))
            return false;
    }
    const int16_t top = std::max<int16_t>(numbers[0], 0);
    const int16_t left = std::max<int16_t>(numbers[1], 0);
    const int16_t bottom = std::min<int16_t>(numbers[2], sScreenHeight);
    const int16_t right = std::min<int16_t>(numbers[3], sScreenWidth);
    if (top < bottom && left < right) {
        mTop = top;
        mLeft = left;
        mBottom = bottom;
        mRight = right;
    }
    return true;
}

void WindowPlacement::ReadStream(LStream& stream)
{
    uint8_t bytes[kWindowPlacementStreamSize];
    stream.ReadBlock(bytes, kWindowPlacementStreamSize);
    auto number = [&bytes](int i) { return int16_t(uint16_t(bytes[2 * i] << 8 | bytes[2 * i + 1])); };
    mTop = number(0);
    mLeft = number(1);
    mBottom = number(2);
    mRight = number(3);
    mFlag1 = bytes[8] != 0;
    mFlag2 = bytes[9] != 0;
}

void WindowPlacement::WriteStream(LStream& stream) const
{
    uint8_t bytes[kWindowPlacementStreamSize];
    const int16_t numbers[4] = {mTop, mLeft, mBottom, mRight};
    for (int i = 0; i < 4; ++i) {
        bytes[2 * i] = uint8_t(uint16_t(numbers[i]) >> 8);
        bytes[2 * i + 1] = uint8_t(numbers[i]);
    }
    bytes[8] = mFlag1 ? 1 : 0;
    bytes[9] = mFlag2 ? 1 : 0;
    stream.WriteBlock(bytes, kWindowPlacementStreamSize);
}
