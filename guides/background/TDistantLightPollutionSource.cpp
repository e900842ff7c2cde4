#include "guides/background/TDistantLightPollutionSource.h"

#include "foundation/valuelist/TValueList.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int16_t kKeyList = 10094;
constexpr int16_t kPrefixItem = 11;
constexpr int16_t kNameItem = 12;
constexpr int16_t kOnItem = 13;
constexpr int16_t kDirectionItem = 6;
constexpr int16_t kSizeItem = 7;
constexpr int16_t kDoubleDigits = 18;
constexpr double kTwoPi = 6.283185307179586;

} // namespace

LString& MakeDistantSourceKey(int16_t listID, int16_t item, LString& outKey, int32_t number)
{
    LStr255 key(kKeyList, kPrefixItem);
    key += LStr255(std::to_string(number).c_str());
    key += LStr255(listID, item);
    outKey = key;
    return outKey;
}

TDistantLightPollutionSource::TDistantLightPollutionSource(bool on)
    : TDistantLightPollutionSource(LStr255(int16_t(10272), int16_t(1)), on, 0.5, 0.5)
{
}

TDistantLightPollutionSource::TDistantLightPollutionSource(const LString& name, bool on, double direction,
                                                           double size)
    : mName(name), mSize(size), mDirection(direction)
{
    mOn.SetImmediately(on);
}

void TDistantLightPollutionSource::ReadValueList(TValueList& values, int32_t number)
{
    LStr255 key;
    LStr255 name;
    if (values.GetString(MakeDistantSourceKey(kKeyList, kNameItem, key, number), name))
        mName = name;
    bool on = false;
    if (values.GetBool(MakeDistantSourceKey(kKeyList, kOnItem, key, number), on) && on != mOn.GetState())
        mOn.SetImmediately(on);
    double value = 0.0;
    if (values.GetDouble(MakeDistantSourceKey(kKeyList, kDirectionItem, key, number), value))
        mDirection = value;
    if (values.GetDouble(MakeDistantSourceKey(kKeyList, kSizeItem, key, number), value))
        mSize = value;
}

void TDistantLightPollutionSource::WriteValueList(TValueList& values, int32_t number) const
{
    LStr255 key;
    values.SetString(MakeDistantSourceKey(kKeyList, kNameItem, key, number), mName, false);
    values.SetBool(MakeDistantSourceKey(kKeyList, kOnItem, key, number), mOn.GetState(), false);
    values.SetDouble(MakeDistantSourceKey(kKeyList, kDirectionItem, key, number), mDirection, 1, kDoubleDigits,
                     false);
    values.SetDouble(MakeDistantSourceKey(kKeyList, kSizeItem, key, number), mSize, 1, kDoubleDigits, false);
}

double TDistantLightPollutionSource::GetUsableDirection() const
{
    if (!std::isfinite(mDirection))
        return 0.0;
    const double turned = std::fmod(mDirection, kTwoPi);
    return turned < 0.0 ? turned + kTwoPi : turned;
}

double TDistantLightPollutionSource::GetUsableSize() const
{
    if (std::isnan(mSize))
        return 0.0;
    return std::clamp(mSize, 0.0, 1.0);
}

uint64_t TDistantLightPollutionSource::NextSerial()
{
    static uint64_t sLast = 0;
    return ++sLast;
}
