#include "timeloc/toolbar/ZoomLevels.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/product/TProduct.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

TZoomLevelList gZoomLevels;
bool gShowEquipmentInFieldMenu = true;

namespace {

constexpr int16_t kKeyWords = 10090;
constexpr int16_t kPrefixWord = 9;
constexpr int16_t kCountWord = 10;
constexpr int16_t kOptions = 10108;
constexpr int16_t kShowEquipmentItem = 10;

constexpr double kWideDegrees[] = {180.0, 120.0};
constexpr double kDegrees[] = {90.0, 60.0, 30.0, 15.0, 10.0, 7.0, 5.0, 3.0, 1.0, 0.5, 0.25};

LStr255 Number(int32_t n)
{
    return LStr255(std::to_string(n).c_str());
}

bool UsableAngle(double angle)
{
    return std::isfinite(angle) && angle > 0.0 && angle <= 2.0 * std::numbers::pi;
}

void Sort(TZoomLevelList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const std::unique_ptr<TUnit>& a, const std::unique_ptr<TUnit>& b) { return a->mValue < b->mValue; });
}

} // namespace

void AddDefaultZoomLevel(TZoomLevelList& list, double angle)
{
    auto level = std::make_unique<TUnit>();
    level->mValue = angle;
    FormatAngleLargestUnit(angle, level->mName, true);
    list.push_back(std::move(level));
}

void AddDefaultZoomLevels(TZoomLevelList& list)
{
    const TProduct* product = GetProduct(false);
    if (product != nullptr && product->HasZoomPresets())
        for (double degrees : kWideDegrees)
            AddDefaultZoomLevel(list, degrees * std::numbers::pi / 180.0);
    for (double degrees : kDegrees)
        AddDefaultZoomLevel(list, degrees * std::numbers::pi / 180.0);
}

void LoadZoomLevels(const TValueList& preferences)
{
    bool show = gShowEquipmentInFieldMenu;
    if (preferences.GetBoolRes(kOptions, kShowEquipmentItem, show))
        gShowEquipmentInFieldMenu = show;
    int32_t count = 0;
    if (preferences.GetLongRes(kKeyWords, kCountWord, count) && count >= 1) {
        if (count > kMaxStoredZoomLevels) {
            std::fprintf(stderr, "nocturo: %d stored zoom levels; the first %d are read\n", int(count),
                         int(kMaxStoredZoomLevels));
            count = kMaxStoredZoomLevels;
        }
        // The stored levels replace the list (every preference list applied carries them again).
        const LStr255 prefix(kKeyWords, kPrefixWord);
        TZoomLevelList read;
        for (int32_t n = count; n >= 1; --n) {
            auto level = std::make_unique<TUnit>();
            if (level->ReadFromValueList(preferences, prefix, Number(n)) && UsableAngle(level->mValue))
                read.push_back(std::move(level));
        }
        if (!read.empty())
            gZoomLevels = std::move(read);
    }
    if (gZoomLevels.empty())
        AddDefaultZoomLevels(gZoomLevels);
    Sort(gZoomLevels);
}

void SaveZoomLevels(TValueList& preferences)
{
    preferences.SetBoolRes(kOptions, kShowEquipmentItem, gShowEquipmentInFieldMenu, false);
    const int32_t count = int32_t(gZoomLevels.size());
    preferences.SetLongRes(kKeyWords, kCountWord, count, false);
    const LStr255 prefix(kKeyWords, kPrefixWord);
    int32_t n = count;
    for (const std::unique_ptr<TUnit>& level : gZoomLevels)
        level->WriteToValueList(preferences, prefix, Number(n--));
}
