#pragma once
// Bodies by their distance from the Sun along the tree: the sum of the semi-major axes from the
// body up to (not including) the Sun, so a moon follows its planet. Ties and axes that are not
// numbers by address; a body on the way without an element set counts 0. 0 for a null item.

#include "platform/powerplant/LComparator.h"

class TStaticPlanet;

class TPlanetSemiMajorComparator : public LLongComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1,
                    uint32_t size2) const override;
    LComparator* Clone() const override { return new TPlanetSemiMajorComparator; }

    static int32_t CompareBodies(const TStaticPlanet* body1, const TStaticPlanet* body2);
    bool operator()(const TStaticPlanet* body1, const TStaticPlanet* body2) const
    {
        return CompareBodies(body1, body2) < 0;
    }
    // The summed axis of a body (AU): 0 for the Sun.
    static double DistanceKey(const TStaticPlanet* body);

    static TPlanetSemiMajorComparator* GetComparator();
};
