#pragma once
// A body's trail: a ring of the latest points (a direction and the time it was taken), the
// oldest overwritten when the ring is full. The ring's memory grows with the points it holds, so
// a trail of unlimited capacity costs only what it keeps.

#include "math/TCartesian.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TPlanetPath
{
public:
    struct Point {
        TCartesian direction;
        double time = 0.0;
    };
    static_assert(sizeof(Point) == 32);

    // At least one point.
    explicit TPlanetPath(int32_t capacity);

    // Appends a point; a point at the time of the latest is ignored. false when ignored.
    bool AddPoint(const TCartesian& direction, double time);
    void Clear();

    int32_t GetCount() const { return mCount; }
    int32_t GetCapacity() const { return mCapacity; }
    // 0 is the oldest point held.
    const Point& GetPoint(int32_t index) const;

private:
    std::vector<Point> mPoints; // up to the capacity, filled in order until then
    int32_t mCapacity;
    int32_t mNext = 0;
    int32_t mCount = 0;
};
