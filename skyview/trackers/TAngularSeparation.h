#pragma once
// The measuring tool: from the mouse-down to the release, the angle on the sky between the start
// (the object under the mouse-down, else its direction) and the end (an object within 10 pixels
// of the pointer, else the pointer's direction), with the position angle on editions that show
// it and the distance in space between two objects that have positions. Nothing is stored.

#include "math/TCartesian.h"
#include "render/offscreen/TBlitter.h"
#include "skyview/trackers/TTracker.h"

#include <memory>

class LString;
class TSelection;

class TAngularSeparation : public TTracker
{
public:
    TAngularSeparation(const TPoint16& start, TScene* scene);
    ~TAngularSeparation() override;

    void DrawOverlay(TScene* scene) override;
    void BeginTracking() override;
    void ContinueTracking(const TPoint16& anchor, TPoint16& ioPoint, bool moved) override;
    void EndTracking() override;
    // Snaps the point onto an object within 10 pixels (not while Control is held); the point may
    // leave the pane.
    void ConstrainPoint(const TPoint16& anchor, TPoint16& ioPoint) override;
    bool HasFeedback() override { return !UsesOverlay(); }
    void DrawFeedback(const TPoint16& anchor, const TPoint16& point) override;
    void DrawInfo(const TPoint16& anchor, const TPoint16& point) override;
    bool IsSingleClick() override { return !mStartValid; }
    void SetInfoFont(int16_t size) override;
    bool UsesOverlay() const;

    // The label's texts.
    static void FormatSeparationText(double radians, LString& outText);
    static void FormatPositionAngleText(double radians, LString& outText);
    static void FormatDistanceText(double metres, LString& outText);

    // What one drawing step measures from the start to the end point.
    struct SMeasure {
        bool drawn = false;
        bool endValid = false;
        bool snapped = false;
        bool showAngle = false;
        bool showDistance = false;
        double separation = 0.0;
        double positionAngle = 0.0;
        double metres = 0.0;
        FPoint labelAt{};
    };
    SMeasure Measure(const FPoint& end, bool integerPath);

    bool IsStartValid() const { return mStartValid; }
    const TCartesian& GetStartDirection() const { return mStartDirection; }

private:
    void MeasureLabelBox();
    FPoint LabelOrigin(const FPoint& a, const FPoint& e, bool integerPath) const;
    void DrawLabel(const SMeasure& measure, bool gdi);

    TScene* mScene;
    bool mStartValid = true;
    TCartesian mStartDirection;
    std::unique_ptr<TSelection> mStartObject;
    std::unique_ptr<TBlitter> mLabelStore;
    int16_t mLabelWidth = 0;
    int16_t mLabelHeight = 0;
    TPoint32 mLabelOrigin{};
    int16_t mLineHeight = 0;
    FPoint mEndPoint{};
};
