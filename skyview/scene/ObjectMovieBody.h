#pragma once
// The body an object movie of the sky view circles. The solar-system layer, which knows bodies
// and their locations, gives the scene this much of one: the observer put on it and moved over
// it, and the object the view is aimed at while it is set up.

#include <cstdint>
#include <memory>

class TSelection;
class TSituation;

class TObjectMovieBody
{
public:
    virtual ~TObjectMovieBody() = default;
    // Puts the observer on the body (a location on it when the observer is elsewhere, at a
    // height that shows the whole body, the horizon off) in the local horizon's orientation.
    virtual void PlaceObserver(TSituation& situation) = 0;
    // The observer at the longitude and latitude (degrees) of the body.
    virtual void MoveObserver(TSituation& situation, double longitude, double latitude) = 0;
    // The object the view looks at before the first frame (null: none); the scene takes it.
    virtual std::unique_ptr<TSelection> MakeAimSelection() = 0;
};

// The views of an object movie: the frame's scale of the pane, the grid, and the tilt of its
// first and last rows (degrees).
struct SObjectMovieViews {
    double scale = 0.5;
    int16_t columns = 24;
    int16_t rows = 12;
    float maxTilt = 80.0f;
    float minTilt = -80.0f;
};
