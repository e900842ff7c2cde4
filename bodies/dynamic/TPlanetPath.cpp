#include "bodies/dynamic/TPlanetPath.h"

TPlanetPath::TPlanetPath(int32_t capacity) : mPoints(std::size_t(capacity > 0 ? capacity : 1)) {}

bool TPlanetPath::AddPoint(const TCartesian& direction, double time)
{
    if (mCount > 0 && GetPoint(mCount - 1).time == time)
        return false;
    mPoints[std::size_t(mNext)] = Point{direction, time};
    mNext = (mNext + 1) % GetCapacity();
    if (mCount < GetCapacity())
        ++mCount;
    return true;
}

void TPlanetPath::Clear()
{
    mNext = 0;
    mCount = 0;
}

const TPlanetPath::Point& TPlanetPath::GetPoint(int32_t index) const
{
    const int32_t first = mCount < GetCapacity() ? 0 : mNext;
    return mPoints[std::size_t((first + index) % GetCapacity())];
}
