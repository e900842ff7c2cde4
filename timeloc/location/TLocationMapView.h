#pragma once
// The location map ('LoSu'): the map of the body a location stands on, with its day and night
// sides and the location marked by a red cross. A press and drag on the map moves the location
// (TMapperCmd). It follows its location as a listener (9600, 9601, 9603 reload the map) and
// takes the scene of its location dialog for the day and night sides.

#include "astro/location/TLocationAssociationMixin.h"
#include "platform/powerplant/LListener.h"
#include "timeloc/location/TMapView.h"

class TPlanetLocation;

class TLocationMapView : public TMapView, public LListener, public TLocationAssociationMixin {
public:
    static constexpr OSType kClassID = FourCC("LoSu");
    // Half the side of the marker's square, in pixels.
    static constexpr float kMarkerReach = 4.0f;

    explicit TLocationMapView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    // Leaves the location's list and stops listening.
    ~TLocationMapView() override;

    void OnCreationComplete() override;
    // The body of the location and the scene of the dialog the view sits in.
    void UpdateFromLocation();
    // Holds the location (not retained); a location on a body is listened to and its map shown.
    // Handing the held location again reloads the map, keeping zoom and centre.
    void SetLocation(TLocation* location) override;
    void ListenToMessage(TMessage& message) override;
    // Names the map of the location's body; a body without a map keeps the picture shown.
    void LoadMapForLocation(TPlanetLocation& location);
    // Moves the visible window onto the location, keeping the zoom.
    void CentreOnLocation();
    void GetLocationPoint(TPlanetLocation& location, FPoint& outPoint) const;

    void DrawOverlay() override;
    // Clears the place name and moves the location with the press and the drag.
    void ClickSelf(MouseDownRecord& record) override;

private:
    TPlanetLocation* GetPlanetLocation() const;
};
