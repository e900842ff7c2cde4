#pragma once
// The tracker of one press on the location map: the location moves to the longitude and
// latitude under the press and under every later position of the mouse while the button is
// held, the point kept inside the map's frame; the release changes nothing. On the Earth the
// time zone follows the place.

#include "astro/location/TLocationAssociationMixin.h"
#include "skyview/trackers/TTracker.h"

class TLocationMapView;

class TMapperCmd : public TTracker, public TLocationAssociationMixin {
public:
    TMapperCmd(const TPoint16& start, TLocationMapView* map, TLocation* location);
    ~TMapperCmd() override = default;

    void BeginTracking() override;
    // A moved mouse moves the location and draws the map at once.
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override {}

    // Sets the location to the longitude and latitude under the local point.
    void ApplyMapPoint(const FPoint& point);

private:
    TLocationMapView* mMap; // not owned
};
