#include "prefs/ReadPreferences.h"

#include "foundation/valuelist/TValueList.h"
#include "prefs/PreferenceKeyTable.h"
#include "prefs/PreferenceValues.h"
#include "prefs/ProgramPreferences.h"
#include "prefs/TPreferenceReadHooks.h"
#include "prefs/TPreferences.h"

#include <cmath>
#include <cstring>
#include <type_traits>

namespace {
constexpr int16_t kSceneModeItem = 8;
constexpr int16_t kNightVisionItem = 112;
constexpr int16_t kNightVisionLevelItem = 64;
constexpr int16_t kStarImageItem = 72;
constexpr int16_t kFrameRateItem = 49;
constexpr int16_t kLocationKeys = 10089;
constexpr int16_t kTimeStepKeyItem = 12;

bool InRange(const SPreferenceKey& row, int32_t value)
{
    return (row.flags & kPrefRange) == 0 || (value >= row.min && value <= row.max);
}

// Reads one plain row; true when the field took a value.
bool ReadRow(TPreferences& prefs, const SPreferenceKey& row, const TValueList& list)
{
    const LStr255 key(row.list, row.item);
    return std::visit(
        [&](auto member) {
            auto& field = prefs.*member;
            using T = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<T, bool>) {
                return ReadFlag(list, key, field);
            } else if constexpr (std::is_same_v<T, uint8_t>) {
                int32_t value = 0;
                if (!ReadCheckedLong(list, key, value))
                    return false;
                uint8_t low = uint8_t(value & 0xFF);
                if (row.list == kPrefKeysA && row.item == kSceneModeItem && low == 2)
                    low = 9;
                if (!InRange(row, low))
                    return false;
                field = low;
                return true;
            } else if constexpr (std::is_same_v<T, int16_t>) {
                int32_t value = 0;
                if (!ReadCheckedLong(list, key, value) || value < INT16_MIN || value > INT16_MAX ||
                    !InRange(row, value))
                    return false;
                field = int16_t(value);
                return true;
            } else if constexpr (std::is_same_v<T, int32_t>) {
                int32_t value = 0;
                if (!ReadCheckedLong(list, key, value) || !InRange(row, value))
                    return false;
                field = value;
                return true;
            } else if constexpr (std::is_same_v<T, double>) {
                double value = 0.0;
                if (!ReadCheckedDouble(list, key, value))
                    return false;
                if ((row.flags & kPrefPositive) != 0 && !(value > 0.0))
                    return false;
                field = value;
                return true;
            } else if constexpr (std::is_same_v<T, RGBColor>) {
                return ReadCheckedColour(list, key, field);
            } else {
                LStr255 text;
                if (!list.GetString(key, text))
                    return false;
                if ((row.flags & kPrefNotEmpty) != 0 && text.Length() == 0)
                    return false;
                if ((row.flags & kPrefFileName) != 0 && !IsPlainFileName(text))
                    return false;
                field = text;
                return true;
            }
        },
        row.field);
}

void ReadNightVision(TPreferences& prefs, const TValueList& list, TPreferenceReadHooks* hooks)
{
    bool on = false;
    // An absent key leaves night vision as it is: a partial list (a peer's, an edition file's)
    // must not switch the filter off and ask on an unattended machine.
    if (!ReadFlag(list, LStr255(kPrefKeysB, kNightVisionItem), on))
        return;
    if (hooks == nullptr)
        prefs.mNightVision = on;
    else if (on)
        hooks->NightVisionOn();
    else
        hooks->NightVisionOff(true);
}

void ReadStarImageName(TPreferences& prefs, const TValueList& list, TPreferenceReadHooks* hooks)
{
    LStr255 name;
    if (!list.GetString(LStr255(kPrefKeysB, kStarImageItem), name) || !IsPlainFileName(name))
        return;
    if (name == prefs.mStarImageName)
        return;
    if (hooks != nullptr)
        hooks->ReleaseStarTextures();
    prefs.mStarImageName = name;
}
} // namespace

void ReadPreferences(TPreferences& prefs, const TValueList& list, TPreferenceReadHooks* hooks)
{
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        if ((row.flags & kPrefSpecial) != 0) {
            if (row.item == kNightVisionItem)
                ReadNightVision(prefs, list, hooks);
            else
                ReadStarImageName(prefs, list, hooks);
            continue;
        }
        const bool read = ReadRow(prefs, row, list);
        if (read && row.list == kPrefKeysB && row.item == kNightVisionLevelItem && prefs.mNightVision &&
            hooks != nullptr)
            hooks->ApplyNightVisionLevel(prefs.mNightVisionFactor);
    }
    ReadPrefColours(list);
    prefs.mTimeStep.ReadValueList(list, LStr255(kValueListWords, kTimeStepKeyItem), LStr255());
    prefs.mPlacement.ReadValue(list, kPrefPlacementKeys, 1);
    for (SEphemerisColumn& column : prefs.mEphemerisColumns)
        ReadFlag(list, EphemerisColumnKey(column.id), column.chosen);
    if (hooks != nullptr && list.FindPair(LStr255(kLocationKeys, 1)) != nullptr)
        hooks->ReadHomeLocation(list);
    double frameRate = 0.0;
    if (ReadCheckedDouble(list, LStr255(kPrefKeysB, kFrameRateItem), frameRate) && frameRate > 0.0) {
        prefs.mFrameRate = frameRate;
        if (hooks != nullptr)
            hooks->RetimeScenes();
    }
}

void ResetBuiltInPreferences(TPreferences& prefs, int32_t urlNumber, uint8_t movieCacheMode,
                             uint32_t physicalMemory)
{
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        if ((row.flags & kPrefNoDefault) != 0)
            continue;
        std::visit(
            [&](auto member) {
                auto& field = prefs.*member;
                using T = std::decay_t<decltype(field)>;
                if constexpr (std::is_same_v<T, bool>)
                    field = row.number != 0.0;
                else if constexpr (std::is_same_v<T, RGBColor>)
                    field = row.colour;
                else if constexpr (std::is_same_v<T, LStr255>)
                    field = GetPreferenceTextDefault(row);
                else
                    field = T(row.number);
            },
            row.field);
    }
    prefs.mElasticRatio = prefs.mElasticity / (prefs.mElasticity + 1.0);
    prefs.mUrlNumber = urlNumber;
    prefs.mPrefB50 = movieCacheMode;
    prefs.mFrameRate = (physicalMemory != 0 && physicalMemory < 100000000u) ? 10.0 : 60.0;
    prefs.mFullFrameRate = true;
    prefs.mInfoPanelFlag = true;
    prefs.mDocumentFlag = false;
    prefs.mLiveMode = false;
    prefs.mPlacement = WindowPlacement();
    prefs.mTimeStep.mValue = 1.0 / 1440.0;
    prefs.mTimeStep.mName.AssignResource(10021, 7);
    prefs.mTimeStep.mIsRate = false;
    prefs.mTimeStep.mMultiplier = 3.0;
}

int FindFailedPreferenceCheck(const TPreferences& prefs)
{
    auto within = [](double value, double low, double high) { return value >= low && value <= high; };
    if (!within(prefs.mElasticity, 0.0, 1000000.0))
        return 1;
    if (!within(prefs.mZoomStep, 0.0, 1000000.0))
        return 2;
    if (!within(prefs.mUndoLevels, 0.0, 1000000.0))
        return 3;
    if (!(std::fabs(prefs.mDefaultAzimuth) <= 1000000.0))
        return 4;
    if (!(std::fabs(prefs.mDefaultAltitude) <= 1000000.0))
        return 5;
    if (!(std::fabs(prefs.mPrefA25) <= 1000000.0))
        return 6;
    if (!(prefs.mSoundChoice >= -500 && prefs.mSoundChoice <= 500))
        return 7;
    // A flag's byte may hold another value only when the record was filled another way.
    uint8_t keepProportions = 0;
    std::memcpy(&keepProportions, &prefs.mPrintKeepProportions, 1);
    if (keepProportions > 1)
        return 8;
    return 0;
}

void RefuseFailedPreferenceChecks(TPreferences& prefs, const TPreferences& before)
{
    for (int guard = 0; guard < 8; ++guard) {
        switch (FindFailedPreferenceCheck(prefs)) {
        case 0: return;
        case 1: prefs.mElasticity = before.mElasticity; prefs.mElasticRatio = before.mElasticRatio; break;
        case 2: prefs.mZoomStep = before.mZoomStep; break;
        case 3: prefs.mUndoLevels = before.mUndoLevels; break;
        case 4: prefs.mDefaultAzimuth = before.mDefaultAzimuth; break;
        case 5: prefs.mDefaultAltitude = before.mDefaultAltitude; break;
        case 6: prefs.mPrefA25 = before.mPrefA25; break;
        case 7: prefs.mSoundChoice = before.mSoundChoice; break;
        default: prefs.mPrintKeepProportions = before.mPrintKeepProportions; break;
        }
    }
}
