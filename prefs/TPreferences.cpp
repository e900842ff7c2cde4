#include "prefs/TPreferences.h"

#include "foundation/valuelist/TValueList.h"
#include "prefs/PreferenceKeyTable.h"
#include "prefs/ProgramPreferences.h"

#include <type_traits>

namespace {
constexpr int16_t kLaunchCountItem = 121;
constexpr int16_t kEphemerisColumnKeyItem = 132;
constexpr int16_t kTimeStepKeyItem = 12;
constexpr int16_t kAzimuthItem = 4;
constexpr int16_t kAltitudeItem = 39;

TValueList* sRemoteList = nullptr;

void WriteRow(const TPreferences& prefs, const SPreferenceKey& row, TValueList& list)
{
    std::visit(
        [&](auto member) {
            const auto& value = prefs.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>)
                list.SetBoolRes(row.list, row.item, value, false);
            else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int32_t>)
                list.SetLongRes(row.list, row.item, int32_t(value), false);
            else if constexpr (std::is_same_v<T, int16_t>)
                list.SetShortRes(row.list, row.item, value, false);
            else if constexpr (std::is_same_v<T, double>)
                list.SetDoubleRes(row.list, row.item, value, 1, 18, false);
            else if constexpr (std::is_same_v<T, RGBColor>)
                list.SetColorRes(row.list, row.item, value, false);
            else
                list.SetStringRes(row.list, row.item, value, false);
        },
        row.field);
}
} // namespace

LStr255 EphemerisColumnKey(int32_t columnId)
{
    LStr255 key(kPrefKeysB, kEphemerisColumnKeyItem);
    key.AppendInteger(columnId);
    return key;
}

void TPreferences::SetHomeZoomOption(bool on)
{
    mHomeZoomOption = on;
    BroadcastMessage(msg_HomeZoomOptionChanged, 0, nullptr);
}

void TPreferences::SetRemotePreferenceList(TValueList* list) { sRemoteList = list; }

void TPreferences::Write(TValueList& list) const
{
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        if ((row.flags & kPrefSecret) != 0)
            list.RemoveValue(LStr255(row.list, row.item));
        else if ((row.flags & (kPrefNotWritten | kPrefInterfaceState)) == 0)
            WriteRow(*this, row, list);
    }
    if (sRemoteList != nullptr && sRemoteList != &list) {
        const bool allowed = sRemoteList->mAllowPlainWrites;
        sRemoteList->mAllowPlainWrites = true;
        sRemoteList->SetDoubleRes(kPrefKeysA, kAzimuthItem, mDefaultAzimuth, 1, 18, false);
        sRemoteList->SetDoubleRes(kPrefKeysA, kAltitudeItem, mDefaultAltitude, 1, 18, false);
        sRemoteList->mAllowPlainWrites = allowed;
    }
    mTimeStep.WriteValueList(list, LStr255(kValueListWords, kTimeStepKeyItem), LStr255());
    mPlacement.WriteValue(list, kPrefPlacementKeys, 1);
    WritePrefColours(list);
    for (const SEphemerisColumn& column : mEphemerisColumns)
        list.SetBool(EphemerisColumnKey(column.id), column.chosen, false);
}

void TPreferences::WriteInterfaceState(TValueList& list) const
{
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        if ((row.flags & kPrefInterfaceState) != 0)
            WriteRow(*this, row, list);
    }
}

void TPreferences::ReadLaunchState(const TValueList* list)
{
    if (list != nullptr)
        list->GetLongRes(kPrefKeysB, kLaunchCountItem, mLaunchCount);
}

void TPreferences::WriteLaunchState(TValueList& list) const
{
    list.SetLongRes(kPrefKeysB, kLaunchCountItem, mLaunchCount, false);
}

bool TPreferences::SameStoredValues(const TPreferences& other) const
{
    for (const SPreferenceKey& row : GetPreferenceKeys()) {
        const bool same = std::visit([&](auto member) { return this->*member == other.*member; }, row.field);
        if (!same)
            return false;
    }
    return mTimeStep == other.mTimeStep && mPlacement == other.mPlacement &&
           mEphemerisColumns == other.mEphemerisColumns;
}
