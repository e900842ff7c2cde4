// The constellation code's services from above.

#include "guides/constellations/ConstellationServices.h"

#include "prefs/TPreferences.h"

ConstellationServices& GetConstellationServices()
{
    static ConstellationServices services;
    return services;
}

TPreferences* GetLivePreferences()
{
    const auto& source = GetConstellationServices().preferences;
    return source ? source() : nullptr;
}

const TPreferences& GetAutoIdentifyPreferences()
{
    static const TPreferences defaults;
    const TPreferences* live = GetLivePreferences();
    return live != nullptr ? *live : defaults;
}

void SendDomeSettings()
{
    if (const auto& send = GetConstellationServices().sendDomeSettings)
        send();
}

void PlayConstellationSound(int16_t soundID)
{
    if (const auto& play = GetConstellationServices().playSound)
        play(soundID);
}
