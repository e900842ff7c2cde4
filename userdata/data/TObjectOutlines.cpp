// Reading, finding and measuring the outlines of a user data set.

#include "userdata/data/TObjectOutlines.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "layers/catalogue/CustomRecordView.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int16_t kOutlineKeys = 10146;

LStr255 NameKey(int32_t number)
{
    LStr255 key(std::to_string(number).c_str());
    key += LStr255(kOutlineKeys, 1);
    return key;
}

LStr255 PointKey(int32_t number, int32_t point)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", point);
    LStr255 key(std::to_string(number).c_str());
    key += LStr255(kOutlineKeys, 2);
    key += LStr255(digits);
    return key;
}

} // namespace

void TObjectOutline::ReadPoints(const TValueList& list, int32_t number)
{
    if (mName.empty()) {
        LStr255 name;
        if (list.GetString(NameKey(number), name))
            mName = name.ToStdString();
    }
    for (int32_t point = 1;; ++point) {
        TCartesian value;
        if (!value.ReadValue(list, PointKey(number, point)))
            return;
        if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
            continue;  // a point that is not a number is left out, the next one read
        const double ra = value.x * std::numbers::pi / 180.0, dec = value.y * std::numbers::pi / 180.0;
        mPoints.emplace_back(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
    }
}

double TObjectOutline::ComputeAngularDiameter(const TCartesian& centre)
{
    for (const TCartesian& point : mPoints) {
        const double diameter = 2.0 * AngleBetween(centre, point, false);
        if (diameter > mAngularDiameter)
            mAngularDiameter = diameter;
    }
    return mAngularDiameter;
}

void TObjectOutlinesCache::Load(const TValueList& list)
{
    for (int32_t number = 1;; ++number) {
        LStr255 name;
        if (!list.GetString(NameKey(number), name) || name.Length() == 0)
            return;
        auto outline = std::make_unique<TObjectOutline>(name.ToStdString());
        outline->ReadPoints(list, number);
        if (outline->CountPoints() > 2)
            mOutlines.push_back(std::move(outline));
    }
}

TObjectOutline* TObjectOutlinesCache::FindOutline(const uint8_t* record, const CustomRecordOwner& owner)
{
    for (auto& outline : mOutlines)
        if (outline->mOwnerRecord == record)
            return outline.get();
    if (mOutlines.empty())
        return nullptr;
    const std::string name = CustomRecordView(record).GetName(owner);
    for (auto& outline : mOutlines)
        if (outline->GetName() == name) {
            outline->mOwnerRecord = record;
            return outline.get();
        }
    return nullptr;
}
