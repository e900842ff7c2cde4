#include "horizon/scenery/TFarHorizonProfile.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/streams/LStream.h"
#include "foundation/strings/LString.h"
#include "horizon/scenery/T3DHorizonDrawer.h"

namespace {

constexpr int16_t kKeywords = 10068;
constexpr int16_t kFarHorizonKeyword = 7;
// The Earth's equatorial radius in AU.
const double kEarthRadiusAU = 6378140.0 / 1000.0 * 6.68458712405579e-09;

} // namespace

TFarHorizonProfile::TFarHorizonProfile(const RGBColor& dayColour, const RGBColor& nightColour)
    : THorizonProfile(kEarthDistance, dayColour, nightColour, false)
{
}

double TFarHorizonProfile::DistanceForBody(double radiusAU, double sizeFactor)
{
    return radiusAU * kEarthDistance / (sizeFactor * kEarthRadiusAU);
}

double TFarHorizonProfile::GetDistance(const T3DHorizonDrawer* drawer) const
{
    TDynamicPlanet* planet = drawer != nullptr ? drawer->GetPlanet() : nullptr;
    if (planet == nullptr || !(planet->GetSizeFactor() > 0.0))
        return mDistance;
    return DistanceForBody(planet->GetRadius(), planet->GetSizeFactor());
}

void TFarHorizonProfile::WriteText(LStream& stream) const
{
    LStr255 line(kKeywords, kFarHorizonKeyword);
    line += " : ";
    AppendColours(line);
    stream.WriteBlock(line.Chars(), line.Length());
    stream.WriteBlock("\r\n\r\n\r\n", 6);
}
