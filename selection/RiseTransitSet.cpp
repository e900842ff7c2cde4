#include "selection/RiseTransitSet.h"

#include "astro/TLocalizer.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "astro/TFlowingTime.h"
#include "framework/shell/LCommander.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kLastJulianDateOfMostEditions = 38245309.5;
// Radians per Julian century into turns per day.
constexpr double kCenturyRateToTurnsPerDay = 36525.0 * nc::kTwoPi;
// The time tolerance unit of the searches (0.3 s).
constexpr double kTimeTolerance = 3.472222222222222e-06;
constexpr double kSiderealDayOfTheEarth = 0.9972695601851852;
// Refraction at the horizon of the Earth (34 arcminutes).
constexpr double kEarthHorizonRefraction = -0.0098908;
constexpr double kAUPerMetre = 6.684587124055793e-12;
// The least body radius (100 km) and the farthest observer (1.4 radii) the search serves.
constexpr double kLeastBodyRadius = 6.68458712405579e-07;
constexpr double kFarthestObserverRadii = 1.4;
constexpr double kLargestDiameter = 0.1;
constexpr int32_t kWalkSteps = 29;
constexpr int32_t kGoldenRounds = 40;
constexpr int32_t kBisections = 40;
constexpr double kGoldenC = 0.38196601;
constexpr double kGoldenR = 0.61803399;

std::unique_ptr<TSituation> sWorkSituation;
bool sSearching = false;

// Marks the work situation as busy for one search.
class StSearching {
public:
    StSearching() { sSearching = true; }
    ~StSearching() { sSearching = false; }
    StSearching(const StSearching&) = delete;
    StSearching& operator=(const StSearching&) = delete;
};

TPlanetLocation* PlanetLocationOf(TSituation* situation)
{
    return situation != nullptr ? dynamic_cast<TPlanetLocation*>(situation->GetLocation()) : nullptr;
}

const TStaticPlanet* StaticPlanetOf(TSituationPlanet* body)
{
    return body != nullptr ? dynamic_cast<const TStaticPlanet*>(body->GetStaticPlanet()) : nullptr;
}

int32_t ParentIdentifierOf(TSituationPlanet* body)
{
    TSituationPlanet* parent = body != nullptr ? body->GetParentPlanet() : nullptr;
    return parent != nullptr ? parent->GetIdentifier() : 0;
}

// The body a solar-system selection stands for in the situation (its key is the body's
// identifier), or null.
TSituationPlanet* SelectedBody(const TSelection& object, TSituation& situation)
{
    if (!object.IsSolarSystemBody())
        return nullptr;
    const auto identifier = int32_t(object.GetCatalogueIndex(&situation));
    return identifier > 0 ? situation.FindPlanet(identifier) : nullptr;
}

// A moon is followed from its own family only: from its planet, from a sister moon, and its
// planet from it. Bodies that go round the Sun, and the Sun, from anywhere.
bool IsWithinFamily(TSituationPlanet* selected, TSituationPlanet* observer)
{
    if (selected == nullptr || observer == nullptr)
        return true;
    const int32_t parent = ParentIdentifierOf(selected);
    if (parent == 0 || parent == kSunID)
        return true;
    const int32_t observerParent = ParentIdentifierOf(observer);
    return observerParent == parent || selected->GetIdentifier() == observerParent ||
           observer->GetIdentifier() == parent;
}

void SetAllToNoTime(SRiseTransitSet& outTimes)
{
    outTimes.rise = outTimes.transit = outTimes.set = NoRiseSetTime();
}

// Copies the caller's place and date into the work situation (the place only when it differs).
void TakeOverPlaceAndDate(TSituation& work, TSituation& caller, double julianDate)
{
    if (&work == &caller)
        return;
    TLocation* there = caller.GetLocation();
    TLocation* here = work.GetLocation();
    if (there != nullptr && (here == nullptr || !here->IsEqual(there)))
        work.SetLocation(there->Clone(), false, false);
    work.GetCurrentTime().SetJulianDate(julianDate);
}

// The numerical search in the work situation: altitudes, culminations, crossings.
class RiseSetSearch {
public:
    RiseSetSearch(const TSelection& object, TSituation& work, double dayLength)
        : mObject(object), mWork(work), mHorizon(GetRiseSetHorizonAltitude(&work)), mDayLength(dayLength)
    {
    }

    double Altitude(double t) { return GetAltitudeAt(mObject, mWork, t); }
    double AboveHorizon(double t) { return Altitude(t) - mHorizon; }
    double Horizon() const { return mHorizon; }

    // The upper (highest) or lower (lowest) culmination reached by going downhill in s * v from
    // t0; outDate is written in every case.
    bool FindCulmination(double t0, double& outDate, bool upper)
    {
        const double sign = upper ? -1.0 : 1.0;
        auto g = [&](double t) { return sign * AboveHorizon(t); };
        const double t1 = t0 + 0.0001 * mDayLength;
        const double g0 = g(t0);
        const double g1 = g(t1);
        double a = 0.0;
        double b = 0.0;
        double step = 0.0;
        double previous = 0.0;
        if (g0 > g1) {
            a = t0, b = t1, step = 0.05 * mDayLength, previous = g1;
        } else if (g0 < g1) {
            a = t1, b = t0, step = -0.05 * mDayLength, previous = g0;
        } else {
            outDate = t0;
            return false;
        }
        double c = b;
        double t = b;
        for (int32_t taken = 1;; ++taken) {
            if (taken > kWalkSteps) {
                outDate = b;
                return false;
            }
            t += step;
            step *= 1.04;
            const double value = g(t);
            if (value > previous) {
                c = t;
                break;
            }
            previous = value;
        }
        double tolerance = kTimeTolerance * (mDayLength > 1.0 ? mDayLength : 1.0);
        if (!upper && previous < -0.2)
            tolerance *= 20.0;

        double x0 = a;
        double x3 = c;
        double x1 = 0.0;
        double x2 = 0.0;
        if (std::fabs(c - b) > std::fabs(b - a)) {
            x1 = b;
            x2 = b + kGoldenC * (c - b);
        } else {
            x2 = b;
            x1 = b - kGoldenC * (b - a);
        }
        double f1 = g(x1);
        double f2 = g(x2);
        for (int32_t round = 0; std::fabs(x3 - x0) > tolerance; ++round) {
            if (round == kGoldenRounds) {
                outDate = x1;
                return false;
            }
            if (f2 < f1) {
                x0 = x1;
                x1 = x2;
                x2 = kGoldenR * x2 + kGoldenC * x3;
                f1 = f2;
                f2 = g(x2);
            } else {
                x3 = x2;
                x2 = x1;
                x1 = kGoldenR * x1 + kGoldenC * x0;
                f2 = f1;
                f1 = g(x1);
            }
        }
        outDate = f1 < f2 ? x1 : x2;
        return true;
    }

    // Walks from the culmination ioAbove in steps of a tenth of the day until the object stands
    // clearly below the horizon line (outBelow); ioAbove keeps the last date clearly above it and
    // above the target, so that a crossing of the target lies between the two.
    bool BracketHorizonCrossing(double& ioAbove, double& outBelow, bool forward, double target)
    {
        const double step = (forward ? 0.1 : -0.1) * mDayLength;
        outBelow = ioAbove;
        for (int32_t taken = 1; taken <= 7; ++taken) {
            outBelow += step;
            const double h = Altitude(outBelow);
            const double v = h - mHorizon;
            if (v > 0.01 && h > target)
                ioAbove = outBelow;
            if (v <= -0.03)
                return taken <= 6;
        }
        return false;
    }

    // The date between a and b at which the altitude reaches the target, to the tolerance; a
    // when the altitude does not cross it between them. The last midpoint otherwise.
    double BisectAltitudeCrossing(double a, double b, double tolerance, double target)
    {
        const double fa = Altitude(a) - target;
        const double fb = Altitude(b) - target;
        if (fa * fb >= 0.0 || !std::isfinite(fa * fb))
            return a;
        double x = fa < 0.0 ? a : b;
        double dx = (fa < 0.0 ? b : a) - x;
        double middle = x;
        for (int32_t halving = 0; halving < kBisections; ++halving) {
            dx *= 0.5;
            middle = x + dx;
            if (Altitude(middle) - target <= 0.0)
                x = middle;
            if (std::fabs(dx) < tolerance)
                return middle;
        }
        return middle;
    }

    // The rise (backward) or set (forward) of the transit; false when none is found.
    bool FindCrossing(double transit, double target, double tolerance, bool forward, double& outDate)
    {
        double above = transit;
        double below = transit;
        if (BracketHorizonCrossing(above, below, forward, target)) {
            outDate = forward ? BisectAltitudeCrossing(above, below, tolerance, target)
                              : BisectAltitudeCrossing(below, above, tolerance, target);
            return true;
        }
        double lowest = 0.0;
        const double from = transit + (forward ? 0.25 : -0.25) * mDayLength;
        if (FindCulmination(from, lowest, false)) {
            const double h = Altitude(lowest);
            if (h - mHorizon < 0.0 && h < target) {
                outDate = forward ? BisectAltitudeCrossing(transit, lowest, tolerance, target)
                                  : BisectAltitudeCrossing(lowest, transit, tolerance, target);
                return true;
            }
        }
        return false;
    }

private:
    const TSelection& mObject;
    TSituation& mWork;
    double mHorizon;
    double mDayLength;
};

// What the observer must be for any answer: on a body of at least 100 km, on its surface mode 0,
// within 1.4 radii of its centre, and the object within reach (the family rule). The observer's
// body, or null for status 1.
TSituationPlanet* ServedObserverBody(const TSelection& object, TSituation* situation)
{
    TPlanetLocation* location = PlanetLocationOf(situation);
    if (location == nullptr || location->GetSurfaceMode() != 0)
        return nullptr;
    TSituationPlanet* body = location->GetDynamicPlanet();
    if (body == nullptr)
        return nullptr;
    const double radius = body->GetRadius();
    if (!(radius >= kLeastBodyRadius))
        return nullptr;
    const double fromCentre = radius + location->GetElevation() * kAUPerMetre;
    if (fromCentre > kFarthestObserverRadii * radius)
        return nullptr;
    if (!IsWithinFamily(SelectedBody(object, *situation), body))
        return nullptr;
    return body;
}

int32_t Search(const TSelection& object, TSituation& caller, double t0, double horizonAltitude,
               SRiseTransitSet& outTimes)
{
    if (sSearching)
        return outTimes.status = 1;
    TSituation* work = GetRiseSetWorkSituation();
    if (work == nullptr)
        return outTimes.status = 1;
    StSearching searching;
    TakeOverPlaceAndDate(*work, caller, t0);

    const double dayLength = GetApparentDayLength(object, *work);
    if (!(dayLength > 0.0) || !std::isfinite(dayLength))
        return outTimes.status = 1;
    RiseSetSearch search(object, *work, dayLength);

    double transit = 0.0;
    if (!search.FindCulmination(t0, transit, true))
        return outTimes.status = 1;
    double threshold = search.Horizon();
    if (horizonAltitude != kObjectsOwnHorizon)
        threshold = std::clamp(horizonAltitude, 0.0, nc::kHalfPi);
    if (!(search.Altitude(transit) >= threshold))
        return outTimes.status = 3;

    const double tolerance = kTimeTolerance * (dayLength > 1.0 ? std::sqrt(dayLength) : 1.0);
    float diameter = object.GetApparentDiameter(work);
    if (!(diameter > 0.0f))
        diameter = 0.0f;
    const double target = threshold - std::min(double(diameter), kLargestDiameter) / 2.0;

    double rise = 0.0;
    double set = 0.0;
    const bool rises = search.FindCrossing(transit, target, tolerance, false, rise);
    const bool sets = search.FindCrossing(transit, target, tolerance, true, set);
    outTimes.transit = transit;
    if (rises && sets) {
        outTimes.rise = rise;
        outTimes.set = set;
        return outTimes.status = 0;
    }
    if (rises) {
        outTimes.rise = rise;
        return outTimes.status = 4;
    }
    if (sets) {
        outTimes.set = set;
        return outTimes.status = 5;
    }
    outTimes.rise = 0.0;
    outTimes.set = 0.0;
    return outTimes.status = 2;
}

} // namespace

double NoRiseSetTime()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr ? product->GetLastJulianDate() : kLastJulianDateOfMostEditions;
}

double GetRiseSetHorizonAltitude(TSituation* situation)
{
    TPlanetLocation* location = PlanetLocationOf(situation);
    TSituationPlanet* body = location != nullptr ? location->GetDynamicPlanet() : nullptr;
    if (body == nullptr)
        return 0.0;
    const double radius = body->GetRadius();
    // The dip counts from the least height an observer stands at (a metre on the surface).
    const double standing = location->GetSurfaceMode() == 0 ? location->GetMinimumElevation() : 0.0;
    const double height = std::max(location->GetElevation() - standing, 0.0) * kAUPerMetre;
    double dip = 0.0;
    if (radius > 0.0 && height > 0.0)
        dip = std::asin(std::clamp(radius / (radius + height), 0.0, 1.0)) - nc::kHalfPi;
    const double refraction = body->GetIdentifier() == kEarthID ? kEarthHorizonRefraction : 0.0;
    return refraction + dip;
}

double GetAltitudeAt(const TSelection& object, TSituation& situation, double julianDate)
{
    if (PlanetLocationOf(&situation) == nullptr)
        return 0.0;
    situation.GetCurrentTime().SetJulianDate(julianDate);
    TCartesian native;
    object.GetNativePosition(&situation, native);
    TCartesian local;
    situation.GetLocalizer().ConvertVector(kFrameJ2000, kFrameLocal, native, local);
    return TPolar(local).latitude;
}

double GetApparentDayLength(const TSelection& object, TSituation& situation)
{
    TPlanetLocation* location = PlanetLocationOf(&situation);
    const TStaticPlanet* observer = location != nullptr ? StaticPlanetOf(location->GetDynamicPlanet()) : nullptr;
    if (observer == nullptr)
        return 0.0;
    const double rotation = std::fabs(observer->GetRotationRate(0.0));
    const double orbit = std::fabs(observer->GetPerihelionAngularRate());
    double own = 0.0;
    if (object.IsSolarSystemBody())
        if (const TStaticPlanet* selected = StaticPlanetOf(SelectedBody(object, situation)))
            own = std::fabs(selected->GetPerihelionAngularRate()) / kCenturyRateToTurnsPerDay;
    return 1.0 / ((rotation + orbit) / kCenturyRateToTurnsPerDay + own);
}

int32_t ComputeFixedRiseTransitSet(const TSelection& object, TSituation* situation, double horizonAltitude,
                                   SRiseTransitSet& ioTimes)
{
    TPlanetLocation* location = PlanetLocationOf(situation);
    TSituationPlanet* body = location != nullptr ? location->GetDynamicPlanet() : nullptr;
    // The sidereal day below is the Earth's: elsewhere the closed form would be wrong.
    if (body == nullptr || body->GetIdentifier() != kEarthID)
        return ioTimes.status = 1;
    TTime& time = situation->GetCurrentTime();
    const double julianDate = time.GetJulianDate();
    double altitude = GetRiseSetHorizonAltitude(situation);
    if (horizonAltitude != kObjectsOwnHorizon)
        altitude = horizonAltitude;
    TPolar place;
    if (!object.GetPosition(situation, kFrameOfDate, place))
        return ioTimes.status = 1;
    const double latitude = location->GetLatitude();
    const double theta = body->GetRotationAngle(time.GetCenturiesTT(), location->GetLongitude());
    if (!std::isfinite(theta) || !std::isfinite(place.longitude) || !std::isfinite(place.latitude))
        return ioTimes.status = 1;
    // The fraction of a turn to the meridian, within half a turn either way. The rotation angle is
    // of universal time, so no drift term follows.
    double turns = (place.longitude - theta) / nc::kTwoPi;
    turns -= std::floor(turns + 0.5);
    ioTimes.transit = julianDate + kSiderealDayOfTheEarth * turns;
    const double c = (std::sin(altitude) - std::sin(latitude) * std::sin(place.latitude)) /
                     (std::cos(latitude) * std::cos(place.latitude));
    if (c >= 1.0)
        return ioTimes.status = 3;
    if (c <= -1.0)
        return ioTimes.status = 2;
    const double halfArc = (nc::kHalfPi - std::asin(c)) * kSiderealDayOfTheEarth / nc::kTwoPi;
    ioTimes.rise = ioTimes.transit - halfArc;
    ioTimes.set = ioTimes.transit + halfArc;
    return ioTimes.status = 0;
}

int32_t ComputeRiseTransitSetFrom(const TSelection& object, TSituation* situation, double julianDate,
                                  double horizonAltitude, SRiseTransitSet& outTimes)
{
    SetAllToNoTime(outTimes);
    outTimes.status = 1;
    if (ServedObserverBody(object, situation) == nullptr || !std::isfinite(julianDate))
        return 1;
    return Search(object, *situation, julianDate, horizonAltitude, outTimes);
}

int32_t ComputeRiseTransitSet(const TSelection& object, TSituation* situation, double horizonAltitude, bool quick,
                              SRiseTransitSet& outTimes)
{
    SetAllToNoTime(outTimes);
    outTimes.status = 1;
    TSituationPlanet* body = ServedObserverBody(object, situation);
    if (body == nullptr)
        return 1;
    const double t0 = situation->GetCurrentTime().GetJulianDate();
    if (quick && object.IsFixedObject() && body->GetIdentifier() == kEarthID)
        return ComputeFixedRiseTransitSet(object, situation, horizonAltitude, outTimes);
    return Search(object, *situation, t0, horizonAltitude, outTimes);
}

TSituation* GetRiseSetWorkSituation()
{
    if (!sWorkSituation) {
        sWorkSituation = std::make_unique<TSituation>(LCommander::GetTopCommander(), true);
        // Its own clock: the trial dates must never move the windows' shared time.
        sWorkSituation->UseSharedTime(false);
    }
    return sWorkSituation.get();
}

TSituation* TakeOverWorkSituation(TSituation& caller, double julianDate)
{
    if (sSearching)
        return nullptr;
    TSituation* work = GetRiseSetWorkSituation();
    if (work == &caller)
        work->GetCurrentTime().SetJulianDate(julianDate);
    else
        TakeOverPlaceAndDate(*work, caller, julianDate);
    return work;
}

void DeleteRiseSetWorkSituation()
{
    sWorkSituation.reset();
}
