#include "skyview/trackers/DragRotation.h"

#include "astro/TLocalizer.h"
#include "astro/location/LocationServices.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/draw/BodyDisplay.h"
#include "foundation/text/ModifierKeys.h"
#include "layers/framework/TLayer.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kPoleLimit = 1.5184364492350666; // 87 degrees
constexpr double kFineSpeed = 0.1;
constexpr double kDefaultSpeed = 2.5;

// The projector's frame matrices as a location sees them.
class TProjectorLocationView : public TLocationView
{
public:
    explicit TProjectorLocationView(TProjector& projector) : mProjector(projector) {}
    bool IsTrackingObject() const override { return false; }
    bool IsHorizonGaze() const override { return true; }
    double GetGazeLatitude() const override { return 0.0; }
    void SetGazeLatitude(int32_t, double, bool) override {}
    void GetFrameMatrix(int32_t frame, TMatrix& out) override { mProjector.GetFrameMatrix(frame, out); }

private:
    TProjector& mProjector;
};

double DragSpeed(TSituation& situation)
{
    if (const auto* display = dynamic_cast<const TBodyDisplay*>(situation.GetPlanetLayer())) {
        const double speed = display->GetHandlerSettings().trackerStepFactor;
        if (std::isfinite(speed) && speed > 0.0)
            return speed;
    }
    return kDefaultSpeed;
}

// The window point lifted onto the sphere whose radius is the frame's diagonal, in the view's
// coordinates (down, left, along the gaze).
TCartesian Lift(const FPoint& p, double centreV, double centreH, double diagonal2)
{
    const double v = double(p.v) - centreV;
    const double h = centreH - double(p.h);
    const double d2 = v * v + h * h;
    TCartesian lifted(v, h, d2 < diagonal2 ? std::sqrt(diagonal2 - d2) : 0.0);
    lifted.Normalize();
    return lifted;
}

void ClampLatitude(TCartesian& ioVector)
{
    TPolar polar(ioVector);
    polar.latitude = std::clamp(polar.latitude, -kPoleLimit, kPoleLimit);
    ioVector = TCartesian(polar);
}

} // namespace

void ComputeDragRotation(TScene* scene, const FPoint& from, const FPoint& to, TMatrix& ioRotation)
{
    if (scene == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    double speed = situation != nullptr ? DragSpeed(*situation) : kDefaultSpeed;
    if (IsCommandKeyDown()) {
        speed = kFineSpeed;
    } else if (auto* planet = dynamic_cast<TPlanetLocation*>(situation != nullptr ? situation->GetLocation() : nullptr)) {
        if (TSituationPlanet* body = planet->GetDynamicPlanet()) {
            const double radius = body->GetRadius() * kMetresPerAU;
            const double elevation = planet->GetElevation();
            if (radius > 0.0 && elevation < radius)
                speed = std::clamp(speed * 4.0 * elevation / radius, std::min(kFineSpeed, speed), speed);
        }
    }
    FRect frame;
    scene->GetLocalFrameF(frame);
    const double height = double(frame.bottom) - frame.top;
    const double width = double(frame.right) - frame.left;
    const double diagonal2 = width * width + height * height;
    const double centreV = (double(frame.top) + frame.bottom) / 2.0;
    const double centreH = (double(frame.left) + frame.right) / 2.0;
    const TCartesian f = Lift(from, centreV, centreH, diagonal2);
    const TCartesian t = Lift(to, centreV, centreH, diagonal2);
    TCartesian axis;
    axis.SetCross(f, t);
    const double length = std::min(axis.Length(), 1.0);
    if (length == 0.0)
        return; // the same point: no turn
    const double theta = std::atan2(length, std::sqrt(1.0 - length * length));
    axis.Normalize();
    ioRotation = TMatrix(axis, theta * speed);
}

void ApplyDragRotation(TScene* scene, const TMatrix* rotation)
{
    if (scene == nullptr || rotation == nullptr)
        return;
    TSituation* situation = scene->GetSituation();
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    if (location == nullptr)
        return;
    TProjector& projector = scene->GetProjector();
    TProjectorLocationView view(projector);
    TMatrix dragFrame; // drag frame to view
    location->GetDragFrame(&view, dragFrame);
    const TMatrix moved(*rotation, dragFrame);
    TCartesian position;
    location->GetDragPosition(position);
    TCartesian inView;
    inView.SetRotated(dragFrame, position);
    TCartesian turned;
    turned.SetInverseRotated(moved, inView);
    if (situation->GetLocalizer().GetOrientationMode() == cmd_OrientLocal) {
        ClampLatitude(turned);
    } else {
        // The pole limit lies in the view's orientation frame.
        TMatrix gaze; // orientation frame to view
        projector.GetMatrix(gaze);
        TCartesian viewVector;
        viewVector.SetRotated(dragFrame, turned);
        TCartesian oriented;
        oriented.SetInverseRotated(gaze, viewVector);
        ClampLatitude(oriented);
        viewVector.SetRotated(gaze, oriented);
        turned.SetInverseRotated(dragFrame, viewVector);
    }
    location->SetDragPosition(turned);
}
