// The scene's side of the spaceship mode: the gaze the ship's orientation is taken from, the
// projector's switch that lets the observer's orientation turn the view, the object the view
// centres on (followed when the ship is left) and the rise of the observer into space, drawn
// frame by frame.

#include "skyview/scene/TScene.h"

#include "astro/location/TLocation.h"
#include "layers/selection/TSelection.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames of the animated rise, and the lowest elevation its geometric steps start from.
constexpr int kRiseFrames = 40;
constexpr double kLowestRiseStart = 1.0; // metres

} // namespace

void TScene::GetGazeMatrix(TMatrix& out) const
{
    if (mProjector == nullptr) {
        out = kIdentityMatrix;
        return;
    }
    mProjector->GetMatrix(out);
}

void TScene::SetGazeVector(int32_t frame, const TCartesian& direction)
{
    if (mProjector == nullptr)
        return;
    const double length = direction.Length();
    if (!std::isfinite(length) || length <= 0.0)
        return; // no direction to aim along
    mProjector->SetGazeVector(frame, direction, true);
}

void TScene::SetOrientationSwitch(bool on)
{
    if (mProjector == nullptr)
        return;
    // On: the projector asks again whether the horizon may hold the centre (never in a
    // spaceship) and lays the projection out from the gaze's latitude. Off: the centre locks.
    if (on)
        mProjector->UpdateCentring();
    else
        mProjector->SetCentreUnlocked(false);
    ForceRedraw();
}

TSelection* TScene::CopyCentredObject()
{
    for (const THitCandidate* record : {&mExactHit, &mNearHit})
        if (record->candidate != nullptr)
            if (TSelection* copy = record->candidate->Clone())
                return copy;
    return nullptr;
}

void TScene::FlyToElevation(TLocation& location, double metres)
{
    if (!std::isfinite(metres))
        return;
    const double start = location.GetElevation();
    if (!std::isfinite(start) || metres <= start || !mInitialised || mIsCopy) {
        location.SetElevation(metres, true);
        ForceRedraw();
        return;
    }
    // Even steps on a logarithmic scale, eased at both ends: from the ground to twice a planet's
    // radius the observer is seen to lift off, then to climb faster and to slow down at the end.
    const double from = std::max(start, kLowestRiseStart);
    const double ratio = std::log(metres / from);
    for (int frame = 1; frame <= kRiseFrames; ++frame) {
        const double f = double(frame) / double(kRiseFrames);
        const double eased = f * f * (3.0 - 2.0 * f);
        const double height = frame == kRiseFrames ? metres : from * std::exp(ratio * eased);
        location.SetElevation(height, true);
        ForceRedraw();
        DrawNow();
    }
}
