#pragma once
// A trajectory body in a situation: its position interpolated in its description's table of
// timed points (relative to its parent, the Sun, in ecliptic J2000 coordinates), or on the surface
// of a named body before and after the table; and its trajectory drawn in place of an orbit, the
// table projected into the window, thinned, split into visible strips and shaded by distance.

#include "bodies/dynamic/TDynamicPlanet.h"
#include "math/Points.h"
#include "math/TCartesian.h"
#include "render/colour/TGLColour.h"

#include <cstdint>
#include <string>
#include <vector>

class TStaticXYZPlanet;

// One point of the trajectory being drawn.
struct STrajectoryDrawPoint
{
    double time = 0.0;     // centuries from J2000.0
    double distance = 0.0; // from the observer, AU
    FPoint windowPoint;
    bool inside = false;    // the window point lies in the window
    bool projected = false; // the projector took the direction
    TGLColour colour;
    TCartesian position;  // from the observer, AU, J2000 equator
    TCartesian direction; // unit vector of position
    bool stripStart = false;
    bool stripEnd = false;
    bool removed = false;
    bool current = false; // the body's own place now
};

class TDynamicXYZPlanet : public TDynamicPlanet
{
public:
    TDynamicXYZPlanet(TStaticPlanet* description, int32_t identifier, int32_t parentIdentifier,
                      TBodySituation* situation);

    // The position relative to the parent at t (centuries), ecliptic J2000 (AU): interpolated in
    // the table inside the lifetime, the start or end anchor outside it; zero without a table, for
    // a NaN time, and after the table of a body whose life ends with it.
    TCartesian& InterpolatePosition(TCartesian& out, double t);
    // The place on the surface of the body named name at the site (latitude, longitude),
    // ecliptic J2000 relative to the Sun; zero when no body of that name is in the situation.
    // Another spacecraft gives its own position and marks this body's position unavailable.
    void GetAnchorPosition(TCartesian& out, const std::string& name, const TPolar& site);

    void DrawOrbit(TBodyScene& scene, int32_t pass) override;
    void PrepareOrbit(TBodyScene&) override {}
    void ComputeOrbitPosition() override;
    double GetSemiMajorAxis() override;
    void UpdateOrbitPosition() override;
    void UpdateForTime(double accuracy) override;

    // The steps of the trajectory drawing, in their order.
    bool BuildTrajectoryPoints(TBodyScene& scene);
    bool ProjectTrajectoryPoint(TBodyScene& scene, const TCartesian& offset,
                                const TCartesian& position, STrajectoryDrawPoint& out) const;
    void InsertCurrentPoint(TBodyScene& scene, const TCartesian& offset, double width,
                            double height, double time);
    void DropHiddenRuns();
    void MarkStrips();
    void DropClosePoints();
    void DropStraightPoints();
    void ShadeTrajectory(TBodyScene& scene, double time);

    const std::vector<STrajectoryDrawPoint>& GetTrajectoryPoints() const { return mPoints; }
    int32_t GetBracketLow() const { return mBracketLow; }
    int32_t GetBracketHigh() const { return mBracketHigh; }

private:
    const TStaticXYZPlanet* Table() const;
    // The situation's time in universal-time centuries (the table's clock); the compute time
    // without a situation.
    double TableTime() const;
    void Compact();

    int32_t mBracketLow = 0;
    int32_t mBracketHigh = 0;
    std::vector<STrajectoryDrawPoint> mPoints;
};
