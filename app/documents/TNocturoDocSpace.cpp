// A new space document without its view file starts in a spaceship above the observer's place.

#include "app/documents/TNocturoDoc.h"

#include "astro/TLocalizer.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <optional>

namespace {

// The ship rises only from bodies larger than 50 km (in AU) and from near their ground.
constexpr double kSmallestBodyRadiusAU = 3.342293562027895e-07;
constexpr double kHighestGroundElevation = 100.0;
constexpr double kDefaultHeightSetting = 250.0;
constexpr double kMetresPerHeightStep = 10.0 * 1000.0;
constexpr double kShipInterval = 1.0 / 30.0;

} // namespace

void TNocturoDoc::StartInSpaceship()
{
    const auto& make = GetSituationServices().makeSpaceshipLocation;
    if (!make)
        return; // no ship in this program: the fresh situation stays
    auto& services = GetDocumentServices();

    // The point H x 10 km above the observer, read with the elevation raised for a moment.
    std::optional<TCartesian> above;
    if (auto* ground = dynamic_cast<TPlanetLocation*>(mSituation->GetLocation())) {
        TSituationPlanet* body = ground->GetDynamicPlanet();
        const double elevation = ground->GetElevation();
        if (body != nullptr && body->GetRadius() > kSmallestBodyRadiusAU && elevation < kHighestGroundElevation) {
            double height = services.spaceshipHeightSetting ? services.spaceshipHeightSetting()
                                                            : kDefaultHeightSetting;
            if (!std::isfinite(height) || height <= 0)
                height = kDefaultHeightSetting;
            ground->SetElevation(elevation + height * kMetresPerHeightStep, false);
            TCartesian position;
            ground->GetPosition(kFrameOfDate, position);
            ground->SetElevation(elevation, false);
            above = position;
        }
    }

    TLocation* ship = make(TCartesian(), kIdentityMatrix);
    if (ship == nullptr)
        return;
    mSituation->SetLocation(ship, false, false);
    if (above)
        ship->SetPosition(kFrameOfDate, *above);
    if (services.runSpaceship)
        services.runSpaceship(*ship, kShipInterval);
    if (services.setBodySizeSwitch)
        services.setBodySizeSwitch(false);
}
