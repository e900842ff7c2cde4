// The map link of a clicked place on the Earth: a web map of the place with the ground the view
// would cover seen straight down from the observer's height.
#include "solarsystem/selection/TPlanetSelection.h"

#include "astro/location/TLocation.h"
#include "framework/product/URLPlaceholders.h"
#include "layers/selection/TSearchQuery.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int16_t kAddressTexts = 10031;
constexpr int16_t kMapLinkItem = 26;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kEarthRadiusMetres = 6378140.0;
constexpr double kFallbackSpanDegrees = 5.0;

// Fixed point in the C locale's form, whatever the program's locale.
std::string Fixed(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return "0";
    std::string printed(text, result.ptr);
    // A rounding step below zero is written as zero, not "-0.0".
    if (printed.front() == '-' && printed.find_first_not_of("-0.") == std::string::npos)
        printed.erase(0, 1);
    return printed;
}

void ReplaceFirst(LString& ioText, const char* placeholder, const std::string& value)
{
    const LStr255 pattern(placeholder);
    const uint8_t at = ioText.Find(pattern, 1);
    if (at != 0)
        ioText.Replace(at, pattern.Length(), value.data(), uint8_t(value.size()));
}

} // namespace

void FillMapLink(LString& ioTemplate, const TPolar& point, double elevationMetres, double widthAngle,
                 double heightAngle)
{
    ReplaceFirst(ioTemplate, "_lat_", Fixed(point.latitude * kDegreesPerRadian, 6));
    double longitude = point.longitude * kDegreesPerRadian;
    if (longitude > 180.0)
        longitude = -(360.0 - longitude);
    ReplaceFirst(ioTemplate, "_long_", Fixed(longitude, 6));
    const double k = (kEarthRadiusMetres + elevationMetres) / kEarthRadiusMetres;
    const double a = k * std::sin(heightAngle / 2.0);
    const double b = k * std::sin(widthAngle / 2.0);
    double vertical = kFallbackSpanDegrees;
    double horizontal = kFallbackSpanDegrees;
    if (a <= 1.0 && b <= 1.0) { // false too for a value that is no number
        vertical = 2.0 * (std::asin(a) - heightAngle / 2.0) * kDegreesPerRadian;
        horizontal = 2.0 * (std::asin(b) - widthAngle / 2.0) * kDegreesPerRadian;
    }
    ReplaceFirst(ioTemplate, "_vfov_", Fixed(vertical, 1));
    ReplaceFirst(ioTemplate, "_hfov_", Fixed(horizontal, 1));
}

void TPlanetSelection::OpenMapLink(LayerScene* scene)
{
    auto* sky = dynamic_cast<TScene*>(scene);
    TSituation* situation = sky != nullptr ? sky->GetSituation() : nullptr;
    if (situation == nullptr || !HasWebAddressOpener())
        return;
    LStr255 link(kAddressTexts, kMapLinkItem);
    FillCommonURLPlaceholders(link);
    TLocation* location = situation->GetLocation();
    double width = 0.0, height = 0.0;
    sky->GetProjector().GetFieldOfView(width, height, false);
    FillMapLink(link, mSurfacePoint, location != nullptr ? location->GetElevation() : 0.0, width, height);
    OpenWebAddress(link); // only an http or https address, never through a shell
}
