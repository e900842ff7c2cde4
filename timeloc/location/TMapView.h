#pragma once
// A picture view holding a body's map in equal-angle form (the width spans 360 degrees of
// longitude, longitude 0 on the centre line and +-180 degrees at both edges; the height 180
// degrees of latitude, the north pole at the top). It converts between a longitude and latitude
// on the body and a point of the view, frames the picture and shades the day and night sides of
// the body for the time of a scene. The location map view chooses the scene and the body.

#include "render/picture/TQTImageView.h"

struct TPolar;
class TScene;
class TSituation;

class TMapView : public TQTImageView {
public:
    // Width of the night side's gradient band, in pixels.
    static constexpr float kGradientDepth = 20.0f;

    explicit TMapView(LStream* stream) : TQTImageView(stream) {}
    ~TMapView() override = default;

    // The point of the view where the longitude and latitude (radians, body-fixed) lie; nothing
    // is clamped, so a place outside the visible window lies outside the frame.
    void LonLatToViewPoint(const TPolar& place, FPoint& outPoint) const;
    // The longitude [0, 2 pi) and latitude under the point (unclamped); the radius stays.
    void ViewPointToLonLat(FPoint point, TPolar& outPlace) const;

    // The outline, then the day and night sides.
    void DrawOverlay() override;

    TScene* GetScene() const { return mScene; }
    int32_t GetBodyID() const { return mBodyID; }

protected:
    // The situation whose bodies and time the day and night sides are drawn for: the scene's.
    virtual TSituation* GetShownSituation() const;
    void DrawDayAndNight();
    // The shading of one terminator segment towards the horizontal line at vBase. A segment
    // longer than half the map's width crosses the map's edges: with wrap it is drawn as two
    // copies shifted by the width, without it not at all. A segment neither of whose ends lies
    // across the frame is skipped.
    void DrawTerminatorBand(float vFrom, float hFrom, float vTo, float hTo, float vBase, bool wrap,
                            bool textured, bool gradient = false, float shade1 = 1.0f,
                            float shade2 = 0.5f);

    TScene* mScene = nullptr; // not owned
    int32_t mBodyID = 0;
};
