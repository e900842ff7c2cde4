// The online update check's settings in the preference list.
#include "app/UpdateCheckSettings.h"

#include "foundation/valuelist/TValueList.h"

namespace {
constexpr int16_t kKeys = 10108;
constexpr int16_t kLastCheckItem = 25;
constexpr int16_t kAutoCheckItem = 26;
constexpr int16_t kAskFirstItem = 38;
constexpr int16_t kIntervalItem = 40;
constexpr int16_t kConnectorItem = 46;
} // namespace

void UpdateCheckSettings::ReadSettings(const TValueList& list)
{
    double date = 0.0;
    if (list.GetDoubleRes(kKeys, kLastCheckItem, date))
        lastCheckJulianDate = date >= 0.0 ? date : 0.0; // NaN fails the test too
    list.GetBoolRes(kKeys, kAutoCheckItem, autoCheck);
    list.GetBoolRes(kKeys, kAskFirstItem, askFirst);
    list.GetLongRes(kKeys, kIntervalItem, intervalDays);
    list.GetLongRes(kKeys, kConnectorItem, connectorKind);
}

void UpdateCheckSettings::WriteSettings(TValueList& list) const
{
    list.SetDoubleRes(kKeys, kLastCheckItem, lastCheckJulianDate, 1, 18, false);
    list.SetBoolRes(kKeys, kAutoCheckItem, autoCheck, false);
    list.SetBoolRes(kKeys, kAskFirstItem, askFirst, false);
    list.SetLongRes(kKeys, kIntervalItem, intervalDays, false);
}

void UpdateCheckSettings::ResetUpdateSettings(bool editionChecksByDefault)
{
    autoCheck = editionChecksByDefault;
    intervalDays = 7;
    lastCheckJulianDate = 0.0;
    askFirst = true;
    connectorKind = 1;
}

UpdateCheckSettings& GetUpdateCheckSettings()
{
    static UpdateCheckSettings settings;
    return settings;
}
