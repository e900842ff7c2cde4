#pragma once
// The message a location broadcasts about itself, and the numbers of the location and body
// messages.

#include "platform/powerplant/TMessage.h"

class TLocation;

constexpr MessageT msg_SituationTookLocation = 9501;
constexpr MessageT msg_SurfaceCoordinatesChanged = 9601;
constexpr MessageT msg_ElevationChanged = 9602;
constexpr MessageT msg_BoundToOtherBody = 9603;
constexpr MessageT msg_TimeZoneChanged = 9710;
constexpr MessageT msg_LocationDying = 9720;
constexpr MessageT msg_PlanetDying = 9730;
constexpr MessageT msg_TimeChangedOnSmallBody = 10021;
constexpr MessageT msg_DaylightSavingChanged = 10114;

// A message number, two data words (0 for every location message) and the sending location.
class TLocationMessage : public TMessage
{
public:
    TLocationMessage(MessageT message, TLocation* location)
        : TMessage(message, 0, nullptr), mLocation(location)
    {
    }
    TLocation* GetLocation() const { return mLocation; }

private:
    TLocation* mLocation;
};
