// The semi-major order of bodies along the tree.

#include "bodies/catalogue/TPlanetSemiMajorComparator.h"

#include "bodies/catalogue/TPlanetComparator.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticPlanet.h"

#include <cmath>
#include <cstring>
#include <limits>

double TPlanetSemiMajorComparator::DistanceKey(const TStaticPlanet* body)
{
    double key = 0.0;
    for (; body != nullptr && body->GetIdentifier() != kSunIdentifier;
         body = body->GetParentBody()) {
        if (const TKeplerianElements* elements = body->GetElements())
            key += elements->GetSemiMajorAxis();
    }
    // Keys that are not numbers go last (among themselves by address).
    return std::isnan(key) ? std::numeric_limits<double>::infinity() : key;
}

int32_t TPlanetSemiMajorComparator::CompareBodies(const TStaticPlanet* body1,
                                                  const TStaticPlanet* body2)
{
    if (body1 == nullptr || body2 == nullptr)
        return 0;
    const double difference = DistanceKey(body1) - DistanceKey(body2);
    if (difference < 0.0)
        return -1;
    if (difference > 0.0)
        return 1;
    return CompareBodyAddresses(body1, body2);
}

int32_t TPlanetSemiMajorComparator::Compare(const void* item1, const void* item2, uint32_t,
                                            uint32_t) const
{
    const TStaticPlanet* body1 = nullptr;
    const TStaticPlanet* body2 = nullptr;
    std::memcpy(&body1, item1, sizeof body1);
    std::memcpy(&body2, item2, sizeof body2);
    return CompareBodies(body1, body2);
}

TPlanetSemiMajorComparator* TPlanetSemiMajorComparator::GetComparator()
{
    static TPlanetSemiMajorComparator comparator;
    return &comparator;
}
