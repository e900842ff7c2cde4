#include "guides/base/TGuideSegmentEnd.h"

#include "guides/base/GuideSegmentCanvas.h"
#include "render/projection/TProjector.h"

#include <cmath>

namespace {

// Sets distance and flags; the unit direction goes to the projection, which gives visibility.
template <typename Projection>
void ProjectEnd(TGuideSegmentEnd& end, const TCartesian& origin, Projection&& project)
{
    if (end.projected)
        return;
    end.projected = true;
    const TCartesian d{end.position.x - origin.x, end.position.y - origin.y, end.position.z - origin.z};
    end.distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Below 1e-300 the direction's components may overflow.
    if (!std::isfinite(end.distance) || !(end.distance >= 1e-300)) {
        end.visible = false;
        return;
    }
    const TCartesian direction{d.x / end.distance, d.y / end.distance, d.z / end.distance};
    end.visible = project(direction, end.windowPoint);
}

} // namespace

void TGuideSegmentEnd::Project(TProjector& projector, const TCartesian& origin, int32_t frame)
{
    ProjectEnd(*this, origin,
               [&](const TCartesian& direction, FPoint& out) { return projector.SkyToWindowF(frame, direction, out); });
}

void TGuideSegmentEnd::Project(GuideSegmentCanvas& canvas, const TCartesian& origin, int32_t frame)
{
    ProjectEnd(*this, origin,
               [&](const TCartesian& direction, FPoint& out) { return canvas.Project(frame, direction, out); });
}
