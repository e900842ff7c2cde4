// The home location holder and the start-up step that fills it.

#include "astro/location/HomeLocation.h"

#include "astro/location/LocationRecords.h"
#include "astro/location/LocationServices.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TimeZones.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/powerplant/LException.h"

namespace {

TPlanetLocation* gDefaultPlanetLocation = nullptr; // owned
bool gDefaultPlanetLocationSet = false;

void ReplaceHomeLocation(TPlanetLocation* location)
{
    TPlanetLocation* old = gDefaultPlanetLocation;
    gDefaultPlanetLocation = location;
    if (old != nullptr)
        old->Release();
}

bool CarriesPlanetRecord(TValueList& list)
{
    LStr255 kind;
    return LocationKindOf(list, kind) &&
           LString::CompareBytes(kind.Chars(), LStr255(kLocationKeyList, 4).Chars(),
                                 kind.Length(), LStr255(kLocationKeyList, 4).Length()) == 0;
}

void ApplyComputerZone(TPlanetLocation& location)
{
    int32_t seconds = 0;
    bool daylight = false;
    LStr255 name;
    GetComputerTimeZone(seconds, daylight, name);
    location.SetDaylightSaving(daylight);
    if (daylight)
        seconds -= 3600;
    location.SetTimeZoneSeconds(seconds);
}

// The stored home location, or null when the record is absent or stands off the Earth.
TPlanetLocation* ReadStoredHomeLocation(TValueList* preferences)
{
    if (preferences == nullptr || !CarriesPlanetRecord(*preferences))
        return nullptr;
    auto* location = new TPlanetLocation(kEarthID);
    location->ReadFromValueList(*preferences);
    if (!location->IsOnEarth()) {
        location->Release();
        return nullptr;
    }
    TLocationApplication* application = location_services::GetApplication();
    if (application == nullptr || application->IsAutomaticTimeZoneOn())
        ApplyComputerZone(*location);
    return location;
}

} // namespace

void InitHomeLocation(TValueList* preferences)
{
    if (TPlanetLocation* stored = ReadStoredHomeLocation(preferences)) {
        ReplaceHomeLocation(stored);
        return;
    }
    ReplaceHomeLocation(NewHomeLocationFromComputer());
    if (!location_services::AsksHomeLocationAtFirstRun())
        return;
    if (TLocationApplication* application = location_services::GetApplication())
        application->RunHomeLocationPrompt(*gDefaultPlanetLocation);
}

bool SetDefaultPlanetLocation(TLocation* location)
{
    auto* planet = dynamic_cast<TPlanetLocation*>(location);
    if (planet == nullptr)
        return false;
    // The copy is taken first, so the held home location itself may be passed.
    auto* copy = static_cast<TPlanetLocation*>(planet->Clone());
    ReplaceHomeLocation(copy);
    gDefaultPlanetLocationSet = true;
    if (TLocationApplication* application = location_services::GetApplication())
        application->NotifyHomeLocation();
    return true;
}

TPlanetLocation* GetDefaultPlanetLocation()
{
    ThrowIfNil(gDefaultPlanetLocation);
    TLocation* copy = gDefaultPlanetLocation->Clone();
    auto* planet = dynamic_cast<TPlanetLocation*>(copy);
    if (planet == nullptr) {
        if (copy != nullptr)
            copy->Release();
        ThrowError(err_NilPointer);
    }
    return planet;
}

void WriteHomeLocation(TValueList* preferences)
{
    if (preferences == nullptr || !gDefaultPlanetLocationSet || gDefaultPlanetLocation == nullptr)
        return;
    gDefaultPlanetLocation->WriteToValueList(*preferences);
}

bool ReadHomeLocationFromPreferences(TValueList& preferences)
{
    if (gDefaultPlanetLocation == nullptr || !CarriesPlanetRecord(preferences))
        return false;
    // Read into a copy: a list that would take the home location off the Earth changes nothing.
    auto* copy = static_cast<TPlanetLocation*>(gDefaultPlanetLocation->Clone());
    copy->ReadFromValueList(preferences);
    if (!copy->IsOnEarth()) {
        copy->Release();
        return false;
    }
    ReplaceHomeLocation(copy);
    return true;
}

TPlanetLocation* GetHomeLocationInPlace() { return gDefaultPlanetLocation; }

bool IsHomeLocationSet() { return gDefaultPlanetLocationSet; }

void DisposeHomeLocation()
{
    ReplaceHomeLocation(nullptr);
    gDefaultPlanetLocationSet = false;
}
