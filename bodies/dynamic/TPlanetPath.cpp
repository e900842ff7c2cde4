#include "bodies/dynamic/TPlanetPath.h"

TPlanetPath::TPlanetPath(int32_t capacity) : mCapacity(capacity > 0 ? capacity : 1) {}

bool TPlanetPath::AddPoint(const TCartesian& direction, double time)
{
    if (mCount > 0 && GetPoint(mCount - 1).time == time)
        return false;
    if (mCount < mCapacity) {
        mPoints.push_back(Point{direction, time});
        ++mCount;
        mNext = mCount % mCapacity;
        return true;
    }
    mPoints[std::size_t(mNext)] = Point{direction, time};
    mNext = (mNext + 1) % mCapacity;
    return true;
}

void TPlanetPath::Clear()
{
    mPoints.clear();
    mNext = 0;
    mCount = 0;
}

const TPlanetPath::Point& TPlanetPath::GetPoint(int32_t index) const
{
    const int32_t first = mCount < mCapacity ? 0 : mNext;
    return mPoints[std::size_t((first + index) % mCapacity)];
}
