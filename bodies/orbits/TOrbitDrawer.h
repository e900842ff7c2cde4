#pragma once
// The drawn orbit of one body around its parent in one frame: the conic sampled into a ring of
// window points (four start points, the two points on the view axis's line, the two points that
// split the far arc from the near one, the node and pericentre marks), refined in the window
// until the straight segments follow the projected curve, coloured with the body's orbit colour
// dimmed with distance, and drawn in two passes: the far arc before the parent body, the near arc
// after it. Open orbits (e > 0.99999) are drawn out to 50 AU from the parent.
//
// Lengths in AU, angles in radians, window points in pixels {v, h}.

#include "math/Points.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "render/colour/TGLColour.h"

#include <cstdint>

class TBodyScene;
class TDynamicPlanet;
class TOrbitPoint;
class TProjector;
struct SPlanetHandlerSettings;

// Eccentricities above this draw as open orbits.
constexpr double kOpenOrbitLimit = 0.99999; // the element sets' kOpenOrbitEccentricity
// An open orbit is drawn out to this distance from its centre body (AU).
constexpr double kOpenOrbitReach = 50.0;

class TOrbitDrawer {
public:
    // The body must have been prepared for its scene (elements, orbit matrix, scene) and have a
    // parent of the situation. inverted: the scene draws dark on light; level: the orbit
    // switch's fade level, the colour's alpha.
    TOrbitDrawer(TDynamicPlanet& body, bool marksOn, int32_t markSize, bool inverted,
                 double level);
    virtual ~TOrbitDrawer();
    TOrbitDrawer(const TOrbitDrawer&) = delete;
    TOrbitDrawer& operator=(const TOrbitDrawer&) = delete;

    // Pass 1 draws the far arc, pass 2 the near arc, each with its marks; any other pass draws
    // nothing.
    void Draw(int32_t pass);

    // ---- What the points read ----
    bool IsOpen() const { return mOpen; }
    double GetSize() const { return mSize; }
    double GetMinorAxis() const { return mMinorAxis; }
    double GetEccentricity() const { return mEccentricity; }
    const TMatrix& GetOrbitMatrix() const { return mOrbitMatrix; }
    const TCartesian& GetCentralPosition() const { return mCentralPosition; }
    TProjector& GetProjector() const { return *mProjector; }
    TBodyScene& GetScene() const { return *mScene; }
    const FPoint& GetViewCentre() const { return mViewCentre; }
    double GetViewRadius() const { return mViewRadius; }
    const FRect& GetClipRect() const { return mClipRect; }
    bool AreMarksOn() const { return mMarksOn; }
    int32_t GetMarkSize() const { return mMarkSize; }

    // ---- For the tests ----
    const TOrbitPoint* GetFirstPoint() const { return mFirst; }
    int32_t CountPoints() const;
    bool HasFailed() const { return mFailed; }
    // The window point of a place on the orbit at the anomaly (a fresh point, not kept).
    bool ProjectAnomaly(double anomaly, FPoint& outPoint) const;

private:
    // ---- Building the ring ----
    void InsertPoint(TOrbitPoint*& ioPoint);
    bool IsGap(const TOrbitPoint* p, const TOrbitPoint* q) const;
    double AnomalyOfPoint(const TCartesian& v) const;
    // The parameters t of P + t D on the conic (x and y only); false when they are not finite.
    bool IntersectLine(const TCartesian& p, const TCartesian& d, double& outT1,
                       double& outT2) const;
    void AddViewLinePoints();
    void FindSplitAnomalies(double& outNearStart, double& outFarStart) const;
    void AddMarks(const SPlanetHandlerSettings& settings);
    double TrueToEccentricAnomaly(double trueAnomaly) const;
    void SetPointColours(const TGLColour& colour, bool inverted);
    void DrawSegment(const TOrbitPoint& p, const TOrbitPoint& q);

    // ---- Refinement ----
    void Refine();
    bool FindSegmentPair(TOrbitPoint*& ioP0, TOrbitPoint*& outP1, TOrbitPoint*& outP2,
                         TOrbitPoint*& outP3);
    int32_t RefineSegmentPair(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2,
                              TOrbitPoint* p3);
    bool NeedsRefinement(const TOrbitPoint& p, const TOrbitPoint& q, int32_t& outLength) const;
    int32_t RefineBend(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p2, TOrbitPoint* p3);
    int32_t RefineTurningPoint(TOrbitPoint* p0, TOrbitPoint* p1, TOrbitPoint* p3, int32_t k1,
                               int32_t k2);
    // A point at the middle anomaly of p and q, linked directly between them.
    void SplitSegment(TOrbitPoint* p, TOrbitPoint* q);

    double mSize = 0.0;
    double mMinorAxis = 0.0;
    double mEccentricity = 0.0;
    double mCentralDistance = 0.0;
    TCartesian mCentralPosition;
    TMatrix mOrbitMatrix;
    double mScale = 0.0;
    double mViewRadius = 0.0;
    double mOuterRadius = 0.0;
    bool mOpen = false;
    double mCentralHorizonDistance = 0.0;
    bool mMarksOn = false;
    int32_t mMarkSize = 7;
    FPoint mViewCentre;
    FRect mClipRect{};
    TDynamicPlanet* mBody = nullptr; // not owned
    TBodyScene* mScene = nullptr;    // not owned
    TProjector* mProjector = nullptr;
    TOrbitPoint* mFirst = nullptr;
    TOrbitPoint* mLast = nullptr;
    bool mFailed = false;
    TGLColour mCurrentColour;
    // Settings of the solar-system handler read at construction.
    float mPenWidth = 1.0f;
    float mPenHeight = 2.0f;
};
