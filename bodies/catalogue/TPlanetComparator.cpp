// The body database's sort order.

#include "bodies/catalogue/TPlanetComparator.h"

#include "bodies/elements/TKeplerianElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/strings/LString.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

// 0: planets, moons, 'sOxx' bodies and the Sun; 1: comets, satellites, asteroids, spacecraft;
// 2: any other kind.
int KindGroup(int32_t kind)
{
    switch (kind) {
    case kBodyPlanet:
    case kBodyMoon:
    case kBodyOtherSmall:
    case kBodySun:
        return 0;
    case kBodyComet:
    case kBodySatellite:
    case kBodyAsteroid:
    case kBodySpacecraft:
        return 1;
    default:
        return 2;
    }
}

// The body's own semi-major axis; a body without an element set, or with an axis that is not a
// number, goes after every other of its group.
double AxisKey(const TStaticPlanet* body)
{
    const TKeplerianElements* elements = body->GetElements();
    if (elements == nullptr)
        return std::numeric_limits<double>::infinity();
    const double axis = elements->GetSemiMajorAxis();
    return std::isnan(axis) ? std::numeric_limits<double>::infinity() : axis;
}

} // namespace

int32_t CompareBodyAddresses(const TStaticPlanet* body1, const TStaticPlanet* body2)
{
    const auto address1 = reinterpret_cast<std::uintptr_t>(body1);
    const auto address2 = reinterpret_cast<std::uintptr_t>(body2);
    return address1 < address2 ? -1 : (address1 > address2 ? 1 : 0);
}

int32_t TPlanetComparator::CompareBodies(const TStaticPlanet* body1, const TStaticPlanet* body2)
{
    if (body1 == body2)
        return 0;
    const int group1 = KindGroup(body1->GetKind());
    const int group2 = KindGroup(body2->GetKind());
    if (group1 != group2)
        return group1 < group2 ? -1 : 1;
    if (group1 == 0) {
        const double difference = AxisKey(body1) - AxisKey(body2);
        if (difference < 0.0)
            return -1;
        if (difference > 0.0)
            return 1;
    } else if (group1 == 1) {
        unsigned char name1[256] = {0};
        unsigned char name2[256] = {0};
        body1->GetDisplayName(name1);
        body2->GetDisplayName(name2);
        const int16_t order = LString::CompareBytes(name1 + 1, name2 + 1, name1[0], name2[0]);
        if (order != 0)
            return order;
    }
    return CompareBodyAddresses(body1, body2);
}

int32_t TPlanetComparator::Compare(const void* item1, const void* item2, uint32_t,
                                   uint32_t) const
{
    const TStaticPlanet* body1 = nullptr;
    const TStaticPlanet* body2 = nullptr;
    std::memcpy(&body1, item1, sizeof body1);
    std::memcpy(&body2, item2, sizeof body2);
    return CompareBodies(body1, body2);
}

TPlanetComparator* TPlanetComparator::GetComparator()
{
    static TPlanetComparator comparator;
    return &comparator;
}
