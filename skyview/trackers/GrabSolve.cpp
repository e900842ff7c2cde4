#include "skyview/trackers/GrabSolve.h"

#include "astro/TLocalizer.h"
#include "foundation/text/Clamps.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxRounds = 18;

TPoint32 ToWindow(TProjector& projector, const TCartesian& direction)
{
    TPoint32 point{};
    projector.GazeFrameToWindowLong(direction, point);
    return point;
}

} // namespace

int32_t OrientationFrameOf(TScene& scene)
{
    TSituation* situation = scene.GetSituation();
    return situation != nullptr ? situation->GetLocalizer().GetOrientationFrame() : 1;
}

bool WindowToOrientationFrame(TScene& scene, const FPoint& point, TCartesian& outDirection)
{
    TProjector* projector = scene.GetProjectorPointer();
    return projector != nullptr && projector->WindowToGazeFrame(point, outDirection);
}

void GrabSolve(const TPoint16& target, const TCartesian& direction, TScene* scene)
{
    if (scene == nullptr || scene->GetProjectorPointer() == nullptr)
        return;
    TProjector& projector = scene->GetProjector();
    const TPolar p0(direction);
    const int32_t frame = OrientationFrameOf(*scene);
    const FPoint targetF{float(target.v), float(target.h)};
    double err = 100.0;
    double best = 10000.0;
    int count = 0;
    bool found = false;
    TPolar b(0.0, 0.0, 1.0);
    TPolar c(0.0, 0.0, 1.0);
    while (err > 1.0 && count < kMaxRounds) {
        ++count;
        TCartesian d;
        if (!projector.WindowToGazeFrame(targetF, d))
            break;
        const TPolar p1(d);
        double dLon = p1.longitude - p0.longitude;
        if (dLon > kPi)
            dLon -= 2.0 * kPi;
        else if (dLon < -kPi)
            dLon += 2.0 * kPi;
        const double dLat = p1.latitude - p0.latitude;
        // Beyond a pole of the frame, moving the pointer up turns the latitude the other way.
        bool crossed = false;
        if (p1.latitude > 0.0)
            crossed = target.v < ToWindow(projector, TCartesian(0.0, 0.0, 1.0)).v;
        else
            crossed = target.v > ToWindow(projector, TCartesian(0.0, 0.0, -1.0)).v;
        TPolar g;
        projector.GetDirection(g);
        c.longitude = g.longitude - dLon;
        c.radius = 1.0;
        const bool s = projector.IsFlippedVertically() ? !crossed : crossed;
        c.latitude = s ? g.latitude + dLat : g.latitude - dLat;
        const double lowest = scene->GetHorizonDip();
        projector.SetMinimumAltitude(lowest);
        ClampDouble(&c.latitude, lowest, kPi / 2.0);
        projector.SetGazePolar(frame, c, false);
        const TPoint32 w = ToWindow(projector, direction);
        err = double(std::llabs(int64_t(w.h) - target.h) + std::llabs(int64_t(w.v) - target.v));
        if (err < best) {
            best = err;
            b = c;
            found = true;
        }
    }
    projector.SetMinimumAltitude(scene->GetHorizonDip());
    if (found && (b.longitude != c.longitude || b.latitude != c.latitude))
        projector.SetGazePolar(frame, b, false);
}
