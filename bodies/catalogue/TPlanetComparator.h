#pragma once
// The order of the body database: planets, moons, 'sOxx' bodies and the Sun first, by the
// semi-major axis of their own orbit; then comets, satellites, asteroids and spacecraft by
// display name (bytes compared as unsigned); bodies of any other kind last; ties by address.
// Items are pointers to TStaticPlanet. It is a strict weak order, so std::sort may use it.

#include "platform/powerplant/LComparator.h"

class TStaticPlanet;

class TPlanetComparator : public LLongComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1,
                    uint32_t size2) const override;
    LComparator* Clone() const override { return new TPlanetComparator; }

    // Negative when body1 goes first, positive when body2 does, 0 only for the same body.
    static int32_t CompareBodies(const TStaticPlanet* body1, const TStaticPlanet* body2);
    // For std::sort.
    bool operator()(const TStaticPlanet* body1, const TStaticPlanet* body2) const
    {
        return CompareBodies(body1, body2) < 0;
    }

    // The shared instance.
    static TPlanetComparator* GetComparator();
};

// A fixed total order of distinct bodies by address; 0 only for the same body.
int32_t CompareBodyAddresses(const TStaticPlanet* body1, const TStaticPlanet* body2);
