#pragma once
// A body of the situation's tree by its identifier, as the rise and set code asks about it: its
// apparent direction from the observer and the angle of its disc. The night test makes one of the
// Sun; tests make them of any body. It holds no body, only the identifier, and finds the body again
// in whatever situation it is asked for.

#include "layers/selection/BodySelection.h"
#include "layers/selection/TSelection.h"

#include <cstdint>

class TDynamicPlanet;

class TBodyTimesSelection : public TSelection, public TBodySelection
{
public:
    explicit TBodyTimesSelection(int32_t bodyID);

    TSelection* Clone() const override { return new TBodyTimesSelection(*this); }
    bool IsEqual(const TSelection& other) const override;
    // Frame 4, AU from the observer; zero when the situation has no such body.
    void GetNativePosition(SelectionSituation* situation, TCartesian& outPosition) const override;
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return uint32_t(mBodyID); }
    // The angle of the body's disc (radians); -999.0 without the body.
    float GetApparentDiameter(SelectionSituation* situation) const override;
    bool IsSolarSystemBody() const override { return true; }
    bool IsFixedObject() const override { return false; }
    int16_t GetBodyCode() const override { return int16_t(mBodyID); }
    int32_t GetBodyID() const { return mBodyID; }
    int32_t GetBodyIdentifier() const override { return mBodyID; }

protected:
    TBodyTimesSelection(const TBodyTimesSelection& other) = default;

private:
    TDynamicPlanet* FindBody(SelectionSituation* situation) const;

    int32_t mBodyID;
};
