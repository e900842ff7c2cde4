#include "guides/base/TGuideSegmentEnd.h"

#include "render/projection/TProjector.h"

#include <cmath>

void TGuideSegmentEnd::Project(TProjector& projector, const TCartesian& origin, int32_t frame)
{
    if (projected)
        return;
    projected = true;
    const TCartesian d{position.x - origin.x, position.y - origin.y, position.z - origin.z};
    distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (!std::isfinite(distance) || distance <= 0.0) {
        visible = false;
        return;
    }
    const TCartesian direction{d.x / distance, d.y / distance, d.z / distance};
    visible = projector.SkyToWindowF(frame, direction, windowPoint);
}
