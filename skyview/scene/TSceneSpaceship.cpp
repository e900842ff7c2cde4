// The scene's side of the spaceship mode: the gaze the ship's orientation is taken from, the
// projector's switch that lets the observer's orientation turn the view, the object the view
// centres on (followed when the ship is left) and the rise of the observer into space, drawn
// frame by frame.

#include "skyview/scene/TScene.h"

#include "astro/location/FlightView.h"
#include "astro/location/TLocation.h"
#include "foundation/text/ModifierKeys.h"
#include "layers/selection/TSelection.h"
#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "platform/win32/WinUser.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>

namespace {

// The local frame of the gaze, and the drawing mode of a flight's frames.
constexpr int32_t kLocalFrame = 1;
constexpr uint8_t kFlightDrawMode = 2;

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
    // The scene as the location's flight sees it: frames drawn at once in mode 2, the flight
    // keys read from the live key table, and the gaze in the local frame.
    class TSceneFlightView : public TLocationFlightView
    {
    public:
        explicit TSceneFlightView(TScene& scene) : mScene(scene) {}
        double GetFrameSeconds() override { return mScene.GetFrameSeconds(); }
        bool BeginDirectDrawing() override { return mScene.BeginImmediateDraw(); }
        void EndDirectDrawing() override { mScene.EndImmediateDraw(); }
        void DrawFrameNow() override
        {
            mScene.ForceRedraw();
            mScene.DrawNowWithMode(kFlightDrawMode);
        }
        FlightKey PollFlightKeys() override
        {
            // A key tapped between two frames counts as well as one held.
            uint8_t key = 0;
            if (!CheckAbortKeys(key))
                return FlightKey::None;
            return key == 1 ? FlightKey::Stop : FlightKey::Finish;
        }
        void GetViewDirection(TPolar& out) override
        {
            TCartesian gaze(1.0, 0.0, 0.0);
            mScene.mProjector->GetGazeVector(kLocalFrame, gaze);
            out = TPolar(gaze);
            out.longitude = NormalizeAngle(out.longitude);
        }
        void SetViewDirection(const TPolar& direction) override
        {
            mScene.mProjector->SetGazeVector(kLocalFrame, TCartesian(direction), false);
        }

    private:
        TScene& mScene;
    };

    if (!std::isfinite(metres))
        return;
    if (!mInitialised || mIsCopy || mProjector == nullptr) {
        location.SetElevation(metres, true);
        ForceRedraw();
        return;
    }
    TSceneFlightView view(*this);
    location.FlyToElevation(view, metres);
    ForceRedraw();
}
