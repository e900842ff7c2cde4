#pragma once
// A body's sky or horizon path: a ring of the latest points (a unit direction and the Julian
// date it was taken), the oldest overwritten once the ring holds its capacity, and its drawing
// as a line through the points with a dot and a time label at every n-th point. The storage
// grows with the points it holds, so a path of unlimited capacity costs only what it keeps; when
// memory runs out the path goes on as a full ring of what it has.

#include "math/TCartesian.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TBodyScene;
class TBodySituation;

class TPlanetPath
{
public:
    struct Point {
        TCartesian direction;
        double time = 0.0;
    };
    static_assert(sizeof(Point) == 32);

    // The capacity of a path while the planet options keep unlimited paths.
    static constexpr uint32_t kUnlimitedCapacity = 2147483645u;

    // An empty path; a capacity of 0 keeps it empty.
    explicit TPlanetPath(uint32_t capacity);

    // Appends a point, overwriting the oldest when full. From two points on, a point at the time
    // of the newest is dropped; false when dropped (or when nothing can be stored).
    bool AddPoint(const TCartesian& direction, double time);
    // Logical index 0 is the oldest point; false (nothing copied) outside the points held.
    bool FetchPoint(uint32_t index, Point& outPoint) const;
    void Clear();

    int32_t GetCount() const { return int32_t(mPoints.size()); }
    uint32_t GetCapacity() const { return mCapacity; }
    uint32_t GetRingStart() const { return mRingStart; }
    // The point at the logical index (0 <= index < count).
    const Point& GetPoint(int32_t index) const;
    // The points in storage order.
    const std::vector<Point>& GetStorage() const { return mPoints; }

    // Draws the path into the scene's picture: frame 1 and the horizon colour for a horizon
    // path, frame 5 and the sky colour for a sky path; the level is its switch's fade level.
    // The situation gives the settings, the label font and the observer's time zone.
    void Draw(TBodyScene& scene, TBodySituation* situation, bool horizon, double level) const;

private:
    // Appends when there is room and memory; false when the ring must overwrite instead.
    bool Append(const Point& point);

    std::vector<Point> mPoints;
    uint32_t mRingStart = 0;
    uint32_t mCapacity;
    bool mOutOfMemory = false;
};
